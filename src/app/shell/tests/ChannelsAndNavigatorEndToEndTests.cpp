// The Channels and Navigator tabs in the running program, offscreen: the channel buttons
// follow the edited channel, Show Channels in Colour reaches every open document, the
// composite cannot be hidden, and the navigator's percentage, slider and redraws follow the
// document and the pane, and its slider and buttons zoom the view; while a tool drags, the
// navigator follows the view's zoom but no other change.
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/shell/tests/ViewMouse.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/panels/channels/ChannelItem.h"
#include "src/panels/channels/ChannelsCommandIds.h"
#include "src/panels/channels/ChannelsTabDlg.h"
#include "src/panels/channels/ChannelsTreeModel.h"
#include "src/panels/navigator/NavigatorPropertiesDlg.h"
#include "src/dialogs/controls/LXTreeCtrl.h"
#include "src/dialogs/controls/SliderCtrlEx.h"
#include "src/settings/Preferences.h"
#include "src/tools/ToolCommandIds.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/navigator/Navigator.h"
#include "src/view/toolbase/ToolManager.h"
#include "platform/ui/CommandMenu.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/view/docview/ViewZoom.h"
#include "platform/ui/core/CmdUI.h"

#include <QAbstractButton>
#include <QTest>

namespace {

// Runs the channel and navigator tabs against a live program that starts with a red picture of 12
// x 8 pixels. Each test fetches its tab from the main frame by pane id, acts on the tab, the
// document or the view, and reads the outcome back from the others. Some clicks go straight into
// the tree model's mouse handlers, others travel as Qt events through the widgets. Text, slider
// and button states are read after an explicit command update, because the tests do not wait for
// an idle pass.
struct StudioTabsEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(12, 8), qRgb(255, 0, 0)); }

    // Tab has to be the type registered under paneId, since the result of the cast is dereferenced
    // as it is.
    template <class Tab>
    Tab& TabAt(int paneId)
    {
        auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        return *dynamic_cast<Tab*>(frame->GetStudioTab(paneId));
    }
    // Puts the question to the tab's own update handlers. The declaration hides the one-argument
    // Enabled that comes with RunningProgram, so tests of this fixture must name the tab.
    static bool Enabled(CCmdTarget& tab, UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(&tab, true);
        return state.IsEnabled();
    }
    // The active document with a stored channel "Alpha 1" added.
    CTavrinDoc& AddStoredChannel()
    {
        CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
        auto region = std::make_unique<CRegion>();
        // The region covers the whole 12 x 8 picture at full value.
        region->Create(CRect(0, 0, 12, 8), 255, 8);
        doc.AddChannel(std::make_unique<CSelectionChannel>(std::move(region), "Alpha 1"));
        // The channel went into the document directly and not through a menu command, so the hint
        // announces it to the views.
        doc.UpdateAllViews(nullptr, Hint::AlphaChannelAdded);
        return doc;
    }
    // Presses and releases two pixels inside the name button, in the model's own coordinates. Rows
    // count from 0 at the composite; a first stored channel is row 4, after the four rows the
    // picture has by itself.
    static void ClickName(CChannelsTreeModel& tree, size_t row)
    {
        const auto& item = static_cast<const CChannelsTreeCtrlItem&>(*tree.GetRoot().GetChildren()[row]);
        const CRect r = item.GetNameButton()->GetRect();
        tree.OnLButtonDown(0, CPoint(r.left + 2, r.top + 2));
        tree.OnLButtonUp(0, CPoint(r.left + 2, r.top + 2));
    }
};

} // namespace

// Compares the command's state before and after the stored row is clicked, then deletes the
// channel and undoes it. The row count must follow the document: 5 with the stored channel, 4
// without.
TEST_F(StudioTabsEndToEnd, DeleteChannelIsOfferedOnlyWhileAStoredChannelIsEdited)
{
    CTavrinDoc& doc = AddStoredChannel();

    auto& tab = TabAt<CChannelsTabDlg>(CChannelsTabDlg::kPaneId);
    CChannelsTreeModel& tree = tab.GetTreeModel();
    // The clicks bypass the widget and aim at rectangles from the model's layout, so the model is
    // given its size by hand.
    tree.SetClientSize(CSize(200, 400));
    ASSERT_EQ(tree.GetRoot().GetChildren().size(), 5u);
    EXPECT_FALSE(Enabled(tab, ID_CHANNEL_DELETE));
    ClickName(tree, 4);
    EXPECT_TRUE(Enabled(tab, ID_CHANNEL_DELETE));
    // Sent to the tab itself, the same target whose handlers Enabled asked.
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(ID_CHANNEL_DELETE), 0), 0);
    EXPECT_EQ(doc.GetChannelCount(), 0);
    EXPECT_EQ(tree.GetRoot().GetChildren().size(), 4u);
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(doc.GetChannelCount(), 1);
}

TEST_F(StudioTabsEndToEnd, TheChannelMenuOfARightClickDeletesTheEditedStoredChannel)
{
    CTavrinDoc& doc = AddStoredChannel();
    auto& tab = TabAt<CChannelsTabDlg>(CChannelsTabDlg::kPaneId);
    CLXTreeCtrl* tree = tab.findChild<CLXTreeCtrl*>();
    ASSERT_NE(tree, nullptr);
    // Here the widget is sized and not the model, because the right click below arrives as a Qt
    // event on the widget.
    tree->resize(200, 400);
    CChannelsTreeModel& model = tab.GetTreeModel();
    ClickName(model, 4);
    std::vector<MenuItemDef> offered;
    // The hook takes the place of the popup: it records the entries offered and returns the id as
    // if the user had picked it.
    SetCommandMenuHook([&](const std::vector<MenuItemDef>& items) {
        offered = items;
        return ID_CHANNEL_DELETE;
    });
    // The first row is the composite, not the stored channel being edited, so the click also shows
    // that a right press leaves the edited channel alone.
    const CRect first = model.GetRoot().GetChildren().front()->GetRect();
    QTest::mouseClick(tree, Qt::RightButton, Qt::NoModifier, QPoint(first.left + 40, first.top + 5));
    // The hook refers to the local list, so it must be gone before the test ends.
    SetCommandMenuHook({});
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].id, ID_CHANNEL_PROPERTIES);
    EXPECT_EQ(doc.GetChannelCount(), 0) << "the press on the composite row left the stored channel edited";
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(doc.GetChannelCount(), 1);
}

TEST_F(StudioTabsEndToEnd, ShowChannelsInColourMarksEveryOpenDocument)
{
    CTavrinDoc* first = app.GetDocumentWindows()->GetActiveDocument();
    QImage picture(QSize(6, 6), QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    const QString path = files.path() + "/second.png";
    ASSERT_TRUE(picture.save(path));
    ASSERT_TRUE(app.GetDocumentWindows()->OpenDocumentFile(path.toStdString()));
    CTavrinDoc* second = app.GetDocumentWindows()->GetActiveDocument();
    ASSERT_NE(first, second);
    // Both flags are cleared, so a set flag afterwards can only come from the command. Opening the
    // second picture made it the active one, which leaves the first as the document in the
    // background.
    first->SetModifiedFlag(false);
    second->SetModifiedFlag(false);
    // The test compares with the earlier value and so holds whichever way the preference starts.
    const bool before = GetPreferences().GetShowChannelsInColour();
    Command(ID_CHANNELS_SHOW_IN_COLOUR);
    EXPECT_NE(GetPreferences().GetShowChannelsInColour(), before);
    EXPECT_TRUE(first->IsModified());
    EXPECT_TRUE(second->IsModified());
}

TEST_F(StudioTabsEndToEnd, TheCompositeEyeStaysOnWhileEveryChannelShows)
{
    auto& tab = TabAt<CChannelsTabDlg>(CChannelsTabDlg::kPaneId);
    CChannelsTreeModel& tree = tab.GetTreeModel();
    tree.SetClientSize(CSize(200, 400));
    CTavrinView* view = CTavrinView::GetMDIActiveView();
    ASSERT_TRUE(view);
    // Index -1 stands for the composite. It has to be visible beforehand, or the click would not
    // be an attempt to hide it.
    ASSERT_TRUE(view->IsChannelVisible(-1));
    auto& composite = static_cast<CChannelsTreeCtrlItem&>(*tree.GetRoot().GetChildren().front());
    const CRect eye = composite.GetEye()->GetRect();
    tree.OnLButtonDown(0, CPoint(eye.left + 3, eye.top + 3));
    tree.OnLButtonUp(0, CPoint(eye.left + 3, eye.top + 3));
    // The button and the view keep separate states, so both are checked after the click.
    EXPECT_TRUE(composite.GetEye()->IsChecked());
    EXPECT_TRUE(view->IsChannelVisible(-1));
}

TEST_F(StudioTabsEndToEnd, TheNavigatorReadsAndSetsTheZoomAndSkipsRedrawsWhileHidden)
{
    auto& tab = TabAt<CNavigatorPropertiesDlg>(CNavigatorPropertiesDlg::kPaneId);
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    frame->ShowStudioTab(CNavigatorPropertiesDlg::kPaneId, true);
    // Brings the percentage and the slider up to date from the active view.
    tab.DoUpdateCmdUI(0);
    EXPECT_EQ(tab.GetPercentText(), std::to_string(CTavrinView::GetMDIActiveView()->ScaleByZoom(100)) + "%");
    CTavrinView* view = CTavrinView::GetMDIActiveView();
    EXPECT_TRUE(tab.GetSlider().isEnabled());
    // Scaling 1000 gives the zoom in thousandths, so 1:1 reads 1000 and 32:1 reads 32000; scaling
    // 100 above gives percent.
    EXPECT_EQ(tab.GetSlider().GetPos(), NavigatorStepOfZoom(view->ScaleByZoom(1000)));
    // A click at the slider's right end zooms the view to the last step; zoom out steps down.
    CSliderCtrlEx& slider = tab.GetSlider();
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider.width() - 8, slider.height() / 2));
    QTRY_COMPARE(view->ScaleByZoom(1000), 32000);
    // FlexiDlgButton has no meta-object of its own: findChildren would hand out every button.
    for (QAbstractButton* child : tab.findChildren<QAbstractButton*>())
        if (auto* button = dynamic_cast<FlexiDlgButton*>(child); button && button->GetDlgCtrlID() == CNavigatorPropertiesDlg::kZoomOutId)
            QTest::mouseClick(button, Qt::LeftButton);
    // One step down from 32:1 is 16:1, that is 16000.
    EXPECT_EQ(view->ScaleByZoom(1000), 16000);
    tab.DoUpdateCmdUI(0);
    EXPECT_EQ(slider.GetPos(), 33);

    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    frame->ShowStudioTab(CNavigatorPropertiesDlg::kPaneId, false);
    // The count is taken after the tab is hidden, so the pixel hint and the forced repaint that
    // follow must add nothing to it.
    const int renders = tab.GetNavigator().GetRenderCount();
    doc.UpdateAllViews(nullptr, Hint::PixelsChanged);
    tab.GetNavigator().repaint();
    EXPECT_EQ(tab.GetNavigator().GetRenderCount(), renders);

    // With the flag cleared, closing has no changes to ask about.
    doc.SetModifiedFlag(false);
    app.GetDocumentWindows()->GetActiveFrame()->close();
    QTRY_COMPARE(app.GetDocumentWindows()->GetActiveDocument(), nullptr);
    // Without an active document the update empties the percentage and disables the slider.
    tab.DoUpdateCmdUI(0);
    EXPECT_EQ(tab.GetPercentText(), "");
    EXPECT_FALSE(tab.GetSlider().isEnabled());
}

TEST_F(StudioTabsEndToEnd, WhileAToolDragsTheNavigatorFollowsTheZoomButNoOtherChange)
{
    auto& tab = TabAt<CNavigatorPropertiesDlg>(CNavigatorPropertiesDlg::kPaneId);
    tab.show(); // the navigator follows only while it is seen
    ASSERT_TRUE(OpenWhitePicture(QSize(400, 300), "large.png"));
    CTavrinView& view = *CTavrinView::GetMDIActiveView();
    CNavigator& navigator = tab.GetNavigator();
    const auto paint = [&navigator] { navigator.grab(); }; // a paint renders a dropped thumbnail again
    // Starts from a known 1:1, so the later 8:1 must show a smaller part of the picture and shrink
    // the frame.
    view.SetZoom(1, 1);
    CToolManager::Instance().SelectTool(int(ID_TOOL_PAINTBRUSH));
    // The press is left without its release, which keeps the tool tracking through the checks
    // below.
    SendViewMouse(view, QEvent::MouseButtonPress, {10, 10});
    ASSERT_TRUE(CToolManager::Instance().GetCurrentTool()->IsTracking());
    const CRect before = navigator.GetViewFrame();

    view.SetZoom(8, 1);
    EXPECT_LT(navigator.GetViewFrame().Width(), before.Width()) << "the zoom reached the navigator";
    // Lets the zoom's own redraw happen before the count is read, so any later increase would come
    // from the pixel hint alone.
    paint();
    const int renders = navigator.GetRenderCount();
    Active()->UpdateAllViews(nullptr, Hint::PixelsChanged);
    paint();
    EXPECT_EQ(navigator.GetRenderCount(), renders) << "the thumbnail waits for the drag to end";

    // The release ends the drag; the same hint that was held back before must now lead to a new
    // render.
    SendViewMouse(view, QEvent::MouseButtonRelease, {10, 10});
    Active()->UpdateAllViews(nullptr, Hint::PixelsChanged);
    paint();
    EXPECT_GT(navigator.GetRenderCount(), renders);
}
