#include "src/corvane/workspace/HistogramStatic.h"

#include "platform/ui/dialog/SysColors.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/util/bitmap/LockedLTB.h"

#include <gtest/gtest.h>

#include <vector>

using namespace OndixCorvane;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

// Whether any pixel inside the frame differs from the background.
bool AnythingDrawn(const QImage& picture)
{
    for (int y = 1; y < picture.height() - 1; ++y)
        for (int x = 1; x < picture.width() - 1; ++x)
            if (picture.pixelColor(x, y) != QColor(Qt::white)) return true;
    return false;
}

std::vector<double> Values(double value, int from, int to)
{
    std::vector<double> values(kHistogramValues, 0.0);
    for (int block = 0; block < 4; ++block)
        for (int i = from; i < to; ++i) values[size_t(block * 256 + i)] = value;
    return values;
}

} // namespace

TEST(HistogramStatic, DrawsOnlyWhatTheTableAndMaskShow)
{
    HistogramStatic control(kWhite);
    control.resize(256, 100);
    {   // Fresh: the background and the sunken frame.
        const QImage picture = control.grab().toImage();
        EXPECT_FALSE(AnythingDrawn(picture));
        EXPECT_EQ(picture.pixelColor(0, 0), QColorFromRef(GetSysColor(COLOR_3DDKSHADOW)));
        EXPECT_EQ(picture.pixelColor(255, 99), QColorFromRef(GetSysColor(COLOR_BTNHIGHLIGHT)));
    }
    {   // Only bin 0 of each channel: nothing rises above the base line.
        const std::vector<double> values = Values(1.0, 0, 1);
        control.SetData(values.data(), false);
        EXPECT_FALSE(AnythingDrawn(control.grab().toImage()));
    }
    // Half height everywhere: the luminance area lies on top of the others.
    const std::vector<double> half = Values(0.5, 0, 256);
    control.SetData(half.data(), false);
    EXPECT_EQ(control.grab().toImage().pixelColor(128, 90), QColor(0xC0, 0xC0, 0xC0));
    // 0x12 keeps 2: green alone, half transparent over white.
    control.SetChannels(0x12);
    EXPECT_EQ(control.GetChannels(), 2u);
    const QColor green = control.grab().toImage().pixelColor(128, 90);
    EXPECT_EQ(green.green(), 255);
    EXPECT_NEAR(green.red(), 151, 2);
    EXPECT_NEAR(green.blue(), 127, 2);
    EXPECT_EQ(control.grab().toImage().pixelColor(128, 20), QColor(Qt::white));
}

TEST(HistogramStatic, InkBinsPastOneHundredAreNeverDrawn)
{
    HistogramStatic control(kWhite);
    control.resize(200, 80);
    std::vector<double> values(kHistogramValues, 0.0);
    for (int block = 0; block < 4; ++block)
        for (int i = 100; i < 128; ++i) values[size_t(block * 128 + i)] = 1.0;
    control.SetData(values.data(), true);
    EXPECT_FALSE(AnythingDrawn(control.grab().toImage()));
    values[50] = 1.0; // cyan, bin 50
    control.SetData(values.data(), true);
    EXPECT_EQ(control.grab().toImage().pixelColor(100, 40).red(), 127); // cyan over white
}

TEST(HistogramStatic, PaintsTheWorkersCountWhenItArrives)
{
    HistogramStatic control(kWhite);
    control.resize(256, 100);
    control.Update(nullptr, nullptr); // nothing to count
    Kernel::CPtr<LockedBitmap> grey(new LockedLTB);
    grey->CreateBitmap(16, 16, 32, 1, 0, true, 0xFF808080);
    control.Update(grey.get(), nullptr);
    ProcessEventsUntil([&] { return AnythingDrawn(control.grab().toImage()); });
    const QImage picture = control.grab().toImage();
    // One level: a spike of full height at level 128 and nothing elsewhere.
    EXPECT_NE(picture.pixelColor(128, 5), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(40, 50), QColor(Qt::white));
}
