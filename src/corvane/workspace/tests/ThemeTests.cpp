/*
 * Builds ThemeManagers over chosen sources and reads back the numbered colours, fonts and brushes
 * of the current theme. A colour is sought first from the kit's callback by metric number, then in
 * the style sheet, and last in a fallback such as a system colour or plain red. The sheet is
 * filled before the manager is built on it, and it is declared first so that it outlives the
 * manager. A manager is also the global instance while it lives, so the tests hold one at a time.
 * The final test paints a rounded frame into an image and checks single pixels.
 */
#include "src/corvane/workspace/Theme.h"

#include "src/corvane/workspace/RoundedFrame.h"

#include "platform/common/OCStyleClass.h"
#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/dialog/SysColors.h"
#include "platform/ui/tests/QtTestApp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

constexpr COLORREF kFallbackRed = 0x0000FF;

ThemeSources StyleSheetOnly(OCStyleClass* sheet) { return {false, nullptr, sheet}; }

// A kit that answers only metric 1000, with the given colour.
ThemeSources KitAnswering1000(COLORREF colour, OCStyleClass* sheet)
{
    // The colour is captured by value because the callback runs after this function has returned.
    // Answering false leaves out unset and sends the theme on to the sheet.
    return {true, [colour](int id, COLORREF& out) {
                if (id != 1000) return false;
                out = colour;
                return true;
            },
            sheet};
}

} // namespace

TEST(Theme, EmptyStyleSheetFallsBackToSystemColoursAndRed)
{
    OCStyleClass sheet;
    ThemeManager manager(StyleSheetOnly(&sheet));
    ASSERT_EQ(ThemeManager::GetInstance(), &manager);
    const Theme& theme = *manager.GetCurrentTheme();
    EXPECT_EQ(theme.GetName(), L"Default");
    for (const int id : {0, 6, 7, 10, 11, 15, 33, 34, 35, 36, 37, 38, 39})
        EXPECT_EQ(theme.GetColour(id), GetSysColor(COLOR_BTNFACE)) << id;
    EXPECT_EQ(theme.GetColour(16), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(theme.GetColour(30), 0xFFFFFFu);
    for (const int id : {2, 5, 8, 9, 22}) EXPECT_EQ(theme.GetColour(id), kFallbackRed) << id;
    // The text colour is derived from the panel colour that was finally chosen, so it follows the
    // fallback too.
    EXPECT_EQ(theme.GetColour(14), ContrastColour(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(theme.GetColour(23), 0u);
    // Ids without a colour read black; ids without a font read null.
    EXPECT_EQ(theme.GetColour(1), 0u);
    EXPECT_EQ(theme.GetColour(42), 0u);
    EXPECT_EQ(theme.GetFont(13), nullptr);
}

TEST(Theme, StyleClassesGiveTheirColours)
{
    OCStyleClass sheet;
    sheet["Corvane"]["Plugin"].SetBackgroundColour(RGB(20, 30, 40));
    sheet["Corvane"].SetBorderColour(RGB(1, 2, 3));
    ThemeManager manager(StyleSheetOnly(&sheet));
    const Theme& theme = *manager.GetCurrentTheme();
    EXPECT_EQ(theme.GetColour(6), RGB(20, 30, 40));
    // The mean of 20, 30 and 40 is 30, dark enough for white text.
    EXPECT_EQ(theme.GetColour(14), 0xFFFFFFu); // light text on the dark panel
    EXPECT_EQ(theme.GetColour(22), RGB(1, 2, 3));
    EXPECT_EQ(theme.GetColour(7), GetSysColor(COLOR_BTNFACE)); // "Current" gives none of its own
}

TEST(Theme, MetricsTheKitRefusesTakeTheStyleSheetValue)
{
    OCStyleClass sheet;
    sheet["Corvane"]["PluginHeader"].SetBackgroundColour(RGB(9, 8, 7));
    ThemeManager manager(KitAnswering1000(RGB(128, 128, 128), &sheet));
    const Theme& theme = *manager.GetCurrentTheme();
    EXPECT_EQ(theme.GetColour(0), RGB(128, 128, 128));
    EXPECT_EQ(theme.GetColour(6), RGB(128, 128, 128));
    EXPECT_EQ(theme.GetColour(11), RGB(9, 8, 7)); // metric 1014 refused
    EXPECT_EQ(theme.GetColour(2), kFallbackRed);          // metric 1013 refused
    EXPECT_EQ(theme.GetColour(22), kFallbackRed);         // metric 1028 refused, no border in the sheet
    EXPECT_EQ(theme.GetColour(42), 0u);           // metric 1019 refused, the sheet sets none
    EXPECT_EQ(theme.GetColour(14), 0xFFFFFFu);    // mean 128: white text
    EXPECT_EQ(theme.GetColour(40), GetSysColor(COLOR_BTNSHADOW));
    // Neither the kit nor the sheet here supplies this colour; the theme brings it itself.
    EXPECT_EQ(theme.GetColour(43), RGB(130, 135, 144));
}

TEST(Theme, ContrastAndTemporaryTwins)
{
    EXPECT_EQ(ContrastColour(RGB(128, 128, 128)), 0xFFFFFFu);
    // The switch lies between a mean of 128, which gets white, and 129, which gets black. The next
    // case has a mean of 640 / 3, about 213, and so gets black.
    EXPECT_EQ(ContrastColour(RGB(129, 129, 129)), 0u);
    EXPECT_EQ(ContrastColour(RGB(255, 255, 130)), 0u);
    // Ids without a temporary counterpart, such as 7 and 0, must come back unchanged.
    const std::pair<int, int> twins[] = {{3, 4}, {6, 15}, {11, 16}, {12, 17}, {13, 18}, {14, 19}, {7, 7}, {0, 0}};
    for (const auto& [id, twin] : twins) {
        EXPECT_EQ(TemporaryThemeColour(id, true), twin) << id;
        EXPECT_EQ(TemporaryThemeColour(id, false), id) << id;
    }
}

TEST(Theme, TheProgramsKitAnswersEveryMetricTheTableUses)
{
    ThemeManager manager;
    const Theme& theme = *manager.GetCurrentTheme();
    COLORREF metric = 0;
    // Asserted first, so that the comparison below cannot pass on the initial 0 of a refused
    // metric.
    ASSERT_TRUE(OUIXTPMetrics::GetXTPColour(1009, metric));
    EXPECT_EQ(theme.GetColour(16), metric);
    ASSERT_TRUE(OUIXTPMetrics::GetXTPColour(1028, metric));
    EXPECT_EQ(theme.GetColour(22), metric);
    ASSERT_TRUE(OUIXTPMetrics::GetXTPColour(1025, metric));
    EXPECT_EQ(theme.GetColour(34), metric);
    // Repeated calls must hand out the same brush object, not an equal new one.
    EXPECT_EQ(theme.GetBrush(6), theme.GetBrush(6));
    EXPECT_EQ(theme.GetBrush(6)->color(), QColorFromRef(theme.GetColour(6)));
    ASSERT_NE(theme.GetFont(12), nullptr);
    EXPECT_EQ(theme.GetFont(12)->pointSize(), 9);
    EXPECT_EQ(theme.GetFont(12)->weight(), QFont::Bold);
    EXPECT_EQ(theme.GetFont(5)->pointSize(), 7);
    EXPECT_NE(theme.GetFont(0), theme.GetFont(3)); // one font object per id
}

TEST(Theme, TheManagerIsReachableWhileItLives)
{
    {
        ThemeManager manager;
        EXPECT_EQ(ThemeManager::GetInstance(), &manager);
    }
    EXPECT_EQ(ThemeManager::GetInstance(), nullptr);
}

TEST(RoundedFrame, CornersTakeTheCornerColourAndTheEdgeTheOutline)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner scope ends the painter before pixels are read from the picture.
        QPainter painter(&picture);
        DrawRoundedFrame(painter, QRect(0, 0, 40, 20), RGB(255, 0, 0), RGB(0, 0, 255), 6);
    }
    for (const QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 19), QPoint(39, 19)})
        EXPECT_EQ(picture.pixelColor(corner), QColor(0, 0, 255)) << corner.x() << "," << corner.y();
    // Column 20 is well clear of the 6-pixel corners, and row 19 is the last of the 20. The centre
    // pixel stays white because the frame is not filled.
    EXPECT_EQ(picture.pixelColor(20, 0), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(20, 19), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(0, 10), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(20, 10), QColor(Qt::white));
}
