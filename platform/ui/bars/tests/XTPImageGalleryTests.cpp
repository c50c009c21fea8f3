// The change-image gallery: the strip's icons, then the accepted files of the icon folder.
#include "platform/ui/bars/XTPImageGallery.h"

#include "platform/testing/ScratchFolder.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A failed ASSERT leaves only this helper, not the test that called it, so the test goes on with
// the file absent.
void SaveIcon(const std::filesystem::path& path, int width, int height, bool alpha)
{
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
}

} // namespace

// Each refused picture breaks a single rule: one lacks alpha, one is 24 x 24 and one is a pixel
// too high at 17.
TEST(ImageGallery, TakesOnlyAlphaIconsSixteenWideAndFifteenOrSixteenHigh)
{
    for (auto [width, height, alpha, accepted] : {std::tuple{16, 15, true, true}, {16, 16, true, true},
                                                  {16, 16, false, false}, {24, 24, true, false}, {16, 17, true, false}}) {
        QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        image.fill(Qt::green);
        EXPECT_EQ(CXTPImageGallery::IsAcceptedIcon(image), accepted) << width << "x" << height << " alpha " << alpha;
    }
}

// The 640-pixel strip gives 40 icons. Of the files, a and b pass, c has no alpha and d is too
// large, so the count is 40 + 2 = 42.
TEST(ImageGallery, FortyStripIconsAndTwoFilesGiveIdsOneToFortyTwoAndA144PixelPopup)
{
    ScratchFolder folder;
    SaveIcon(folder / "a.png", 16, 15, true);
    SaveIcon(folder / "b.png", 16, 16, true);
    SaveIcon(folder / "c.png", 16, 16, false);
    SaveIcon(folder / "d.png", 24, 24, true);
    QImage strip(40 * 16, 16, QImage::Format_ARGB32);
    strip.fill(Qt::blue);

    CXTPImageGallery gallery;
    gallery.Load(strip, folder.Path());
    EXPECT_EQ(gallery.GetCount(), 42);
    // Ids start at one, so 42 is the last icon and 43 is already past the end.
    EXPECT_FALSE(gallery.GetIcon(42).isNull());
    EXPECT_TRUE(gallery.GetIcon(43).isNull());
    EXPECT_EQ(gallery.GetPopupWidth(), 144);

    // A second Load replaces the first result, and the two good files still in the folder do not
    // count on their own.
    gallery.Load(QImage(), folder.Path());
    EXPECT_EQ(gallery.GetCount(), 0) << "without a strip there is no gallery";
}
