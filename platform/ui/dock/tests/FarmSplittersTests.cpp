// The farm's splitters drawn by its renderer: the bars between the fields and the centre are
// painted by the renderer, each field gets a button on its bar, and the button folds the field
// away and brings it back at the height it had, telling the farm.
#include "platform/ui/dock/DockFarm.h"
#include "platform/ui/dock/DockRenderer.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace OUI::Dock;

namespace {

// Opaque magenta, compared below with pixels of the grabbed window.
constexpr QRgb kBarColour = 0xFFFF00FF;

// Paints every bar in one colour and remembers the bars' orientations.
struct MarkingRenderer : OUI::Dock::Renderer {
    MarkingRenderer() : OUI::Dock::Renderer(nullptr) {}
    // Every repaint appends again, so the tests look for a value here and do not count the
    // entries.
    std::vector<bool> verticals;
    void DrawSplitter(QPainter& painter, const CRect& rect, bool vertical) override
    {
        verticals.push_back(vertical);
        painter.fillRect(rect.left, rect.top, rect.Width(), rect.Height(), QColor::fromRgba(kBarColour));
    }
};

struct FoldingFarm : OUI::Dock::Farm {
    using OUI::Dock::Farm::Farm;
    // Each report in the order it came, as the field and whether it was folded.
    std::vector<std::pair<int, bool>> folds;
    void OnFieldCollapsed(int id, bool collapsed) override { folds.emplace_back(id, collapsed); }
};

struct FarmSplittersTest : ::testing::Test {
    QMainWindow frame;
    // Declared after the window it refers to, so it is destroyed first, while the window still
    // exists.
    FoldingFarm farm{frame};
    OUI::Dock::Pane* right = nullptr;
    OUI::Dock::Pane* bottom = nullptr;

    FarmSplittersTest()
    {
        frame.setCentralWidget(new QLabel("centre"));
        // The height is set before each CreateField: 220 for the right field, then 150 for the
        // bottom one. For the right field this is the extent across the window, its width.
        farm.SetFieldHeight(220);
        farm.CreateField(kFieldRight);
        farm.SetFieldHeight(150);
        farm.CreateField(kFieldBottom);
        right = AddPane(1);
        bottom = AddPane(2);
        farm.AddShed(0, {220, 0}, {right}, right);
        farm.AddShed(1, {600, 150}, {bottom}, bottom);
    }
    OUI::Dock::Pane* AddPane(int id)
    {
        auto* pane = new OUI::Dock::Pane(id, -1, {50, 50}, {220, 150}, {1000, 1000}, &frame);
        pane->setWidget(new QLabel(QString::number(id)));
        // The window is the pane's parent and owns it; the farm is told of the pane before a shed
        // takes it.
        farm.RegisterPane(pane);
        return pane;
    }
    void Show()
    {
        frame.resize(800, 600);
        frame.show();
        farm.UpdateLayout();
        QApplication::processEvents();
        // A second round handles events that the first one posted, so that geometry is settled
        // before it is measured.
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(FarmSplittersTest, ButtonsSitOnTheirFieldsBarsAndFoldTheFieldsAwayAndBack)
{
    EXPECT_EQ(farm.GetFieldButton(kFieldBottom), nullptr) << "only with a renderer installed";
    farm.InstallRenderer();
    Show();
    struct Case {
        int field;
        OUI::Dock::Pane* pane;
        int height;
    };
    // The right field is folded and opened before the bottom one; the list of reports expected at
    // the end relies on this order.
    for (const Case& c : {Case{kFieldRight, right, 220}, Case{kFieldBottom, bottom, 150}}) {
        QWidget* button = farm.GetFieldButton(c.field);
        ASSERT_NE(button, nullptr) << c.field;
        ASSERT_TRUE(button->isVisible()) << c.field;
        const QRect pane = c.pane->geometry();
        const QRect place = button->geometry();
        // Centred on the bar beside the field, the bar as thick as the style makes it.
        const int bar = frame.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &frame);
        if (c.field == kFieldRight) {
            // The bar ends where the pane begins, so its middle lies half a bar to the left. With
            // a bar of 4 pixels that is 2 pixels, and with 5 it is rounded up to 3.
            EXPECT_NEAR(place.center().x(), pane.left() - (bar + 1) / 2, 2) << "on the bar left of the field";
            EXPECT_NEAR(place.center().y(), pane.center().y(), 1);
            // The button keeps at least 8 pixels across the bar, even where the style's bar is
            // thinner, so that it can still be hit.
            EXPECT_GE(place.width(), 8);
        } else {
            EXPECT_NEAR(place.center().y(), pane.top() - (bar + 1) / 2, 2) << "on the bar above the field";
            EXPECT_NEAR(place.center().x(), pane.center().x(), 1);
            EXPECT_GE(place.height(), 8);
        }
        // Read before the first click, because the height after unfolding is compared with it.
        const int open = farm.GetFieldHeight(c.field);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(farm.IsFieldCollapsed(c.field)) << c.field;
        EXPECT_FALSE(c.pane->widget()->isVisible()) << "a folded field shows its title bar only";
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(farm.IsFieldCollapsed(c.field)) << c.field;
        EXPECT_EQ(farm.GetFieldHeight(c.field), open) << "back at the height it had";
        QApplication::processEvents();
        QApplication::processEvents();
        // The farm calls the extent across the bar a height for both fields: it is the pane's
        // height at the bottom but its width on the right. The pane takes it only after the events
        // above.
        EXPECT_NEAR(c.field == kFieldBottom ? c.pane->height() : c.pane->width(), open, 2) << "and shown at it";
    }
    // The whole list is compared, so each click must report exactly once, and building and showing
    // the farm must report nothing.
    EXPECT_EQ(farm.folds, (std::vector<std::pair<int, bool>>{{kFieldRight, true}, {kFieldRight, false}, {kFieldBottom, true}, {kFieldBottom, false}}));
}

TEST_F(FarmSplittersTest, TheRendererPaintsTheBarsBetweenFieldsAndCentre)
{
    MarkingRenderer renderer;
    farm.SetCustomRenderer(&renderer);
    farm.InstallRenderer();
    Show();
    EXPECT_EQ(farm.GetRenderer(), &renderer);
    // Grabbing paints the window into a picture, so the bars in it are those the renderer drew.
    const QImage picture = frame.grab().toImage();
    const QRect pane = right->geometry();
    // Just left of the right field, away from its button.
    EXPECT_EQ(picture.pixel(pane.left() - 2, pane.top() + 5), kBarColour);
    EXPECT_EQ(picture.pixel(bottom->geometry().left() + 5, bottom->geometry().top() - 2), kBarColour);
    // Both orientations must have been asked for: the bar beside the right field is vertical and
    // the one above the bottom field is not.
    EXPECT_NE(std::find(renderer.verticals.begin(), renderer.verticals.end(), true), renderer.verticals.end());
    EXPECT_NE(std::find(renderer.verticals.begin(), renderer.verticals.end(), false), renderer.verticals.end());
}
