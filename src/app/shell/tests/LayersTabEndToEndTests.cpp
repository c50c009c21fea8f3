// The Layers tab in the running program, offscreen: its tree shows the active document's
// layers top first, a click makes a layer active, a drag reorders as one undo step, and the
// opacity edit applies a typed value a quarter second later, never a value the program showed;
// a row's eye and mask link, the lock buttons and the blend-mode list run their commands; a
// row dragged out of the tab onto another document's view copies the layer there as one step;
// a filter layer's rows switch its filters and their menus run their choice, Edit Filter in
// the filter's dialog; a vector mask's thumbnail makes its path current; Edit Adjustment Layer
// shows the Adjustments tab's page.
#include "src/app/shell/DockTabManager.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/StudioTabCommands.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "platform/ui/CommandMenu.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/dialogs/controls/BlendModeCb.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/FilterItem.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/Layer.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/commands/edit/effect/EffectFilterHooks.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/panels/adjustments/FiltersTabDlg.h"
#include "src/panels/adjustments/FiltersTabLayout.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/panels/layers/FilterLayerRows.h"
#include "src/panels/layers/LayerItem.h"
#include "src/panels/layers/LayerPropertiesDlg.h"
#include "src/panels/layers/LayersTreeModel.h"
#include "src/dialogs/controls/LXTreeCtrl.h"
#include "platform/ui/dialog/UnitSlidingEdit.h"
#include "platform/ui/testing/InkWidth.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/settings/Preferences.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/docview/ViewDragOut.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

namespace {

// Drives the tab as a user would: the helpers find a layer's row in the tree and turn its buttons'
// rectangles into points to click, and the tests then compare the document and its undo stack.
struct LayersTabEndToEnd : RunningProgram {
    void SetUp() override
    {
        Start(QSize(12, 8), qRgb(255, 0, 0));
        // Copied after Start, so that it holds the editors of the running program.
        installedEditors = GetEffectFilterHooks();
    }
    void TearDown() override
    {
        // A test's menu hook can capture that test's locals, so it is dropped here. The program's
        // own editors are back in place before the base class shuts the program down.
        SetCommandMenuHook({});
        GetEffectFilterHooks() = installedEditors;
        RunningProgram::TearDown();
    }
    // The program's effect editors, put back after each test.
    EffectFilterHooks installedEditors;

    // Finds the tab through the main window's pane id on each call, so it can be used only while
    // the program is running.
    CLayerPropertiesDlg& Tab()
    {
        auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        return *dynamic_cast<CLayerPropertiesDlg*>(frame->GetStudioTab(ILayersTab::kPaneId));
    }
    // The middle of the row's name, in the tree's own coordinates. The static_cast demands a
    // layer's row: filter and group rows have other types and are clicked with CentreOf.
    static QPoint NameOf(const CLXTreeCtrlItem& row)
    {
        const CRect& r = static_cast<const CLayerItem&>(row).GetNameButton()->GetRect();
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Works for any button of a row; its rectangle is relative to the tree, so the point can be
    // used for a click on the tree widget.
    static QPoint CentreOf(const CLXTreeItemButton& button)
    {
        const CRect& r = button.GetRect();
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // The model finds rows by the layer's address; the const_cast serves only to pass that address
    // as a key. Call this again after a change to the document rather than keep the row, since the
    // tree may rebuild its rows.
    const CLayerItem& RowOf(const CLayer* layer)
    {
        return static_cast<const CLayerItem&>(*Tab().GetTree().Model().FindItemByData(const_cast<CLayer*>(layer)));
    }
    // Right-clicks the first filter of the layer's first group, with its menu answered by
    // "Edit Filter...", in a tree tall enough to show the row.
    void EditFirstFilter(const CFilterLayer* layer)
    {
        // Returns 0, which chooses nothing, unless "Edit Filter..." is the first entry. A changed
        // menu therefore shows up as an edit that did not happen.
        SetCommandMenuHook([](const std::vector<MenuItemDef>& items) {
            return items.empty() || items.front().text != "Edit Filter..." ? UINT(0) : items.front().id;
        });
        CLXTreeCtrl& tree = Tab().GetTree();
        tree.resize(240, 300);
        // The rows nest as layer, group, filter. The layer needs a group with a filter and its
        // rows must already be in the tree, so callers expand the layer and send Hint::FilterAdded
        // first.
        const auto* groupRow = dynamic_cast<const CFilterGroupRow*>(RowOf(layer).GetChildren().front().get());
        ASSERT_NE(groupRow, nullptr);
        const auto* filterRow = dynamic_cast<const CFilterItemRow*>(groupRow->GetChildren().front().get());
        ASSERT_NE(filterRow, nullptr);
        QTest::mouseClick(&tree, Qt::RightButton, Qt::NoModifier, CentreOf(*filterRow->GetNameButton()));
    }
    // Delivers a mouse event at once, so a drag is over when its last call returns. The held
    // buttons are passed separately: a drag's moves hold the left button, while its release holds
    // none.
    static void Send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
};

} // namespace

TEST_F(LayersTabEndToEnd, RowsShowClickSelectDragReorderAndOpacityApplies)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CommandAccepted(ID_LAYER_DUPLICATE);
    CommandAccepted(ID_LAYER_DUPLICATE);
    ASSERT_EQ(doc.GetLayerCount(), 3);
    CLayer* bottom = doc.GetLayer(0);
    CLayer* middle = doc.GetLayer(1);
    CLayer* top = doc.GetLayer(2);

    CLXTreeCtrl& tree = Tab().GetTree();
    // A fixed size tall enough for three rows, so that each of them can be hit by the mouse.
    tree.resize(240, 300);
    CLXTreeModel& model = tree.Model();
    ASSERT_EQ(model.GetRoot().GetChildren().size(), 3u);
    const CLXTreeCtrlItem* topRow = model.FindItemByData(top);
    const CLXTreeCtrlItem* middleRow = model.FindItemByData(middle);
    const CLXTreeCtrlItem* bottomRow = model.FindItemByData(bottom);
    // The tree runs opposite to the document: layer 2, the topmost, has the smallest top
    // coordinate.
    EXPECT_LT(topRow->GetRect().top, middleRow->GetRect().top);
    EXPECT_LT(middleRow->GetRect().top, bottomRow->GetRect().top);

    QTest::mouseClick(&tree, Qt::LeftButton, Qt::NoModifier, NameOf(*bottomRow));
    EXPECT_EQ(doc.GetActiveLayer(), bottom);

    LumivexCmdStack* stack = GetCommandStack(&doc);
    // Counted after the click, so that only the drag is measured against it.
    const int steps = stack->UndoSize();
    const QPoint from = NameOf(*model.FindItemByData(middle));
    // Four pixels below the top edge of the top row, in its upper part, which means dropping above
    // that layer.
    const QPoint above(from.x(), model.FindItemByData(top)->GetRect().top + 4);
    Send(tree, QEvent::MouseButtonPress, from, Qt::LeftButton);
    Send(tree, QEvent::MouseMove, above, Qt::LeftButton);
    Send(tree, QEvent::MouseButtonRelease, above, Qt::NoButton);
    // From the bottom up the order goes from bottom, middle, top to bottom, top, middle: the
    // dragged layer passed exactly one other.
    EXPECT_EQ(doc.GetLayer(2), middle);
    EXPECT_EQ(doc.GetLayer(1), top);
    ASSERT_EQ(stack->UndoSize(), steps + 1);
    stack->Undo();
    EXPECT_EQ(doc.GetLayer(1), middle);
    EXPECT_EQ(doc.GetLayer(2), top);

    CLayer* active = doc.GetActiveLayer();
    ASSERT_TRUE(active);
    const int before = stack->UndoSize();
    // Setting the text on the edit itself starts the pause just as typing does. The event loop has
    // not run by the next line, so the layer still has its old opacity there.
    Tab().GetOpacityEdit().setText("40");
    EXPECT_EQ(active->GetOpacity(), 100);
    // Runs the event loop while it waits, which lets the timer fire; it gives up after 2 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(active->GetOpacity(), 40, 2000);
    EXPECT_EQ(stack->UndoSize(), before + 1);
}

TEST_F(LayersTabEndToEnd, ARowDraggedOutOfTheTabOntoAnotherDocumentsViewCopiesTheLayerThere)
{
    CChildFrame* first = app.GetDocumentWindows()->GetActiveFrame();
    CTavrinDoc& doc = *first->GetView()->GetDocument();
    CChildFrame* second = OpenWhitePicture(QSize(20, 20), "other.png");
    ASSERT_NE(second, nullptr);
    CTavrinView* otherView = second->GetView();
    CTavrinDoc& other = *otherView->GetDocument();
    // The second picture was opened last, so the first window is activated again to have the tab
    // list its layer.
    first->mdiArea()->setActiveSubWindow(first);
    // Takes the place of the drag loop that would follow the mouse: the data is dropped on the
    // other view at (10, 10) at once.
    SetViewDragLoop([&](QObject&, const QMimeData& data) { DropOn(*otherView, CPoint(10, 10), data); });

    CLXTreeCtrl& tree = Tab().GetTree();
    tree.resize(240, 300);
    const QPoint from = NameOf(RowOf(doc.GetLayer(0)));
    const int steps = GetCommandStack(&doc)->UndoSize();
    Send(tree, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The drag needs both moves: six pixels down begin it inside the tree, and x = -30 then takes
    // it past the tab's left edge, where it becomes a drag out of the tab.
    Send(tree, QEvent::MouseMove, from + QPoint(0, 6), Qt::LeftButton);
    Send(tree, QEvent::MouseMove, QPoint(-30, from.y()), Qt::LeftButton);
    Send(tree, QEvent::MouseButtonRelease, QPoint(-30, from.y()), Qt::NoButton);
    // The loop captures the other view by reference, so it is removed as soon as the drag is over.
    SetViewDragLoop({});

    EXPECT_EQ(doc.GetLayerCount(), 1) << "the source keeps its layers";
    EXPECT_EQ(GetCommandStack(&doc)->UndoSize(), steps);
    ASSERT_EQ(other.GetLayerCount(), 2);
    // The 12 x 8 layer is centred on (10, 10): left 10 - 6 = 4, top 10 - 4 = 6, right 16, bottom
    // 14.
    EXPECT_EQ(other.GetLayer(1)->GetBounds(), CRect(4, 6, 16, 14)) << "centred on the drop point";
    // The mask drops the alpha byte; what is left is red in COLORREF order.
    EXPECT_EQ(other.GetLayer(1)->GetPixelAt({10, 10}) & 0xFFFFFF, 0x0000FFu);
    LumivexCmdStack& stack = *GetCommandStack(&other);
    ASSERT_EQ(stack.UndoSize(), 1);
    stack.Undo();
    EXPECT_EQ(other.GetLayerCount(), 1);
    // Drop and undo have touched this document, so its modified flag is cleared by hand before the
    // program closes with it open.
    other.SetModifiedFlag(false);
}

TEST_F(LayersTabEndToEnd, TheOpacityLabelDrawsItsMnemonicAsAnUnderlineNotAnAmpersand)
{
    QLabel* label = nullptr;
    // QLabel::text() keeps the marker, so the label is found by its raw text.
    for (QLabel* child : Tab().findChildren<QLabel*>())
        if (child->text() == "&Opacity:") label = child;
    ASSERT_NE(label, nullptr);
    // QLabel treats "&" as a mnemonic only when it has a buddy; without one it would draw the
    // character.
    EXPECT_NE(label->buddy(), nullptr) << "the marker names the key that focuses the opacity box";
    // As wide as the text without the marker: no literal "&" is drawn.
    QLabel plain("Opacity:");
    // Font, size and palette are copied so that the text is the only thing that could make the
    // inked widths differ.
    plain.setFont(label->font());
    plain.resize(label->size());
    plain.setPalette(label->palette());
    EXPECT_EQ(InkWidth(*label), InkWidth(plain));
}

TEST_F(LayersTabEndToEnd, QuickOpacityChangesApplyOnceWithTheLastValue)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CommandAccepted(ID_LAYER_DUPLICATE);
    CLayer* active = doc.GetActiveLayer();
    ASSERT_TRUE(active);
    LumivexCmdStack* stack = GetCommandStack(&doc);
    const int before = stack->UndoSize();
    // Typed faster than the pause that applies a value: with no turn of the event loop between
    // the values, however slow the machine, the pause cannot pass before the last one.
    for (const char* typed : {"10", "20", "30", "45", "55"}) Tab().GetOpacityEdit().setText(typed);
    // The event loop has not run since the first value, so nothing may have been applied yet.
    EXPECT_EQ(active->GetOpacity(), 100);
    QTRY_COMPARE_WITH_TIMEOUT(active->GetOpacity(), 55, 20000);
    // Longer than the quarter-second pause, so a second timer left over from an earlier value
    // would fire now and show up as an extra step.
    QTest::qWait(300);
    EXPECT_EQ(stack->UndoSize(), before + 1);
}

TEST_F(LayersTabEndToEnd, OnlyTypingStartsTheOpacityTimerSoAShownValueIsNeverAppliedLater)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CommandAccepted(ID_LAYER_DUPLICATE);
    CLayer* active = doc.GetActiveLayer();
    ASSERT_TRUE(active);
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    const int steps = stack.UndoSize();
    // Runs at once what a pending opacity timer would run later.
    const auto runPendingTimer = [&] {
        // As in Win32, KillTimer succeeds only when the timer was running, so WM_TIMER is sent
        // only for a pending change. The message goes to the view, which owns the timer.
        if (view.KillTimer(CTavrinView::kOpacityTimer)) view.SendMessage(WM_TIMER, CTavrinView::kOpacityTimer);
    };

    // The program shows 40; the layer then changes without an update of the tab.
    active->SetOpacity(40);
    doc.UpdateAllViews(nullptr);
    ASSERT_EQ(Tab().GetOpacityEdit().text(), "40");
    // 70 differs from the 40 on display: had showing 40 started the timer, running it now would
    // put the layer back to 40.
    active->SetOpacity(70);
    runPendingTimer();
    EXPECT_EQ(active->GetOpacity(), 70) << "the shown value is not applied";
    EXPECT_EQ(stack.UndoSize(), steps);

    // Typed by the user, the value is applied as one step.
    QLineEdit& edit = Tab().GetOpacityEdit();
    edit.setFocus();
    // With everything selected the typed digits replace the shown "40" instead of joining it.
    edit.selectAll();
    // Key events reach the edit as a user's typing does, unlike the value the program showed
    // above.
    QTest::keyClicks(&edit, "25");
    runPendingTimer();
    EXPECT_EQ(active->GetOpacity(), 25);
    EXPECT_EQ(stack.UndoSize(), steps + 1);
}

TEST_F(LayersTabEndToEnd, LargeThumbnailsGiveTallerRowsAndStayForTheNextTab)
{
    Command(ID_LAYERS_TAB_LARGE_THUMBNAILS);
    CLXTreeModel& model = Tab().GetTree().Model();
    ASSERT_EQ(model.GetRoot().GetChildren().size(), 1u);
    const auto& row = static_cast<const CLayerItem&>(*model.GetRoot().GetChildren().front());
    EXPECT_EQ(row.GetRect().Height(), 64);
    const QImage& thumbnail = row.GetLayerThumbnail()->GetImage();
    // The longer side fills 56 of the row's 64 pixels; the 12 x 8 picture keeps its shape and is
    // about 37 high.
    EXPECT_EQ(std::max(thumbnail.width(), thumbnail.height()), 56);
    EXPECT_EQ(GetPreferences().GetLayerTabItemHeight(), 64);
    // A second tab that has received no command: it can only know the height of 64 from the
    // preferences.
    CLayerPropertiesDlg next;
    EXPECT_EQ(next.GetTree().Model().GetDefaultItemHeight(), 64);
    Command(ID_LAYERS_TAB_SMALL_THUMBNAILS);
    // The row is fetched from the model again, as the change of size may have replaced it.
    EXPECT_EQ(model.GetRoot().GetChildren().front()->GetRect().Height(), 36);
}

TEST_F(LayersTabEndToEnd, EyesMaskLinksLocksAndTheBlendListRunTheirCommands)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CommandAccepted(ID_LAYER_DUPLICATE);
    CLayer* bottom = doc.GetLayer(0);
    CLayer* top = doc.GetLayer(1);
    ASSERT_EQ(doc.GetActiveLayer(), top);
    CLXTreeCtrl& tree = Tab().GetTree();
    tree.resize(240, 300);
    LumivexCmdStack* stack = GetCommandStack(&doc);
    const int steps = stack->UndoSize();

    // Eyes change what shows, which is no undo step; Alt shows one layer alone.
    QTest::mouseClick(&tree, Qt::LeftButton, Qt::NoModifier, CentreOf(*RowOf(bottom).GetEye()));
    EXPECT_FALSE(bottom->IsVisible());
    EXPECT_TRUE(top->IsVisible());
    // Alt on the eye of the hidden layer shows that layer and hides the others, so both layers
    // change with one click.
    QTest::mouseClick(&tree, Qt::LeftButton, Qt::AltModifier, CentreOf(*RowOf(bottom).GetEye()));
    EXPECT_TRUE(bottom->IsVisible());
    EXPECT_FALSE(top->IsVisible());
    // Makes both layers visible again before the remaining checks.
    QTest::mouseClick(&tree, Qt::LeftButton, Qt::NoModifier, CentreOf(*RowOf(top).GetEye()));
    EXPECT_TRUE(top->IsVisible());
    EXPECT_FALSE(RowOf(top).GetEye()->GetRect().IsRectEmpty());
    EXPECT_EQ(stack->UndoSize(), steps);

    // The mask link toggle unlinks the mask as one step.
    Command(ID_ADD_LAYER_MASK_BUTTON);
    ASSERT_NE(top->GetMask(), nullptr);
    ASSERT_TRUE(top->IsMaskLinked());
    ASSERT_NE(RowOf(top).GetMaskLink(), nullptr);
    // Counted anew before each action, so that every check measures one step and does not depend
    // on what came earlier.
    int before = stack->UndoSize();
    // The row is looked up after the mask was added, because the link toggle exists only on a row
    // with a mask.
    QTest::mouseClick(&tree, Qt::LeftButton, Qt::NoModifier, CentreOf(*RowOf(top).GetMaskLink()));
    EXPECT_FALSE(top->IsMaskLinked());
    EXPECT_EQ(stack->UndoSize(), before + 1);
    stack->Undo();
    EXPECT_TRUE(top->IsMaskLinked());
    EXPECT_TRUE(RowOf(top).GetMaskLink()->IsChecked()) << "the toggle follows the undo";

    // A lock button locks the active layer as one step.
    FlexiDlgButton* lock = nullptr;
    // FlexiDlgButton has no meta-object of its own: findChildren would hand out every button.
    for (QAbstractButton* child : Tab().findChildren<QAbstractButton*>())
        if (auto* button = dynamic_cast<FlexiDlgButton*>(child); button && button->GetDlgCtrlID() == ID_LOCK_TRANSPARENCY)
            lock = button;
    ASSERT_NE(lock, nullptr);
    // Button states are normally refreshed when the program is idle. The test asks for it
    // directly, since a disabled button would ignore the click.
    Tab().DoUpdateCmdUI(0);
    ASSERT_TRUE(lock->isEnabled());
    before = stack->UndoSize();
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_TRUE(top->IsTransparencyLocked());
    EXPECT_EQ(stack->UndoSize(), before + 1);
    stack->Undo();
    EXPECT_FALSE(top->IsTransparencyLocked());

    // Choosing in the blend-mode list sets the active layer's mode as one step.
    auto* blend = Tab().findChild<CBlendModeCb*>();
    ASSERT_NE(blend, nullptr);
    Tab().DoUpdateCmdUI(0);
    ASSERT_TRUE(blend->isEnabled());
    before = stack->UndoSize();
    blend->setFocus();
    // The arrow key picks the next entry without opening the list, and that already applies it.
    QTest::keyClick(blend, Qt::Key_Down);
    // The mode is read back from the list, so the test does not depend on the order of its
    // entries. The check against 0, the starting mode, rules out a key press that changed nothing.
    const int chosen = Tab().GetChosenBlendMode();
    EXPECT_NE(chosen, 0);
    EXPECT_EQ(top->GetBlendMode(), chosen);
    EXPECT_EQ(stack->UndoSize(), before + 1);
    stack->Undo();
    EXPECT_EQ(top->GetBlendMode(), 0);
}

TEST_F(LayersTabEndToEnd, ARightClickSelectsTheRowAndItsMenuRunsTheChosenCommand)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CommandAccepted(ID_LAYER_DUPLICATE);
    CLayer* bottom = doc.GetLayer(0);
    CLayer* top = doc.GetLayer(1);
    CLXTreeCtrl& tree = Tab().GetTree();
    tree.resize(240, 300);
    std::vector<UINT> firstEntries;
    UINT choice = 0;
    // Notes the first entry of each menu that opens and answers with choice. Both are captured by
    // reference, so setting choice before a click decides what that click runs.
    SetCommandMenuHook([&](const std::vector<MenuItemDef>& items) {
        firstEntries.push_back(items.front().id);
        return choice;
    });
    LumivexCmdStack* stack = GetCommandStack(&doc);

    choice = ID_LAYER_DUPLICATE;
    // Duplicate chosen from the menu opens its dialog, which is accepted as it stands.
    CDialog::SetRunHook([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
    // The top layer is active at this point, so the copy can come from the bottom layer only if
    // the right click selects the row before the command runs.
    QTest::mouseClick(&tree, Qt::RightButton, Qt::NoModifier, NameOf(RowOf(bottom)));
    CDialog::SetRunHook({});
    EXPECT_EQ(firstEntries, std::vector<UINT>{ID_LAYER_NEW});
    EXPECT_EQ(doc.GetLayerCount(), 3);
    EXPECT_EQ(doc.GetLayer(0), bottom) << "the copy goes above the layer the click selected";
    stack->Undo();
    EXPECT_EQ(doc.GetLayerCount(), 2);

    // Makes the upper layer active again, as the right click had left the bottom one selected.
    QTest::mouseClick(&tree, Qt::LeftButton, Qt::NoModifier, NameOf(RowOf(top)));
    CLayer* masked = doc.GetActiveLayer();
    ASSERT_EQ(masked, top) << "the background layer below takes no mask";
    Command(ID_ADD_LAYER_MASK_BUTTON);
    ASSERT_NE(masked->GetMask(), nullptr);
    choice = ID_LAYER_DELETE_MASK;
    QTest::mouseClick(&tree, Qt::RightButton, Qt::NoModifier,
                      CentreOf(*RowOf(masked).FindControl(CLayerItem::kMaskThumbnail)));
    EXPECT_EQ(firstEntries.back(), ID_LAYER_DISABLE_MASK) << "a mask thumbnail opens the mask menu";
    EXPECT_EQ(masked->GetMask(), nullptr);
    stack->Undo();
    EXPECT_NE(masked->GetMask(), nullptr);
}

TEST_F(LayersTabEndToEnd, AFilterLayersRowsSwitchAFilterAndTheirMenuDeletesAGroupEachAsOneStep)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CommandAccepted(ID_LAYER_DUPLICATE);
    Command(ID_CONVERT_TO_FILTER_LAYER);
    auto* layer = dynamic_cast<CFilterLayer*>(doc.GetActiveLayer());
    ASSERT_NE(layer, nullptr);
    // The group is added straight to the layer, which creates no undo step and tells nobody. The
    // update with Hint::FilterAdded below makes the tab build the rows and the view draw the
    // filter.
    auto group = std::make_unique<FilterGroup>("Inverting", 100, 0, nullptr);
    group->AddItem(std::make_unique<FilterParamsItem>(std::make_unique<CInvertParams>(), 100, 0, nullptr));
    layer->AddFilterGroup(std::move(group));
    // An expanded layer gives its group and filter rows a place in the tree that can be clicked.
    layer->SetExpanded(true);
    doc.UpdateAllViews(nullptr, Hint::FilterAdded);
    // Shown has red in the high byte, unlike GetPixelAt: red 0xFF0000 inverted is 0x00FFFF.
    ASSERT_EQ(Shown(CPoint(2, 2)), 0x00FFFFu) << "the red picture shows inverted";

    CLXTreeCtrl& tree = Tab().GetTree();
    tree.resize(240, 300);
    const CLXTreeCtrlItem& layerRow = RowOf(layer);
    ASSERT_EQ(layerRow.GetChildren().size(), 1u);
    const auto* groupRow = dynamic_cast<const CFilterGroupRow*>(layerRow.GetChildren().front().get());
    ASSERT_NE(groupRow, nullptr);
    ASSERT_EQ(groupRow->GetChildren().size(), 1u);
    const auto* filterRow = dynamic_cast<const CFilterItemRow*>(groupRow->GetChildren().front().get());
    ASSERT_NE(filterRow, nullptr);
    LumivexCmdStack* stack = GetCommandStack(&doc);
    const int steps = stack->UndoSize();

    QTest::mouseClick(&tree, Qt::LeftButton, Qt::NoModifier, CentreOf(*filterRow->GetEnableButton()));
    // The indices are the group and the filter within it. The filter stays in the layer and is
    // only switched off, so the picture shows red again.
    EXPECT_FALSE(layer->IsFilterEnabled(0, 0));
    EXPECT_EQ(Shown(CPoint(2, 2)), 0xFF0000u);
    EXPECT_EQ(stack->UndoSize(), steps + 1);
    stack->Undo();
    EXPECT_EQ(Shown(CPoint(2, 2)), 0x00FFFFu);

    std::vector<std::string> entries;
    SetCommandMenuHook([&](const std::vector<MenuItemDef>& items) {
        for (const MenuItemDef& item : items) entries.push_back(item.text);
        return UINT(12700); // Delete Filter Group
    });
    // Fetched anew: switching the filter and undoing it may have rebuilt the rows, and the earlier
    // pointer could then be stale.
    groupRow = dynamic_cast<const CFilterGroupRow*>(RowOf(layer).GetChildren().front().get());
    QTest::mouseClick(&tree, Qt::RightButton, Qt::NoModifier, CentreOf(*groupRow->GetNameButton()));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), "Rename...");
    EXPECT_EQ(layer->GetFilterGroupCount(), 0);
    // The rows must follow the layer: with its only group deleted the layer's row has no children,
    // and the undo below brings the group's row back.
    EXPECT_TRUE(RowOf(layer).GetChildren().empty());
    EXPECT_EQ(Shown(CPoint(2, 2)), 0xFF0000u);
    stack->Undo();
    EXPECT_EQ(layer->GetFilterGroupCount(), 1);
    EXPECT_EQ(RowOf(layer).GetChildren().size(), 1u);
}

TEST_F(LayersTabEndToEnd, AVectorMaskThumbnailMakesItsPathCurrentAndASecondClickLeavesNone)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CommandAccepted(ID_LAYER_DUPLICATE);
    CLayer* layer = doc.GetActiveLayer();
    Command(ID_VECTOR_MASK_REVEAL_ALL);
    ASSERT_NE(layer->GetPath(), nullptr);
    // Clears what the command may have left current, so that the first click has something to
    // change.
    doc.SetActivePathOwner(nullptr);
    CLXTreeCtrl& tree = Tab().GetTree();
    tree.resize(240, 300);
    // Looks the thumbnail up on every call, so the second click aims at its present place. A
    // missing thumbnail gives a null point, which the check below catches before any click.
    const auto thumbnail = [&] {
        const CLXTreeItemButton* button = RowOf(layer).FindControl(CLayerItem::kVectorMaskThumbnail);
        return button ? CentreOf(*button) : QPoint();
    };
    ASSERT_FALSE(thumbnail().isNull());
    QTest::mouseClick(&tree, Qt::LeftButton, Qt::NoModifier, thumbnail());
    EXPECT_EQ(doc.GetActivePathOwner(), layer);
    // Choosing the path must not change which layer is active.
    EXPECT_EQ(doc.GetActiveLayer(), layer);
    QTest::mouseClick(&tree, Qt::LeftButton, Qt::NoModifier, thumbnail());
    EXPECT_EQ(doc.GetActivePathOwner(), nullptr);
}

TEST_F(LayersTabEndToEnd, EditAdjustmentLayerFromTheRowMenuShowsTheAdjustmentsTabsParameterPage)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    DockTabManager& dock = frame->GetStudioTabs()->GetDockTabManager();
    // Adds a Curves adjustment layer and makes it the active one.
    Command(ID_LAYER_CURVES);
    CLayer* adjustment = doc.GetActiveLayer();
    ASSERT_TRUE(adjustment->IsAdjustmentLayer());
    // The pane is hidden first, so finding it visible at the end proves that the menu command
    // showed it. Its dialog can still be fetched while it is hidden.
    dock.ShowPane(kPaneAdjustments, false);
    auto* adjustments = dynamic_cast<CFiltersTabDlg*>(dock.GetDialog(kPaneAdjustments));
    ASSERT_NE(adjustments, nullptr);

    std::vector<std::string> entries;
    SetCommandMenuHook([&](const std::vector<MenuItemDef>& items) {
        for (const MenuItemDef& item : items) entries.push_back(item.text);
        return UINT(ID_EDIT_ADJUSTMENT_LAYER);
    });
    CLXTreeCtrl& tree = Tab().GetTree();
    tree.resize(240, 300);
    QTest::mouseClick(&tree, Qt::RightButton, Qt::NoModifier, NameOf(RowOf(adjustment)));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back(), "Edit Adjustment Layer...");
    EXPECT_TRUE(dock.IsPaneVisible(kPaneAdjustments));
    // Showing the pane is not enough: the tab has to turn to the page with the layer's parameters.
    EXPECT_EQ(adjustments->GetLayout().GetCurrentPage(), CFiltersTabLayout::kParameterPage);
}

TEST_F(LayersTabEndToEnd, EditFilterOnAFilterRowOpensItsDialogAndOkChangesTheFilterAsOneStep)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    // Red left half, black right half: the blur shows at the edge.
    LockedBitmap* picture = doc.GetActiveLayer()->GetBitmap();
    // A pixel takes 4 bytes, of which the first 3 are cleared and the alpha is kept. Columns 6 to
    // 11 turn black, so column 5 is the last red one.
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 6; x < picture->Width(); ++x) std::fill_n(picture->GetRow(y) + x * 4, 3, BYTE(0));
    // Duplicated after the painting, so that the copy has the edge too.
    CommandAccepted(ID_LAYER_DUPLICATE);
    Command(ID_CONVERT_TO_FILTER_LAYER);
    auto* layer = dynamic_cast<CFilterLayer*>(doc.GetActiveLayer());
    ASSERT_NE(layer, nullptr);
    auto blur = std::make_unique<CGaussianBlurParams>();
    blur->m_radius = 1;
    auto group = std::make_unique<FilterGroup>("Blurring", 100, 0, nullptr);
    group->AddItem(std::make_unique<FilterParamsItem>(std::move(blur), 100, 0, nullptr));
    layer->AddFilterGroup(std::move(group));
    layer->SetExpanded(true);
    doc.UpdateAllViews(nullptr, Hint::FilterAdded);
    // Next to the edge, where a wider blur mixes in more black. The value with radius 1 is kept to
    // compare with the edited filter and with the undo.
    const DWORD slight = layer->GetPixelAt(CPoint(5, 3));

    int opened = 0;
    // Replaces the filter's dialog: it clones the const parameters, sets the radius to 4 and
    // reports the result as accepted. The layer's own filter is left for the command to change.
    GetEffectFilterHooks().filterDialog = [&opened](CTavrinDoc&, const CFilterParams& params) {
        ++opened;
        std::unique_ptr<CFilterParams> chosen = params.Clone();
        static_cast<CGaussianBlurParams&>(*chosen).m_radius = 4;
        return EffectEditorOutcome{true, std::move(chosen), nullptr};
    };
    LumivexCmdStack* stack = GetCommandStack(&doc);
    const int steps = stack->UndoSize();
    EditFirstFilter(layer);
    // The hook captures the local counter, so the program's editors go back as soon as the menu
    // has run.
    GetEffectFilterHooks() = installedEditors;
    EXPECT_EQ(opened, 1);
    const auto* edited = dynamic_cast<const CGaussianBlurParams*>(layer->GetFilterParams(0, 0));
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->m_radius, 4);
    EXPECT_NE(layer->GetPixelAt(CPoint(5, 3)), slight) << "the layer renders the wider blur";
    EXPECT_EQ(stack->UndoSize(), steps + 1);
    stack->Undo();
    // The undo has to restore the old parameters, and the layer must render with them again, which
    // the next check tests.
    EXPECT_EQ(static_cast<const CGaussianBlurParams*>(layer->GetFilterParams(0, 0))->m_radius, 1);
    EXPECT_EQ(layer->GetPixelAt(CPoint(5, 3)), slight);
}

TEST_F(LayersTabEndToEnd, EditFilterOnAnOilFilterRunsASessionWhoseOkReplacesItsParametersAsOneStepAndCancelNothing)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CommandAccepted(ID_LAYER_DUPLICATE);
    Command(ID_CONVERT_TO_FILTER_LAYER);
    auto* layer = dynamic_cast<CFilterLayer*>(doc.GetActiveLayer());
    ASSERT_NE(layer, nullptr);
    auto oil = std::make_unique<COilParams>();
    // Read before the object is moved into the layer; every later value is compared with this
    // default.
    const int brush = oil->m_brushSize;
    auto group = std::make_unique<FilterGroup>("Painting", 100, 0, nullptr);
    group->AddItem(std::make_unique<FilterParamsItem>(std::move(oil), 100, 0, nullptr));
    layer->AddFilterGroup(std::move(group));
    layer->SetExpanded(true);
    doc.UpdateAllViews(nullptr, Hint::FilterAdded);
    LumivexCmdStack* stack = GetCommandStack(&doc);
    const int steps = stack->UndoSize();

    int sessions = 0;
    // Cancel goes first and must leave the stack as it was, so both answers can be measured
    // against the same steps. The step made by OK is then the newest one for the undo at the end.
    for (const int answer : {IDCANCEL, IDOK}) {
        CDialog::SetRunHook([&](CDialog& dialog) {
            auto* window = dynamic_cast<OndixCorvane::CCorvaneDlg*>(&dialog);
            ASSERT_NE(window, nullptr);
            ++sessions;
            // The session works on a profile of its own whose one plugin stands for the filter
            // being edited.
            OndixCorvane::Profile& profile = window->GetSession().GetCurrentResource()->GetProfile();
            ASSERT_EQ(profile.GetPluginCount(), 1);
            // Returns an object owned by the caller, so changing it has no effect on the plugin
            // until SetFilterParams writes it back.
            std::unique_ptr<CFilterParams> params = profile.GetPlugin(0)->GetFilterParams();
            auto* edited = dynamic_cast<COilParams*>(params.get());
            ASSERT_NE(edited, nullptr) << "the session starts from the layer's Oil";
            // The same change is made in both rounds, so only the answer decides whether it
            // reaches the layer.
            edited->m_brushSize = brush + 3;
            profile.GetPlugin(0)->SetFilterParams(*edited);
            window->End(answer);
        });
        EditFirstFilter(layer);
        CDialog::SetRunHook({});
        const auto* now = dynamic_cast<const COilParams*>(layer->GetFilterParams(0, 0));
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->m_brushSize, answer == IDOK ? brush + 3 : brush) << answer;
        EXPECT_EQ(stack->UndoSize(), answer == IDOK ? steps + 1 : steps) << answer;
    }
    // Without this count the Cancel round would pass even if no session had opened, since it
    // expects nothing to change.
    EXPECT_EQ(sessions, 2);
    stack->Undo();
    EXPECT_EQ(static_cast<const COilParams*>(layer->GetFilterParams(0, 0))->m_brushSize, brush);
}
