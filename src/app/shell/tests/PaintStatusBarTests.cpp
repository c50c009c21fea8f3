// The main window's status bar: its panes and the Snapping button, which follows whether a
// command target of the frame handles the command and sends it when clicked.
#include "FrameFixture.h"

#include <QToolButton>

namespace {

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
