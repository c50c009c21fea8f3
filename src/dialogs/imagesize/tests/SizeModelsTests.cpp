// The size dialogs' rules without windows: how an edit of one value changes the others, and
// what the commands get.
#include "src/dialogs/imagesize/CanvasSizeModel.h"
#include "src/dialogs/imagesize/ImageSizeModel.h"

#include <gtest/gtest.h>

namespace {

// A starting point of 4.1667 by 3.125 inches at 96 pixels per inch.
ImageSizeModel Picture400x300()
{
    ImageSizeModel model;
    model.Start(CSize(400, 300), 96, ImageSizeModel::kPixels);
    return model;
}

} // namespace

TEST(ImageSizeModel, ThePixelWidthCarriesTheHeightAndThePrintSizeAlong)
{
    ImageSizeModel model = Picture400x300();
    EXPECT_EQ(model.printUnit, ImageSizeModel::kInches) << "pixels as the preferred unit print in inches";
    model.shownPixelWidth = 200;
    model.PixelWidthChanged();
    EXPECT_EQ(model.newHeight, 150);
    EXPECT_EQ(model.shownPixelHeight, 150);
    // The resolution stays at 96, so 200 pixels print 200 / 96 = 2.083 inches wide.
    EXPECT_NEAR(model.shownPrintWidth, 2.083, 0.0005);
    EXPECT_TRUE(model.widthEditedLast);
    model.shownPixelHeight = 60;
    model.PixelHeightChanged();
    // 60 * 400 / 300 = 80. The ratio is that of the starting size, and the edit of the height now
    // leads the width.
    EXPECT_EQ(model.newWidth, 80);
    EXPECT_FALSE(model.widthEditedLast);
}

TEST(ImageSizeModel, WithoutResizingThePrintWidthSetsTheResolutionAndKeepsThePixels)
{
    ImageSizeModel model = Picture400x300();
    model.SetResizeLayers(false);
    model.shownPrintWidth = 2;
    model.PrintWidthChanged();
    // The 400 pixels are fixed, so 2 inches mean 400 / 2 = 200 per inch, and the height becomes
    // 300 * 2 / 400 = 1.5 inches.
    EXPECT_DOUBLE_EQ(model.newResolution, 200);
    EXPECT_DOUBLE_EQ(model.shownPrintHeight, 1.5);
    EXPECT_EQ(model.newWidth, 400);
    EXPECT_EQ(model.newHeight, 300);
}

TEST(ImageSizeModel, ResizingByPrintSizeOrResolutionTruncatesThePixels)
{
    ImageSizeModel model = Picture400x300();
    model.shownResolution = 100;
    model.ResolutionChanged();
    EXPECT_EQ(model.newWidth, 416) << "4.1667 in at 100 dpi";
    // 3.125 inches at 100 per inch are 312.5, which is cut to 312.
    EXPECT_EQ(model.newHeight, 312);
    // A fresh model, so that the resolution is 96 again for the second half.
    model = Picture400x300();
    model.shownPrintWidth = 1;
    model.PrintWidthChanged();
    EXPECT_EQ(model.newWidth, 96);
    // With the aspect ratio kept, 1 inch of width gives 0.75 inch of height, and 0.75 * 96 = 72.
    EXPECT_EQ(model.newHeight, 72);
}

TEST(ImageSizeModel, PercentShowsAndGivesPercentOfTheStartingSize)
{
    ImageSizeModel model = Picture400x300();
    model.SetPixelUnit(ImageSizeModel::kPercent);
    EXPECT_EQ(model.shownPixelWidth, 100);
    model.shownPixelWidth = 50;
    model.PixelWidthChanged();
    EXPECT_EQ(model.newWidth, 200);
    EXPECT_EQ(model.newHeight, 150);
    // The height follows in pixels first, to 150, and is then shown as 150 of 300, again 50
    // percent.
    EXPECT_EQ(model.shownPixelHeight, 50);
}

TEST(ImageSizeModel, CentimetresAndPixelsPerCentimetreConvert)
{
    ImageSizeModel model = Picture400x300();
    // Unit 0 is centimetres: 4.1667 inches times 2.54 are 10.583, while the resolution is divided,
    // 96 / 2.54 = 37.795.
    model.SetPrintUnit(0);
    model.SetResolutionUnit(0);
    EXPECT_NEAR(model.shownPrintWidth, 10.583, 0.0005);
    EXPECT_NEAR(model.shownResolution, 37.795, 0.0005);
}

TEST(ImageSizeModel, TurningResizeOffRestoresThePixelsAndResetRestoresAll)
{
    ImageSizeModel model = Picture400x300();
    model.shownPixelWidth = 200;
    model.PixelWidthChanged();
    model.SetResizeLayers(false);
    EXPECT_EQ(model.newWidth, 400);
    // The print size is worked out again from the restored 400 pixels at the unchanged resolution,
    // not left at the 2.083 inches of the edit.
    EXPECT_NEAR(model.newPrintWidth, 400 / 96.0, 1e-9);
    model.SetSliderPosition(3);
    // Slider position and method number differ: position 3 is the fourth entry of the table and
    // holds method 4.
    EXPECT_EQ(model.method, 4);
    EXPECT_EQ(model.MethodName(), "Lanczos3 Window");
    model.Reset();
    EXPECT_TRUE(model.resizeLayers);
    EXPECT_EQ(model.method, 2);
    EXPECT_EQ(model.MethodName(), "Bilinear interpolation");
}

TEST(CanvasSizeModel, LengthsTruncateToWholePixels)
{
    CanvasSizeModel model;
    model.Start(CSize(400, 300), 96, 0, false);
    model.shownWidth = 10.583;
    model.shownHeight = 10.583;
    model.ShownChanged();
    // 10.583 / 2.54 * 96 is about 399.99, and cutting the fraction gives 399. The length shown for
    // 400 pixels, rounded to three decimals, therefore reads back as one pixel less.
    EXPECT_EQ(model.newWidth, 399);
    EXPECT_EQ(model.Decimals(), 3);
}

TEST(CanvasSizeModel, RelativeTurnsTheSizeIntoTheAmountAddedWithMinimumZero)
{
    CanvasSizeModel model;
    model.Start(CSize(400, 300), 96, CanvasSizeModel::kPixels, false);
    EXPECT_EQ(model.Minimum(), 1);
    model.shownWidth = 500;
    model.shownHeight = 300;
    model.ShownChanged();
    model.SetRelative(true);
    // Relative mode holds the difference from the starting size: 500 - 400 = 100 and 300 - 300 =
    // 0. That is why 0 has to be allowed as a minimum.
    EXPECT_EQ(model.newWidth, 100);
    EXPECT_EQ(model.newHeight, 0);
    EXPECT_EQ(model.shownWidth, 100);
    EXPECT_EQ(model.Minimum(), 0);
    model.SetRelative(false);
    // Leaving relative mode adds the starting 400 back.
    EXPECT_EQ(model.newWidth, 500);
}

TEST(CanvasSizeModel, PercentAfterInchesShowsOneHundredAndKeepsTheLabelsInInches)
{
    CanvasSizeModel model;
    model.Start(CSize(192, 96), 96, 1, false);
    EXPECT_EQ(model.widthLabel, "2.000 inches");
    model.SetUnit(CanvasSizeModel::kPercent);
    EXPECT_EQ(model.shownWidth, 100);
    EXPECT_EQ(model.shownHeight, 100);
    // Percent is no length, so the labels keep the unit chosen before it: 96 pixels at 96 per inch
    // are 1 inch.
    EXPECT_EQ(model.heightLabel, "1.000 inches");
    model.SetUnit(CanvasSizeModel::kPixels);
    EXPECT_EQ(model.widthLabel, "192 pixels");
    model.shownWidth = 50;
    model.SetUnit(CanvasSizeModel::kPercent);
    model.shownWidth = 50;
    model.ShownChanged();
    // 50 percent of the starting 192 pixels.
    EXPECT_EQ(model.newWidth, 96);
}
