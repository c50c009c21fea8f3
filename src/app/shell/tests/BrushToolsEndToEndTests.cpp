// The brush tools in the running program, offscreen: the paintbrush chosen on the Tools
// toolbar paints a dragged row of a white document as one "Paint" step that undo takes back,
// also into the mask of a filter layer's group, and the brush option bar follows and sets the
// current tool; the scratch remover heals a scratch from a Shift-clicked pickup point; a
// pattern chosen in the swatch of the pattern brush's or scratch remover's bar is what they paint.
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "platform/ui/bars/XTPUnitEdit.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/TavrinApp.h"
#include "src/app/shell/XTPBlendModeCb.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/dialogs/galleries/PatternDlg.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/FilterLayer.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushControls.h"
#include "src/tools/brush/CloneTools.h"
#include "src/tools/brush/PaintTools.h"
#include "src/tools/brush/ScratchRemoverMt.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <set>

#include <gtest/gtest.h>

namespace {

// Each test gets its own fixture, so each one starts the program anew on its own white picture.
// Bases and members are built in order of declaration and destroyed in reverse, which means the
// temporary folder outlives the program object that was given a file in it.
struct BrushToolsEndToEnd : ::testing::Test, ScratchUserFolders {
    QTemporaryDir files;
    CTavrinApp app;
    CMainFrame* frame = nullptr;

    // The picture reaches the program as a command line argument, and the tests then find it as
    // the view of the active document frame. A fatal failure here skips the test body, but gtest
    // still calls TearDown.
    void SetUp() override
    {
        const std::string path = files.filePath("white.png").toStdString();
        QImage picture(400, 300, QImage::Format_RGB32);
        // Opaque white reads back as 0xFFFFFFFF through GetPixelAt, the value the tests compare
        // untouched and undone pixels with.
        picture.fill(qRgb(255, 255, 255));
        ASSERT_TRUE(picture.save(QString::fromStdString(path)));
        app.m_arguments = {"Lumvex", "-Regression", path};
        ASSERT_TRUE(app.InitInstance());
        frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        // The main window goes before ExitInstance runs. It is the same object that frame points
        // to, so frame must not be used from here on.
        delete app.m_pMainWnd;
        app.ExitInstance();
    }
    // Sends one mouse event at a document point, converted to view coordinates first, so callers
    // can use picture pixels throughout. By Qt's convention a move names no button as its cause
    // but reports the left one as held, while a release names the left button and reports none
    // held; a tool that checks either would otherwise misread the drag. The event is delivered
    // before the call returns.
    void Mouse(CTavrinView& view, QEvent::Type type, CPoint docPoint, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const CPoint at = view.DocToView(docPoint);
        const QPointF p(at.x, at.y);
        QMouseEvent event(type, p, view.mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, keys);
        QCoreApplication::sendEvent(&view, &event);
    }
    // Picks a member of a fly-out of the Tools toolbar as a click in its popup does.
    void PickTool(UINT flyoutId, UINT toolId)
    {
        auto* flyout = dynamic_cast<CXTPControlPopup*>(
            frame->GetCommandBars()->GetToolBar(kToolsBarId)->GetControls()->FindControl(int(flyoutId)));
        // The ASSERT macros return from this helper alone, so after a failure the calling test
        // still runs on, with whatever tool was current before.
        ASSERT_NE(flyout, nullptr);
        CXTPControl* member = flyout->GetCommandBar()->GetControls()->FindControl(int(toolId));
        ASSERT_NE(member, nullptr);
        // Triggering the member's action takes the same way as a user's choice, instead of
        // selecting the tool in the tool manager directly; the next line checks that the choice
        // arrived there.
        member->GetAction()->trigger();
        ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(toolId));
    }
    // Looks the control up by its command id at each call. Tests that change the tool ask again
    // instead of keeping the old pointer.
    CXTPControl* Bar(UINT id) { return frame->GetContextToolbar()->GetControls()->FindControl(int(id)); }
    // A missing control and one of another type both come out as null, so one null check in the
    // test covers the two cases.
    CXTPUnitEdit* Edit(UINT id) { return dynamic_cast<CXTPUnitEdit*>(Bar(id)); }
    // The command has been handled when this returns, and the tests check its effects on the very
    // next line.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, WPARAM(id)); }
    // Runs the command update of the bar by hand, so that a test need not wait for the program to
    // become idle before it reads the controls.
    void UpdateBar() { frame->GetContextToolbar()->UpdateCmdUI(); }
    // The pattern swatch that a custom control of the bar holds.
    CPatternRect* Swatch(UINT id)
    {
        auto* custom = dynamic_cast<CXTPControlCustom*>(Bar(id));
        if (!custom || !custom->GetControl()) return nullptr;
        // findChildren searches all levels below the control, and the first pattern swatch found
        // is returned. The control itself is not among its own children.
        for (QWidget* child : custom->GetControl()->findChildren<QWidget*>())
            if (auto* swatch = dynamic_cast<CPatternRect*>(child)) return swatch;
        return nullptr;
    }
    // Clicks the swatch and picks the pattern in the chooser it opens.
    void ChooseInSwatch(CPatternRect& swatch, const Kernel::CPtr<LockedBitmap>& pattern)
    {
        // The hook must be in place before the click, because the chooser opens and closes while
        // the click is being handled. It stands in for the user: it sets the pattern and presses
        // OK. Any other kind of dialog makes the reference cast throw, which fails the test.
        CDialog::SetRunHook([&](CDialog& opened) {
            auto& chooser = dynamic_cast<CPatternDlg&>(opened);
            chooser.SetPattern(pattern);
            chooser.SendMessage(WM_COMMAND, IDOK, 0);
        });
        QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(4, 4));
        // The hook captured a reference to this call's parameter, so it is removed before the
        // function returns.
        CDialog::SetRunHook({});
    }
    // Eight by eight: four columns of pure red, then four of pure blue.
    static Kernel::CPtr<LockedBitmap> Stripes()
    {
        // The fill colour covers all 64 pixels first and the loop then overwrites the left half,
        // so the right half keeps the fill. At 32 bits a pixel takes 4 bytes, which puts column x
        // at byte x * 4 of its row.
        Kernel::CPtr<LockedBitmap> pattern = new LockedLTB;
        pattern->CreateBitmap(8, 8, 32, 1, 0, true, 0xFFFF0000);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x) std::memcpy(pattern->GetRow(y) + x * 4, "\x00\x00\xFF\xFF", 4);
        return pattern;
    }
    // One drag from x 50 to x 150 with moves at 70, 90, 110, 130 and 150. The pixels between two
    // moves must be filled in by the tool, and the tests sample those too. Press and release
    // belong to a single drag, which is why a single undo takes it back.
    void Stroke(CTavrinView& view, int y)
    {
        Mouse(view, QEvent::MouseButtonPress, {50, y});
        for (int x = 70; x <= 150; x += 20) Mouse(view, QEvent::MouseMove, {x, y});
        Mouse(view, QEvent::MouseButtonRelease, {150, y});
    }
};

} // namespace

TEST_F(BrushToolsEndToEnd, ThePaintbrushFromTheToolsToolbarPaintsARowAsOneUndoStep)
{
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CTavrinDoc& doc = *view.GetDocument();
    // At 100% one document pixel is one view pixel, so the points of the drag fall exactly on the
    // pixels that are checked afterwards.
    view.SetZoom(1, 1);
    PickTool(ID_TOOLS_BRUSH, ID_TOOL_PAINTBRUSH);
    CToolManager::Instance().OnIdle();
    std::string prompt;
    ASSERT_TRUE(CToolManager::Instance().GetCurrentTool()->GetStatusText(prompt));
    EXPECT_EQ(prompt, "Drag to draw freehand lines with current brush tip on active layer or within selection");

    Mouse(view, QEvent::MouseButtonPress, {50, 50});
    Mouse(view, QEvent::MouseMove, {100, 50});
    // Asked between press and release, while the drag is still under way. A true result requests
    // further idle calls.
    EXPECT_TRUE(app.OnIdle(1)) << "a dragging tool keeps the program's idle step going";
    Mouse(view, QEvent::MouseMove, {150, 50});
    Mouse(view, QEvent::MouseButtonRelease, {150, 50});
    CLayer& layer = *doc.GetActiveLayer();
    // Ten samples, from 5 pixels inside one end of the stroke to 5 pixels inside the other, so the
    // shape of the tip at the ends does not matter. The test sets no colour or opacity and so
    // depends on the defaults giving opaque black.
    for (int x = 55; x <= 145; x += 10) EXPECT_EQ(layer.GetPixelAt({x, 50}), 0xFF000000u) << "x " << x;
    // A point 30 rows below the stroke shows that the paint stayed near the dragged row.
    EXPECT_EQ(layer.GetPixelAt({100, 80}), 0xFFFFFFFFu);
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    // GetUndo(0) is the newest step, so there has to be at least one before it is read.
    ASSERT_GE(stack.UndoSize(), 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Paint");
    stack.Undo();
    EXPECT_EQ(layer.GetPixelAt({100, 50}), 0xFFFFFFFFu);
}

TEST_F(BrushToolsEndToEnd, TheScratchRemoverHealsAScratchAsOneUndoStep)
{
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CTavrinDoc& doc = *view.GetDocument();
    view.SetZoom(1, 1);
    CLayer& layer = *doc.GetActiveLayer();
    // The scratch is one pixel wide and runs the full height of the picture. It is written
    // straight into the layer's bitmap, past the command stack, so the later undo takes back the
    // healing and not the scratch. The fourth byte of the pixel keeps its value.
    for (int y = 0; y < 300; ++y) {
        BYTE* p = layer.GetBitmap()->GetBits(CPoint(200, y));
        p[0] = p[1] = p[2] = 0x20;
    }
    PickTool(ID_TOOLS_BLEMISH, ID_TOOL_SCRATCH_REMOVER);
    CToolManager::Instance().OnIdle();
    // The Shift-click chooses clean white at x 100 as the pickup point, well away from the
    // scratch. It has to come before the stroke that uses it.
    Mouse(view, QEvent::MouseButtonPress, {100, 50}, Qt::ShiftModifier);
    Mouse(view, QEvent::MouseButtonRelease, {100, 50}, Qt::ShiftModifier);
    CToolManager::Instance().OnIdle();
    // The stroke crosses the scratch at a right angle, from 20 pixels left of it to 20 pixels
    // right of it.
    Mouse(view, QEvent::MouseButtonPress, {180, 150});
    Mouse(view, QEvent::MouseMove, {200, 150});
    Mouse(view, QEvent::MouseMove, {220, 150});
    Mouse(view, QEvent::MouseButtonRelease, {220, 150});
    // Just the lowest colour byte is tested, against a threshold: the scratch had 0x20 (32), white
    // is 0xFF (255), and anything above 0xC0 (192) counts as healed. An exact value would tie the
    // test to the details of the blending.
    EXPECT_GT(layer.GetPixelAt({200, 150}) & 0xFF, 0xC0u) << "healed";
    // The same scratch 50 rows above the stroke must still be there.
    EXPECT_EQ(layer.GetPixelAt({200, 100}), 0xFF202020u) << "outside the stroke";
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    ASSERT_GE(stack.UndoSize(), 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Scratch Remover");
    stack.Undo();
    EXPECT_EQ(layer.GetPixelAt({200, 150}), 0xFF202020u);
}

TEST_F(BrushToolsEndToEnd, PaintingAFilterGroupsMaskRendersTheFilterLayerAgainAndUndoes)
{
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CTavrinDoc& doc = *view.GetDocument();
    view.SetZoom(1, 1);
    // A filter layer over the white picture whose one group inverts it everywhere: black.
    auto made = std::make_unique<CFilterLayer>();
    made->SetSourceBitmap(doc.GetActiveLayer()->GetBitmap()->Clone().get());
    // The reference is taken before the move on the next line, which leaves the unique pointer
    // empty. The layer itself lives on in the document.
    CFilterLayer& layer = *made;
    doc.AddLayer(std::move(made), true);
    auto group = std::make_unique<FilterGroup>();
    group->AddItem(std::make_unique<FilterParamsItem>(std::make_unique<CInvertParams>(), 100, 0, nullptr));
    layer.AddFilterGroup(std::move(group));
    auto mask = std::make_unique<CRegion>(8);
    // A mask of 255 over the whole 400 x 300 picture lets the group act everywhere, so the painted
    // row is the one place where its effect changes.
    mask->Create(CRect(0, 0, 400, 300), 255, 8);
    layer.SetFilterMask(0, std::move(mask));
    // Inverting white gives 255 - 255 = 0 in each channel. Without this starting point the white
    // row expected after the stroke would prove nothing.
    ASSERT_EQ(layer.GetPixelAt({100, 50}), 0xFF000000u);
    doc.SetSelectedFilterGroup(0);
    // The stroke goes to the mask of the selected group, so both the group and the edit target are
    // set before painting.
    doc.SetEditTarget(EditTarget::FilterMask);
    // The foreground colour is set for a particular edit target; here black is given to the filter
    // mask, where it stands for 0.
    GetPreferences().SetForeColour(RGB(0, 0, 0), EditTarget::FilterMask);

    PickTool(ID_TOOLS_BRUSH, ID_TOOL_PAINTBRUSH);
    Mouse(view, QEvent::MouseButtonPress, {50, 50});
    Mouse(view, QEvent::MouseMove, {150, 50});
    Mouse(view, QEvent::MouseButtonRelease, {150, 50});
    // Where the mask was painted out the group no longer applies.
    for (int x = 55; x <= 145; x += 10) EXPECT_EQ(layer.GetPixelAt({x, 50}), 0xFFFFFFFFu) << "x " << x;
    EXPECT_EQ(layer.GetPixelAt({100, 80}), 0xFF000000u);
    // Both sides are checked: the mask value itself, and above it the layer's pixels, which change
    // only if the layer is rendered again after the mask was painted. The undo below must bring
    // back both as well.
    EXPECT_EQ(layer.GetItemMask(0)->GetValueAt(CPoint(100, 50)), 0);
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(layer.GetItemMask(0)->GetValueAt(CPoint(100, 50)), 255);
    EXPECT_EQ(layer.GetPixelAt({100, 50}), 0xFF000000u);
}

TEST_F(BrushToolsEndToEnd, PaintingALayerMaskFromTheLayersMenuHidesWithBlackAndRevealsWithWhite)
{
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CTavrinDoc& doc = *view.GetDocument();
    view.SetZoom(1, 1);
    // A red copy over the white picture: where its mask hides it, the view shows white.
    CDialog::SetRunHook([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
    // The command opens a dialog, which the hook set above answers with OK.
    Command(ID_LAYER_DUPLICATE);
    CDialog::SetRunHook({});
    CLayer& layer = *doc.GetActiveLayer();
    // The copy has to be the active layer, since the mask commands and the stroke act on it, and
    // also the top one, or the view would not show its red.
    ASSERT_EQ(&layer, doc.GetTopLayer());
    layer.FillColour(RGB(255, 0, 0), 100, nullptr, 7);
    struct Case {
        UINT mode;      // the colour mode command run first, 0 for none
        UINT addMask;   // Reveal All or Hide All
        COLORREF grey;  // the mask foreground
        BYTE painted;   // the mask under the stroke afterwards
    };
    // Each case ends with two undos, one for the stroke and one for the mask, so every case starts
    // without a mask. The change to 16 bits per channel is not among the steps taken back, so the
    // last case, though its mode is 0, also runs in the converted document.
    const Case cases[] = {
        {0, ID_LAYER_REVEAL_ALL, RGB(0, 0, 0), 0},
        {0, ID_LAYER_HIDE_ALL, RGB(255, 255, 255), 255},
        {0, ID_LAYER_REVEAL_ALL, RGB(128, 128, 128), 128},
        {ID_COLOUR_MODE_RGB_16BPC, ID_LAYER_REVEAL_ALL, RGB(0, 0, 0), 0},
        {0, ID_LAYER_HIDE_ALL, RGB(255, 255, 255), 255},
    };
    PickTool(ID_TOOLS_BRUSH, ID_TOOL_PAINTBRUSH);
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " mask " << c.addMask << " grey " << c.grey);
        if (c.mode) Command(c.mode);
        Command(c.addMask);
        ASSERT_NE(layer.GetMask(), nullptr);
        // Adding a mask must also make it the edit target; otherwise the stroke would paint the
        // layer's own pixels.
        ASSERT_EQ(doc.GetEditTarget(), EditTarget::LayerMask);
        // A copy from before the stroke, to compare with after the undo, because the layer's own
        // mask is about to change.
        const CRegion unpainted(*layer.GetMask());
        const BYTE before = unpainted.GetValueAt({100, 50});
        GetPreferences().SetForeColour(c.grey, EditTarget::LayerMask);
        Stroke(view, 50);
        // The mask takes the grey under the stroke only; the view shows the layer as masked.
        EXPECT_NEAR(layer.GetMask()->GetValueAt({100, 50}), c.painted, 1);
        EXPECT_EQ(layer.GetMask()->GetValueAt({100, 150}), before);
        // Takes a picture of the view at each call, so it sees the current state. QImage keeps red
        // in the high colour byte, so red is 0xFF0000 here, while GetPixelAt gives it in the low
        // byte. The mask with 0xFFFFFF drops the alpha.
        const auto shownRed = [&](CPoint at) { return (view.grab().toImage().pixel(view.DocToView(at).x, view.DocToView(at).y) & 0xFFFFFF) == 0xFF0000; };
        // Only a mask of 255 shows pure red. With 0 the white picture below appears, and with 128
        // the red is mixed with white, which is not 0xFF0000 either.
        EXPECT_EQ(shownRed({100, 50}), c.painted == 255);
        EXPECT_EQ(shownRed({100, 150}), before == 255);
        // Undo gives the mask back as it was, then takes the mask away.
        stack.Undo();
        // The area reaches 20 pixels past both ends of the stroke and 10 rows to either side, so a
        // remnant of the tip's edge would be found too.
        for (int x = 30; x <= 170; ++x)
            for (const int y : {40, 50, 60}) ASSERT_EQ(layer.GetMask()->GetValueAt({x, y}), unpainted.GetValueAt({x, y})) << x << "," << y;
        stack.Undo();
        EXPECT_EQ(layer.GetMask(), nullptr);
    }
}

TEST_F(BrushToolsEndToEnd, TheBrushBarsCaptionsShowEnabledBesideTheirControls)
{
    PickTool(ID_TOOLS_BRUSH, ID_TOOL_PAINTBRUSH);
    UpdateBar();
    // At least this caption must exist, or the loop below could pass without having looked at a
    // single one.
    ASSERT_NE(dynamic_cast<CXTPControlLabel*>(Bar(988)), nullptr) << "the \"Opacity:\" caption";
    CXTPControls& controls = *frame->GetContextToolbar()->GetControls();
    for (int i = 0; i < controls.GetCount(); ++i) {
        if (auto* caption = dynamic_cast<CXTPControlLabel*>(controls.GetAt(i))) {
            // Qt reports a widget as disabled when one of its parents is, so this covers the
            // captions' containers as well.
            EXPECT_TRUE(caption->GetWidget()->isEnabled()) << caption->GetCaption();
        }
    }
}

TEST_F(BrushToolsEndToEnd, TheBrushBarSetsAndFollowsTheCurrentTool)
{
    PickTool(ID_TOOLS_BRUSH, ID_TOOL_PAINTBRUSH);
    auto& brush = *dynamic_cast<CBrushMt*>(CToolManager::Instance().GetCurrentTool());
    // The pointers to both edits are used only while the paintbrush stays current; after the tool
    // changes below, the blend mode control is looked up afresh.
    CXTPUnitEdit* opacity = Edit(ID_BRUSH_OPACITY);
    CXTPUnitEdit* size = Edit(ID_BRUSH_SIZE);
    ASSERT_NE(opacity, nullptr);
    ASSERT_NE(size, nullptr);
    ASSERT_NE(Bar(ID_BRUSH_TIP_PREVIEW), nullptr);

    // Typed values reach the tool through the edits' commands, clamped to the tool's ranges.
    opacity->SetValue(150, true);
    // 150 is typed, and the tool gets 100, the upper end of its range.
    EXPECT_EQ(brush.GetOpacity(), 100);
    opacity->SetValue(40, true);
    EXPECT_EQ(brush.GetOpacity(), 40);
    size->SetValue(0, true);
    EXPECT_EQ(brush.GetBrushTip()->GetDiameter(), 1) << "the edit keeps 1 to 1000";

    // The shortcuts step the size edit and through it the tip.
    const std::pair<int, int> ups[] = {{9, 10}, {99, 100}, {249, 250}, {499, 500}, {500, 550}};
    // The step depends on the size: 499 goes to 500, but 500 goes on to 550. The starting sizes
    // lie at the points where the step could change. Typing the size anew for each pair keeps the
    // cases independent of one another.
    for (const auto& [from, to] : ups) {
        size->SetValue(from, true);
        Command(ID_INCREASE_BRUSH_SIZE);
        EXPECT_EQ(brush.GetBrushTip()->GetDiameter(), to) << "up from " << from;
    }
    // The way down stops on the same round sizes, so 501 goes to 500, and below 10 it moves by
    // one, as in 10 to 9. A size of 1 stays at 1, the lower limit of the edit.
    const std::pair<int, int> downs[] = {{501, 500}, {251, 250}, {101, 100}, {11, 10}, {10, 9}, {1, 1}};
    for (const auto& [from, to] : downs) {
        size->SetValue(from, true);
        Command(ID_DECREASE_BRUSH_SIZE);
        EXPECT_EQ(brush.GetBrushTip()->GetDiameter(), to) << "down from " << from;
    }

    // The idle update shows the tool's values.
    brush.SetOpacity(70);
    // The opacity was changed in the tool and not through the edit, so the edit can learn of it
    // only from this update.
    UpdateBar();
    EXPECT_EQ(opacity->GetValue(), 70);
    // ... but not into an edit the user is typing in.
    frame->show();
    frame->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the frame is shown and made
    // active first, and the pending events are processed before the focus is checked.
    QApplication::setActiveWindow(frame);
    QWidget* typing = opacity->GetWidget();
    typing->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(opacity->HasFocus());
    brush.SetOpacity(20);
    UpdateBar();
    // The tool now has 20, yet the edit keeps 70, so an update does not overwrite a half-typed
    // number.
    EXPECT_EQ(opacity->GetValue(), 70);
    typing->clearFocus();

    // The smudge tool greys out the blend mode; the paintbrush shows its own.
    brush.SetBlendMode(1);
    UpdateBar();
    auto* blend = dynamic_cast<CXTPBlendModeCb*>(Bar(ID_BRUSH_BLEND_MODE));
    ASSERT_NE(blend, nullptr);
    EXPECT_TRUE(blend->GetEnabled());
    EXPECT_EQ(blend->GetSelectedBlendMode(), 1);
    PickTool(ID_TOOLS_RETOUCH, ID_TOOL_SMUDGE);
    UpdateBar();
    // Looked up again, since the bar now belongs to another tool and the earlier pointer may no
    // longer be its control.
    blend = dynamic_cast<CXTPBlendModeCb*>(Bar(ID_BRUSH_BLEND_MODE));
    ASSERT_NE(blend, nullptr);
    EXPECT_FALSE(blend->GetEnabled());
    PickTool(ID_TOOLS_RETOUCH, ID_TOOL_BLUR);
    UpdateBar();
    // Blur comes from the same fly-out as smudge, so this shows that the control is enabled again
    // and does not stay grey once it has been disabled.
    EXPECT_TRUE(dynamic_cast<CXTPBlendModeCb*>(Bar(ID_BRUSH_BLEND_MODE))->GetEnabled());
}

TEST_F(BrushToolsEndToEnd, ThePatternChosenInThePatternBrushsSwatchIsWhatItPaints)
{
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CTavrinDoc& doc = *view.GetDocument();
    view.SetZoom(1, 1);
    PickTool(ID_TOOLS_CLONE, ID_TOOL_PATTERN_BRUSH);
    auto& tool = dynamic_cast<CPatternBrushMt&>(*CToolManager::Instance().GetCurrentTool());
    CPatternRect* swatch = Swatch(ID_PATTERN_SWATCH);
    ASSERT_NE(swatch, nullptr);
    const Kernel::CPtr<LockedBitmap> stripes = Stripes();
    ChooseInSwatch(*swatch, stripes);
    // The pointers are compared, so the tool must hold the very bitmap that was chosen and not an
    // equal copy.
    EXPECT_EQ(tool.GetPattern(), stripes.get());

    Stroke(view, 50);
    CLayer& layer = *doc.GetActiveLayer();
    // Collects the distinct colours of 81 neighbouring pixels, about ten repeats of the 8-pixel
    // pattern. A softened or blended pixel would add a third colour to the set. In these values
    // red is the low byte, so 0xFF0000FF is red and 0xFFFF0000 is blue.
    std::set<DWORD> painted;
    for (int x = 60; x <= 140; ++x) painted.insert(layer.GetPixelAt({x, 50}));
    EXPECT_EQ(painted, (std::set<DWORD>{0xFFFF0000u, 0xFF0000FFu})) << "the stripes, nothing else";
    EXPECT_EQ(layer.GetPixelAt({100, 90}), 0xFFFFFFFFu);
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    ASSERT_GE(stack.UndoSize(), 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Pattern Brush");
    stack.Undo();
    EXPECT_EQ(layer.GetPixelAt({100, 50}), 0xFFFFFFFFu);

    // The swatch follows the tool's pattern.
    tool.SetPattern(nullptr);
    UpdateBar();
    // The swatch pointer from above is still good here because the tool has not changed since it
    // was found.
    EXPECT_FALSE(swatch->GetBitmap());
}

TEST_F(BrushToolsEndToEnd, TheScratchRemoverHealsWithThePatternOfItsSwatchWhileUsePatternIsOn)
{
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CTavrinDoc& doc = *view.GetDocument();
    view.SetZoom(1, 1);
    PickTool(ID_TOOLS_BLEMISH, ID_TOOL_SCRATCH_REMOVER);
    auto& tool = dynamic_cast<CScratchRemoverMt&>(*CToolManager::Instance().GetCurrentTool());
    CPatternRect* swatch = Swatch(ID_SCRATCH_PATTERN_SWATCH);
    ASSERT_NE(swatch, nullptr);
    // The command is a toggle: this call turns the option on, and the same command at the end of
    // the test turns it off again. The assertion after it makes sure that it started out off.
    Command(ID_SCRATCH_USE_PATTERN);
    ASSERT_TRUE(tool.GetUsePattern());
    const Kernel::CPtr<LockedBitmap> stripes = Stripes();
    ChooseInSwatch(*swatch, stripes);
    EXPECT_EQ(tool.GetPattern(), stripes.get());

    CLayer& layer = *doc.GetActiveLayer();
    // The layer becomes an even grey, so any variation in the healed row must come from the
    // pattern. The three colour bytes are written directly, with no undo step, and the fourth is
    // left alone.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) std::memset(layer.GetBitmap()->GetBits(CPoint(x, y)), 0x80, 3);
    // No Shift-click comes first this time, as the pattern takes the place of the pickup point.
    Stroke(view, 50);
    std::set<DWORD> healed;
    for (int x = 60; x <= 140; ++x) healed.insert(layer.GetPixelAt({x, 50}));
    // The exact colours are not fixed, since healing mixes the pattern with the layer; more than
    // one value is enough to show that the stripes had an effect.
    EXPECT_GT(healed.size(), 1u) << "the stripes' detail on a grey layer";
    EXPECT_EQ(layer.GetPixelAt({100, 90}), 0xFF808080u);
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    ASSERT_GE(stack.UndoSize(), 1);
    stack.Undo();
    for (int x = 60; x <= 140; x += 8) EXPECT_EQ(layer.GetPixelAt({x, 50}), 0xFF808080u) << x;

    // Without the pattern the swatch shows none.
    Command(ID_SCRATCH_USE_PATTERN);
    UpdateBar();
    EXPECT_FALSE(swatch->GetBitmap());
}
