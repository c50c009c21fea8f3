// The main window's status bar: its panes and the Snapping button, which follows whether a
// command target of the frame handles the command and sends it when clicked.
#include "FrameFixture.h"

#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QToolButton>

namespace {

// The columns of the first and last dark pixel and the number of dark pixels: what text
// drawn on a light background leaves.
struct Ink {
    int first = -1, last = -1, pixels = 0;
};

Ink InkOf(const QImage& image, QRect area)
{
    Ink ink;
    area &= image.rect();
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (ink.first < 0) ink.first = x;
                ink.last = x;
                ++ink.pixels;
            }
    return ink;
}

// The ink of the text drawn by a label of the widget's font that is as wide as it needs.
Ink ReferenceInk(const QWidget& like, const QString& text)
{
    QLabel reference(text);
    reference.setFont(like.font());
    reference.adjustSize();
    const QImage image = reference.grab().toImage();
    return InkOf(image, image.rect());
}

CPaintStatusBar* ShownStatusBar(CMainFrame& main)
{
    QWidget* window = main.GetWidget();
    window->resize(900, 500);
    window->show();
    auto* bar = dynamic_cast<CPaintStatusBar*>(main.GetStatusBar());
    if (bar && bar->layout()) bar->layout()->activate();
    return bar;
}

class SnappingTarget : public CBaseCt {
public:
    SnappingTarget() { RegisterWithMainFrame("SNAPCT", 1); }
    int toggles = 0;

private:
    void OnSnapping() { ++toggles; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SnappingTarget, CBaseCt)
    ON_COMMAND(ID_SNAPPING_TOGGLE, &SnappingTarget::OnSnapping)
END_MESSAGE_MAP()

} // namespace

TEST_F(FrameTest, TheStatusBarHasItsThreePanesAndASnappingButtonThatFollowsItsCommand)
{
    CMainFrame* main = Load();
    auto* bar = dynamic_cast<CPaintStatusBar*>(main->GetStatusBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetCount(), 3);
    const struct {
        UINT id;
        int width;
        bool stretch;
    } panes[] = {{ID_SEPARATOR, 200, true}, {ID_STATUS_POSITION, 100, false}, {ID_STATUS_COLOUR, 150, false}};
    for (int i = 0; i < 3; ++i) {
        int width = 0;
        bool stretch = false;
        EXPECT_EQ(bar->GetItemID(i), panes[i].id);
        ASSERT_TRUE(bar->GetPaneInfo(i, width, stretch));
        EXPECT_EQ(width, panes[i].width) << i;
        EXPECT_EQ(stretch, panes[i].stretch) << i;
    }
    EXPECT_GE(bar->minimumHeight(), 22);

    QToolButton* snapping = bar->GetSnappingButton();
    ASSERT_NE(snapping, nullptr);
    EXPECT_EQ(snapping->toolTip().toStdString(), "Snapping");
    main->SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
    EXPECT_FALSE(snapping->isEnabled()) << "nothing handles Snapping yet";

    SnappingTarget target;
    main->SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
    ASSERT_TRUE(snapping->isEnabled());
    snapping->click();
    EXPECT_EQ(target.toggles, 1);
}

TEST_F(FrameTest, ALongPositionIsDrawnWholeInItsPane)
{
    CPaintStatusBar* bar = ShownStatusBar(*Load());
    ASSERT_NE(bar, nullptr);
    const QString text = "12080 pix, 17280 pix";
    ASSERT_TRUE(bar->SetPaneText(1, text.toStdString()));
    bar->layout()->activate();
    QWidget* pane = bar->PaneWidget(1);
    const Ink shown = InkOf(pane->grab().toImage(), pane->rect()), whole = ReferenceInk(*pane, text);
    ASSERT_GT(whole.pixels, 0);
    EXPECT_GT(shown.first, 0) << "not cut at the left";
    EXPECT_LT(shown.last, pane->width() - 1) << "not cut at the right";
    EXPECT_NEAR(shown.last - shown.first, whole.last - whole.first, 1);
}

TEST_F(FrameTest, TheProgressCaptionTakesTheMessagesPlaceAndReadyComesBackAfterIt)
{
    CPaintStatusBar* bar = ShownStatusBar(*Load());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->currentMessage(), "Ready");
    constexpr UINT kPane = 4235;
    bar->CreateProgress(kPane, "Loading document", 100, 10);
    QProgressBar* progress = bar->GetProgressBar(kPane);
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(bar->currentMessage().isEmpty());
    auto* caption = progress->parentWidget()->findChild<QLabel*>();
    ASSERT_NE(caption, nullptr);
    // Where the caption is drawn, the bar shows its text and nothing under it.
    const QRect area(caption->mapTo(bar, QPoint(0, 0)), caption->size());
    const Ink shown = InkOf(bar->grab().toImage(), area), alone = ReferenceInk(*caption, caption->text());
    ASSERT_GT(alone.pixels, 0);
    EXPECT_NEAR(shown.pixels, alone.pixels, alone.pixels / 10) << "one text, not two drawn over each other";

    bar->DestroyProgress(kPane);
    EXPECT_EQ(bar->currentMessage(), "Ready");
}
