// Panel windows laid out to the width the stack column gives them: narrower than their
// template, every control stays inside, the value boxes and pickers at the right edge.
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PanelWindows.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace OndixCorvane;

// Each panel is measured at its full width, narrowed by 60 and measured again, so the expectations
// need no fixed coordinates.
TEST(PanelLayout, ANarrowWindowKeepsEveryControlInsideAndTheRightEdgeControlsAtIt)
{
    const struct {
        const char* className;
        UINT rightControl; // a control reaching the template's right edge
        bool stretches;    // a list stretches, a value box or picker moves
    } cases[] = {{"PluginWhiteBalance", 1019, false}, {"PluginLevels", 1019, false}, {"PluginDepthOfField", 1324, false},
                 {"PluginChannelMixer", 1343, false}, {"PluginGaussian", 1103, false}, {"PluginShear", 1090, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        const std::unique_ptr<CvnPlugin> panel = CreatePanelByName(c.className);
        ASSERT_NE(panel, nullptr);
        // Locals are destroyed in reverse order, so the parent widget goes before the panel that
        // the window was made for.
        QWidget parent;
        CvnPluginWnd* window = MakePanelWindow(*panel);
        ASSERT_TRUE(window->CreateIn(&parent, CPoint(0, 0)));
        const int full = window->width();
        // Taken before SetWidth, because the later checks compare against this geometry.
        const QRect wide = window->GetDlgItem(c.rightControl)->GetWidget()->geometry();
        const int narrow = full - 60;
        window->SetWidth(narrow);
        EXPECT_EQ(window->width(), narrow);
        // Only direct children are checked, since geometry() is relative to the immediate parent.
        // isVisibleTo answers for a window that is never shown, where isVisible would be false.
        for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(window)) EXPECT_LE(child->geometry().right(), narrow) << child->metaObject()->className();
        const QRect laid = window->GetDlgItem(c.rightControl)->GetWidget()->geometry();
        // With a full width of 300 and a right edge at 289 the distance is 11, so at 240 the edge
        // must be at 229. QRect::right() is one less than left plus width, but that offset is on
        // both sides and cancels out.
        EXPECT_EQ(full - wide.right(), narrow - laid.right()) << "it keeps its distance from the right edge";
        // A stretching list loses the whole 60 in width; a control that moves keeps its width.
        EXPECT_EQ(laid.width(), wide.width() - (c.stretches ? 60 : 0));
    }
}

TEST(PanelLayout, TheNarrowWhiteBalancePickerIsDrawn)
{
    const std::unique_ptr<CvnPlugin> panel = CreatePanelByName("PluginWhiteBalance");
    QWidget parent;
    CvnPluginWnd* window = MakePanelWindow(*panel);
    ASSERT_TRUE(window->CreateIn(&parent, CPoint(0, 0)));
    window->SetWidth(window->width() - 80);
    // grab() renders the window into a pixmap without it being on screen.
    const QImage drawn = window->grab().toImage();
    const QRect picker = window->GetDlgItem(1019)->GetWidget()->geometry();
    // QImage::copy fills whatever lies outside the image with zero pixels, which could count as
    // drawn art, so the picker must lie within the width first.
    ASSERT_LE(picker.right(), drawn.width() - 1);
    const QImage inside = drawn.copy(picker);
    int differing = 0;
    // A pixel near the bottom left corner serves as the background colour, and every picker pixel
    // unlike it is counted.
    for (int y = 0; y < inside.height(); ++y)
        for (int x = 0; x < inside.width(); ++x) differing += inside.pixel(x, y) != drawn.pixel(2, drawn.height() - 2);
    EXPECT_GT(differing, 10) << "the picker's art shows inside the narrow window";
}
