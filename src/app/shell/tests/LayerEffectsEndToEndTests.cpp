// Layers > Effects in the running program, offscreen: effects switched on by the list's check
// boxes and edited on their pages show in the view, and OK makes them one undo step; with
// Automatic on, a typed change shows on the layer by itself a pause after the last change.
#include "platform/kernel/Gradient.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "platform/ui/OUIPopupAngleCtrl.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SpinButtonCtrl.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/dialogs/controls/BlendModeList.h"
#include "src/dialogs/controls/ColourGalleryWnd.h"
#include "src/dialogs/controls/SplineWnd.h"
#include "src/dialogs/galleries/PatternDlg.h"
#include "src/dialogs/layereffects/ContourPresets.h"
#include "src/dialogs/layereffects/EffectsPreviewThread.h"
#include "src/dialogs/layereffects/LayerEffectsDlg.h"
#include "src/dialogs/layereffects/LayerEffectsLb.h"
#include "src/dialogs/layereffects/EffectsPreviewThread.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/LayerEffectsComposition.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/PhongBevelLayerEffect.h"
#include "src/effects/SurfaceEffects.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

// These numbers are rows of the dialog's effects list, and a row number is also the page's number.
// Check and Select take them as they are.
constexpr int kShadowPage = 0, kStrokePage = 6;

// Each test starts from a white picture with a red square on a layer of its own. The layer pointer
// is taken once and used for the whole test, so a test may undo the effects it made but not the
// duplication that made the layer.
struct LayerEffectsEndToEnd : RunningProgram {
    CLayer* square = nullptr;
    int stepsBefore = 0;

    void SetUp() override
    {
        Start(QSize(60, 40), qRgb(255, 255, 255));
        // The duplicate becomes the top layer, so the white picture stays below it and shows
        // through wherever the square's layer is cleared.
        CommandAccepted(ID_LAYER_DUPLICATE);
        square = Doc().GetTopLayer();
        // The top byte is the alpha, so this makes the whole layer transparent. An effect such as
        // a shadow needs transparent surroundings to be seen around the square.
        square->GetBitmap()->Clear(0x00FFFFFF);
        // Right and bottom are exclusive: the square covers pixels 10 to 29 in both directions,
        // which is what PlainSquare reckons with.
        const CRect inside(10, 10, 30, 30);
        // The bitmap's colour has red in its lowest byte under an alpha of 255. The view's QRgb
        // has red in the highest colour byte, so the same red is 0xFF0000 in the expectations.
        square->GetBitmap()->Clear(0xFF0000FF, &inside);
        // Counted after the layer has been made, so that Steps() starts at 0 and counts what the
        // dialog adds.
        stepsBefore = GetCommandStack(&Doc())->UndoSize();
    }
    // Dereferences the active document without a check, so a document must be open when this is
    // called.
    CTavrinDoc& Doc() { return *app.GetDocumentWindows()->GetActiveDocument(); }
    // Runs Layers > Effects with the steps, which end the dialog.
    void Effects(const std::function<void(CDialog&)>& steps)
    {
        // The expectations inside the steps run only if the dialog opens. This flag makes the test
        // fail when the command shows no effects dialog, instead of passing with nothing checked.
        bool shown = false;
        // The hook refers to local variables of this call, so it has to be taken away again before
        // the function returns.
        CDialog::SetRunHook([&](CDialog& d) {
            // A dialog of another class gets no steps, as the steps cast its controls to those of
            // the effects dialog.
            if (!dynamic_cast<CLayerEffectsDlg*>(&d)) return;
            shown = true;
            steps(d);
        });
        // The steps run inside this call, and what follows it looks at the layer after the dialog
        // has ended. The steps therefore have to finish by sending IDOK or IDCANCEL.
        Command(ID_LAYER_EFFECTS);
        CDialog::SetRunHook({});
        EXPECT_TRUE(shown);
    }
    // Steps since the square was made.
    int Steps() { return GetCommandStack(&Doc())->UndoSize() - stepsBefore; }
    // Null while the layer has no such effect. The cast is static, so it relies on the effect kind
    // asked for being the one this class implements.
    const CPhongBevelLayerEffect* Phong() const
    {
        return static_cast<const CPhongBevelLayerEffect*>(square->GetLayerEffects().GetEffect(CLayerEffect::PhongBevel));
    }
    // The view's colours over the square and a rim around it.
    static std::vector<QRgb> SquareColours()
    {
        // Reads the active view, so what is compared is what the user would see, not the layer's
        // own pixels.
        CTavrinView* view = CTavrinView::GetMDIActiveView();
        const QImage shown = view->grab().toImage();
        std::vector<QRgb> colours;
        // Runs from 6 to 33, four pixels beyond the square on each side, row by row. That gives 28
        // * 28 = 784 colours in the same order as PlainSquare, so the two lists can be compared
        // directly.
        for (int y = 6; y < 34; ++y)
            for (int x = 6; x < 34; ++x) {
                // The picture may lie anywhere in the view, so each document pixel is first mapped
                // to its place in the grabbed image.
                const CPoint p = view->DocToView(CPoint(x, y));
                // Drops the alpha byte, as PlainSquare holds bare 24-bit colours.
                colours.push_back(shown.pixel(p.x, p.y) & 0xFFFFFF);
            }
        return colours;
    }
    // The red square on white without effects, as SquareColours sees it.
    static std::vector<QRgb> PlainSquare()
    {
        std::vector<QRgb> plain;
        for (int y = 6; y < 34; ++y)
            for (int x = 6; x < 34; ++x) plain.push_back(x >= 10 && x < 30 && y >= 10 && y < 30 ? 0xFF0000u : 0xFFFFFFu);
        return plain;
    }
};

// Sets the edit of a row on the dialog's page. The same row is a different setting on another
// page: row 1 is the blur of the shadow but the width of the stroke.
void Type(CDialog& dialog, int row, const char* text)
{
    dialog.GetDlgItem(CLayerEffectsDlg::IDC_FIRST_EDIT + row)->SetWindowText(text);
}

QListWidget& List(CDialog& dialog)
{
    // The cast to a reference throws if the control is not a Qt list, so a wrong id ends the test
    // here and not at a later null pointer.
    return dynamic_cast<QListWidget&>(*dialog.GetDlgItem(CLayerEffectsDlg::IDC_LIST)->GetWidget());
}

constexpr int kBump3DPage = 8;

// Ticks the check box of a row of the list, as a click in the box does.
void Check(CDialog& dialog, int page, bool on = true)
{
    List(dialog).item(page)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Waits until the preview, composed on a worker, shows.
void WaitForPreview(CDialog& dialog)
{
    // Both conditions are needed. Between a change and the start of its worker nothing is running
    // yet but a preview is due; once the worker has started nothing is due but it is still
    // running.
    const CLayerEffectsDialogModel& model = dynamic_cast<CLayerEffectsDlg&>(dialog).GetModel();
    ProcessEventsUntil([&] { return !model.IsPreviewRunning() && !model.GetPreviewDue(); });
}

// Brings up a page without switching its effect on; that takes a tick in the box or an edit on the
// page.
void Select(CDialog& dialog, int page)
{
    List(dialog).setCurrentRow(page);
}

bool Shows(CDialog& dialog, UINT id)
{
    // Asks whether the control would be visible with the dialog shown, so the answer does not
    // depend on the dialog window itself. The control must exist, as a hidden one does: an id
    // without a control gives no window to ask.
    return dialog.GetDlgItem(id)->GetWidget()->isVisibleTo(&dialog);
}

// A window class without its own meta-object, found among the dialog's children by its C++ type.
template <class Window>
Window* FindChild(CDialog& dialog)
{
    // Searches children at every depth and takes the first match, or null if there is none. Qt's
    // own search by type needs the meta-object that such a class lacks, hence the C++ cast on each
    // widget.
    for (QWidget* child : dialog.GetWidget()->findChildren<QWidget*>())
        if (auto* found = dynamic_cast<Window*>(child)) return found;
    return nullptr;
}

void SendMouse(QWidget& widget, QEvent::Type type, QPointF at)
{
    // Qt reports the buttons still held after the event: none after a release, the left one during
    // a press or a drag.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    // The event is delivered before this returns, so a test can read the changed fields right
    // after it without running the event loop.
    QCoreApplication::sendEvent(&widget, &event);
}

} // namespace

// With distance 6, angle 0 and no blur the shadow is the square moved right, covering x 16 to 35.
// So (33, 20) is shadow alone, (20, 20) is covered by the square and (40, 20) lies beyond both.
TEST_F(LayerEffectsEndToEnd, TheListsCheckBoxTurnsADropShadowOnWithAPreviewAndOneStep)
{
    // A layer without transparency would leave the shadow nothing to fall on beside the square.
    ASSERT_TRUE(square->IsTransparent());
    Effects([this](CDialog& d) {
        Check(d, kShadowPage);
        WaitForPreview(d);
        // Looked up after the wait, because the effect gets to the layer only when the worker's
        // composition is shown.
        const CLayerEffect* previewed = square->GetLayerEffects().GetEffect(CLayerEffect::DropShadow);
        EXPECT_TRUE(previewed && previewed->IsEnabled()) << "the check box previews at once";
        EXPECT_FALSE(d.GetDlgItem(1415)) << "no separate switch beside the list";
        Type(d, 0, "100"); // opacity
        Type(d, 1, "0");   // blur
        Type(d, 3, "6");   // distance
        Type(d, 4, "0");   // angle: to the right
        // Sent without waiting for a preview of the typed values, so OK has to take over the
        // latest settings by itself.
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Shown(CPoint(33, 20)), 0x000000u) << "the shadow right of the square";
    EXPECT_EQ(Shown(CPoint(20, 20)), 0xFF0000u) << "the square";
    EXPECT_EQ(Shown(CPoint(40, 20)), 0xFFFFFFu);
    // The tick and four typed values together make a single step.
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(GetCommandStack(&Doc())->GetUndo(0)->GetDescription(0), "Layer Effect");

    // Unticked again in a second run: the shadow goes, as a step of its own.
    Effects([](CDialog& d) {
        Check(d, kShadowPage, false);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Shown(CPoint(33, 20)), 0xFFFFFFu);
    EXPECT_EQ(Steps(), 2);

    // The first undo brings the shadow back, as it reverts the unticking. The second reverts the
    // run that made the shadow.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Shown(CPoint(33, 20)), 0x000000u);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Shown(CPoint(33, 20)), 0xFFFFFFu);
    // After both undos the effect is absent altogether, not merely disabled.
    EXPECT_EQ(square->GetLayerEffects().GetEffect(CLayerEffect::DropShadow), nullptr);
}

// Holds each preview worker before its first band until released or aborted, as a long
// composition of a large layer would keep it busy.
struct HeldPreviews {
    // Atomic, as the test sets it on its own thread while the workers poll it on theirs.
    std::atomic<bool> released{false};
    // The highest serial number of a worker that has reached the hook, which tells a test that a
    // composition is really under way.
    std::atomic<int> started{0};
    HeldPreviews()
    {
        // The hook runs on the worker's thread and keeps a pointer to this object, which must
        // therefore stay in place for as long as the hook is set. An aborted worker leaves the
        // loop even when nothing is released, otherwise it could never end.
        CEffectsPreviewThread::SetBandHook([this](CEffectsPreviewThread& worker) {
            // An older worker can get here after a newer one, so the number is only ever raised.
            if (worker.GetSerial() > started) started = worker.GetSerial();
            while (!released && !worker.WasAborted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    // Takes the hook away with the object it points to. The tests declare the object outside
    // Effects, so it outlives the dialog's run.
    ~HeldPreviews() { CEffectsPreviewThread::SetBandHook({}); }
};

// The pixels of a composition of the layer over its effects bounds: the held one, or one
// composed here directly.
std::vector<DWORD> Composition(CLayer& layer, bool held)
{
    // Both ways use the same bounds, so their pixel lists have equal length and order and can be
    // compared as a whole. The bounds take in what the effects draw outside the layer's own shape.
    const CRect bounds = layer.GetEffectsBounds();
    CLayer direct;
    // Keeps the held composition alive while its pixels are read, even if the layer lets go of it.
    std::shared_ptr<const CLayer> found = FindEffectsComposition(layer, bounds);
    const CLayer* from = held ? found.get() : (ComposeLayerEffects(layer, bounds, direct) ? &direct : nullptr);
    std::vector<DWORD> pixels;
    // An empty list means that no composition is held, or that composing directly gave none. Tests
    // use this to see whether a held composition exists.
    if (!from) return pixels;
    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right; ++x) pixels.push_back(from->GetPixelAt(CPoint(x, y)));
    return pixels;
}

// While a worker composes, the dialog takes change after change; each aborts the composition
// under way, and what is finally shown is the composition of the last settings, which OK keeps
// as one step and undo takes away.
TEST_F(LayerEffectsEndToEnd, ChangesWhileAPreviewComposesAbortItAndTheLastSettingsShow)
{
    // In place before the dialog opens, so that even the first worker is held.
    HeldPreviews held;
    std::vector<QRgb> previewed;
    Effects([&](CDialog& d) {
        const CLayerEffectsDialogModel& model = dynamic_cast<CLayerEffectsDlg&>(d).GetModel();
        Check(d, kShadowPage);
        // Waits until the first worker is inside the hook, so that the changes below meet a
        // composition under way and not one still to start.
        ProcessEventsUntil([&] { return held.started == 1; });
        EXPECT_TRUE(model.IsPreviewRunning());
        for (const char* distance : {"2", "4", "7"}) {
            Type(d, 3, distance);
            // Waits only until the change has been handed on to a new composition. Waiting for the
            // preview to finish would never end here, as each worker is held.
            ProcessEventsUntil([&] { return !model.GetPreviewDue(); });
        }
        Type(d, 0, "100"); // opacity
        ProcessEventsUntil([&] { return !model.GetPreviewDue(); });
        // The shadow was ticked long before, but the layer gets its effects only with a finished
        // composition, and none has finished yet.
        EXPECT_EQ(square->GetLayerEffects().GetEffect(CLayerEffect::DropShadow), nullptr)
            << "no held composition has been shown";
        // The tick, three distances and the opacity make five changes. Any serial above 2 already
        // shows that changes made during a held composition start new ones.
        EXPECT_GT(held.started, 2) << "each change started a new composition";
        held.released = true;
        WaitForPreview(d);
        // At least three workers were started, yet one result is counted: that of the last
        // settings.
        EXPECT_EQ(model.GetPreviewCount(), 1) << "aborted compositions are never shown";
        const auto* shadow = static_cast<const CShadowEffect*>(square->GetLayerEffects().GetEffect(CLayerEffect::DropShadow));
        ASSERT_TRUE(shadow && shadow->IsEnabled());
        EXPECT_EQ(d.GetDlgItemText(CLayerEffectsDlg::IDC_FIRST_EDIT + 3), "7");
        // Compares the whole set of effects, so a result composed from an earlier distance such as
        // 2 or 4 would be noticed.
        EXPECT_EQ(square->GetLayerEffects(), model.Edited()) << "the layer has the last settings";
        const std::vector<DWORD> shown = Composition(*square, true);
        // Checked first, since two empty lists would also compare equal below.
        EXPECT_FALSE(shown.empty()) << "the view draws the worker's composition";
        EXPECT_EQ(shown, Composition(*square, false)) << "which is what the layer composes directly";
        // Taken while the dialog is still open, to be compared with the view after OK.
        previewed = SquareColours();
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    // Without this the next check would also pass if neither the preview nor OK showed any shadow.
    EXPECT_NE(previewed, PlainSquare());
    EXPECT_EQ(SquareColours(), previewed) << "OK shows what the preview showed";
    EXPECT_EQ(Composition(*square, true), Composition(*square, false)) << "OK keeps the composition";
    EXPECT_EQ(Steps(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(square->GetLayerEffects().GetEffect(CLayerEffect::DropShadow), nullptr);
    // The composition belongs to the effects it was made from. Kept past the undo, it would go on
    // showing a shadow the layer no longer has.
    EXPECT_TRUE(Composition(*square, true).empty()) << "undo drops the composition";
    EXPECT_EQ(SquareColours(), PlainSquare());
}

// Cancel while a composition is under way ends the dialog at once and puts back exactly the
// effects the layer had.
TEST_F(LayerEffectsEndToEnd, CancelWhileAPreviewComposesPutsTheEffectsBack)
{
    // The first run gives the layer a shadow with OK, so that the cancelled run has something
    // definite to restore rather than an empty set.
    Effects([](CDialog& d) {
        Check(d, kShadowPage);
        Type(d, 3, "6");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    // A copy, because the layer's own effects are what the dialog changes and puts back.
    const CLayerEffects saved = square->GetLayerEffects();
    const std::vector<QRgb> before = SquareColours();
    HeldPreviews held;
    Effects([&](CDialog& d) {
        Check(d, kStrokePage);
        Type(d, 3, "12");
        // Makes sure that Cancel meets a busy worker. Nothing releases it in this test, so only an
        // abort can end it.
        ProcessEventsUntil([&] { return held.started > 0; });
        EXPECT_TRUE(dynamic_cast<CLayerEffectsDlg&>(d).GetModel().IsPreviewRunning());
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(square->GetLayerEffects(), saved);
    EXPECT_EQ(SquareColours(), before);
    // The one step is the first run's; the cancelled run adds none.
    EXPECT_EQ(Steps(), 1);
}

// The control and the field count in opposite directions, so one is 360 degrees less the other: 90
// on the control is 270 in the field, and 45 in the field is 315 on the control.
TEST_F(LayerEffectsEndToEnd, TheAngleControlTurnsTheShadowAndItsField)
{
    Effects([this](CDialog& d) {
        Check(d, kShadowPage);
        Type(d, 0, "100");
        Type(d, 1, "0");
        Type(d, 3, "6");
        Type(d, 4, "0");
        auto& dial = dynamic_cast<OUIPopupAngleCtrl&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_ANGLE));
        ASSERT_TRUE(Shows(d, CLayerEffectsDlg::IDC_ANGLE));
        // Pressed straight above its centre: the control reads 90, the page 270 (downwards).
        const QPoint top(dial.rect().center().x(), 1);
        SendMouse(dial, QEvent::MouseButtonPress, top);
        EXPECT_EQ(d.GetDlgItemText(CLayerEffectsDlg::IDC_FIRST_EDIT + 4), "270");
        WaitForPreview(d);
        // At 270 degrees the shadow is the square moved down by 6, covering y 16 to 35. So (20,
        // 33) turns black, while (33, 20), dark at angle 0, is white again.
        EXPECT_EQ(Shown(CPoint(20, 33)), 0x000000u) << "the preview follows the drag at once";
        EXPECT_EQ(Shown(CPoint(33, 20)), 0xFFFFFFu);
        SendMouse(dial, QEvent::MouseButtonRelease, top);

        // A typed angle turns the control back.
        Type(d, 4, "0");
        // This is the other direction: the field drives the control without a mouse event.
        EXPECT_NEAR(dial.GetAngle(), 0.0, 1e-9);
        Type(d, 4, "45");
        EXPECT_NEAR(dial.GetAngle(), 315.0, 1e-9);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    const auto* shadow = static_cast<const CShadowEffect*>(square->GetLayerEffects().GetEffect(CLayerEffect::DropShadow));
    ASSERT_NE(shadow, nullptr);
    // The field is in degrees and the effect holds radians: 45 degrees is pi / 4.
    EXPECT_NEAR(shadow->GetAngle(), std::numbers::pi / 4, 1e-9);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(LayerEffectsEndToEnd, AGradientStrokeChosenInTheFillTypeListShowsInTheView)
{
    Effects([](CDialog& d) {
        Select(d, kStrokePage);
        EXPECT_FALSE(Shows(d, CLayerEffectsDlg::IDC_GRADIENT)) << "a solid stroke has no gradient";
        EXPECT_TRUE(Shows(d, CLayerEffectsDlg::IDC_COLOUR));
        Check(d, kStrokePage);
        Type(d, 1, "4"); // width
        // A row number is shared by the different kinds of control: row 4 has both a list and an
        // edit, and the page shows the one that suits its setting.
        auto& fill = dynamic_cast<CComboBox&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_FIRST_CHOICE + 4));
        EXPECT_TRUE(Shows(d, CLayerEffectsDlg::IDC_FIRST_CHOICE + 4));
        EXPECT_FALSE(Shows(d, CLayerEffectsDlg::IDC_FIRST_EDIT + 4)) << "the fill type is a list";
        QTest::keyClick(&fill, Qt::Key_Down); // Solid to Linear: black to white across the layer
        EXPECT_EQ(fill.GetCurSel(), 1);
        EXPECT_TRUE(Shows(d, CLayerEffectsDlg::IDC_GRADIENT));
        EXPECT_TRUE(Shows(d, CLayerEffectsDlg::IDC_ANGLE));
        EXPECT_TRUE(Shows(d, CLayerEffectsDlg::IDC_FIRST_CHECK + 6)) << "Reverse";
        EXPECT_FALSE(Shows(d, CLayerEffectsDlg::IDC_COLOUR));
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    const CLayerEffect* stroke = square->GetLayerEffects().GetEffect(CLayerEffect::Stroke);
    ASSERT_NE(stroke, nullptr);
    // Both points lie just outside the square, whose edges are at 10 and 30, within reach of a
    // stroke 4 wide. They sit near opposite ends of the gradient.
    const QRgb left = Shown(CPoint(8, 20)), right = Shown(CPoint(31, 20));
    EXPECT_EQ(qRed(left), qBlue(left)) << "grey from the gradient, not the stroke's colour";
    // The margin of 40 asks for a real run from dark to light, which a stroke of one even grey
    // would not pass.
    EXPECT_LT(qRed(left) + 40, qRed(right)) << "darker towards the gradient's start";
    EXPECT_EQ(Shown(CPoint(20, 20)), 0xFF0000u) << "the square";

    // Reversed by its check box in a second run.
    Effects([](CDialog& d) {
        // No page is selected first: the dialog opens on the enabled effect, here the stroke from
        // the first run.
        auto& reverse = dynamic_cast<CButton&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_FIRST_CHECK + 6));
        EXPECT_EQ(reverse.GetWindowText(), "&Reverse");
        reverse.click();
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_GT(qRed(Shown(CPoint(8, 20))), qRed(Shown(CPoint(31, 20))) + 40) << "lighter at the start";
    // Each run made a step of its own, so two undos lead back to the white beside the plain
    // square.
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Shown(CPoint(8, 20)), 0xFFFFFFu);
}

TEST_F(LayerEffectsEndToEnd, ThePatternSwatchShowsTheStrokesOwnPattern)
{
    Kernel::CMemoryBaseBitmap pattern;
    ASSERT_TRUE(pattern.Create(2, 1, 32, Kernel::ColourOrder::BGR, 0));
    // Each pixel is blue, green, red, alpha. The second has an alpha of 128, so the comparison
    // also shows whether transparency survives the way to the swatch.
    const BYTE pixels[8] = {0, 0, 255, 255, 255, 0, 0, 128}; // red, half-transparent blue
    std::copy(pixels, pixels + 8, pattern.GetRow(0));
    CStrokeEffect stroke;
    stroke.SetEnabled(true);
    stroke.SetFillType(CStrokeFillPlace::Pattern);
    stroke.SetPattern(pattern);
    // Set on the layer directly and not through the dialog, so it leaves no undo step and Steps()
    // is still 0 at the end.
    square->GetLayerEffects().SetEffect(stroke);
    Effects([&pixels](CDialog& d) {
        EXPECT_EQ(List(d).currentRow(), kStrokePage) << "opens on the enabled effect";
        EXPECT_TRUE(Shows(d, CLayerEffectsDlg::IDC_PATTERN));
        const auto& shown = dynamic_cast<CPatternRect&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_PATTERN)).GetBitmap();
        // The size is settled before eight bytes are read from the row, which a smaller bitmap
        // would not have.
        ASSERT_TRUE(shown && shown->Width() == 2 && shown->Height() == 1);
        EXPECT_TRUE(std::equal(pixels, pixels + 8, shown->GetRow(0)));
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Steps(), 0);
}

TEST_F(LayerEffectsEndToEnd, TheBevelsLightCircleSetsItsAngleAndElevationFields)
{
    // Rows are counted per page: the angle is row 5 here but row 4 on the shadow's page.
    constexpr int kBevelPage = 4, kAngleRow = 5, kElevationRow = 6;
    Effects([](CDialog& d) {
        Select(d, kBevelPage);
        ASSERT_TRUE(Shows(d, CLayerEffectsDlg::IDC_POSITION));
        EXPECT_FALSE(Shows(d, CLayerEffectsDlg::IDC_ANGLE)) << "the light's place stands in for the angle control";
        QWidget& circle = *d.GetDlgItem(CLayerEffectsDlg::IDC_POSITION)->GetWidget();
        // Dragged to the rim straight above the centre, then released there.
        const QPointF rim(circle.width() / 2.0, 0);
        SendMouse(circle, QEvent::MouseButtonPress, rim);
        SendMouse(circle, QEvent::MouseButtonRelease, rim);
        EXPECT_EQ(d.GetDlgItemText(CLayerEffectsDlg::IDC_FIRST_EDIT + kAngleRow), "90");
        EXPECT_EQ(d.GetDlgItemText(CLayerEffectsDlg::IDC_FIRST_EDIT + kElevationRow), "2") << "the rim stops at 2 degrees";
        // The page was selected but never ticked, so the tick can only come from moving the light.
        EXPECT_TRUE(List(d).item(kBevelPage)->checkState() == Qt::Checked) << "an edit switches the effect on";
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    const auto* bevel = static_cast<const CBevelEmbossEffect*>(square->GetLayerEffects().GetEffect(CLayerEffect::BevelEmboss));
    ASSERT_NE(bevel, nullptr);
    EXPECT_TRUE(bevel->IsEnabled());
    EXPECT_NEAR(bevel->GetAngle(), std::numbers::pi / 2, 1e-9);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(LayerEffectsEndToEnd, WithAutomaticOnATypedChangeShowsAfterThePauseAndCancelTakesItBack)
{
    // The distance of the shadow the layer shows; -1 without one.
    const auto distance = [this] {
        // Looked up anew on each call, as the layer's effects are replaced while previews come and
        // go. The cast of a null effect stays null and gives the -1.
        const auto* shadow = dynamic_cast<const CShadowEffect*>(square->GetLayerEffects().GetEffect(CLayerEffect::DropShadow));
        return shadow ? shadow->GetDistance() : -1.0;
    };
    double atOnce = -1, afterThePause = -1;
    Effects([&](CDialog& d) {
        auto& automatic = dynamic_cast<CButton&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_AUTOMATIC));
        // The box may already be ticked when the dialog opens, and a click would then switch it
        // off.
        if (automatic.GetCheck() != BST_CHECKED) automatic.click();
        Check(d, kShadowPage);
        // Waits for the shadow with its first distance. Otherwise the value read right after
        // typing would be -1, and the check that the shadow shows would fail.
        ProcessEventsUntil([&] { return distance() >= 0; });
        Type(d, 3, "17"); // distance
        // No events are processed between the typing and this reading, so a pause that ends in the
        // event loop cannot have run out yet.
        atOnce = distance();
        ProcessEventsUntil([&] { return distance() == 17; });
        afterThePause = distance();
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_GE(atOnce, 0) << "the shadow switched on shows";
    EXPECT_NE(atOnce, 17) << "a typed value waits for the pause";
    EXPECT_EQ(afterThePause, 17);
    // With Automatic on the layer really carried the new distance, so Cancel has to remove the
    // effect and not just skip storing it.
    EXPECT_EQ(distance(), -1) << "Cancel takes the shadow back";
    EXPECT_EQ(Steps(), 0);
}

TEST_F(LayerEffectsEndToEnd, TheStrokesAlignmentAndTheInnerGlowsSourceAreChosenByRadioButtons)
{
    constexpr int kInnerGlowPage = 3, kAlignmentRow = 2, kSourceRow = 3;
    const auto radioId = [](int row, int choice) {
        // Each row reserves kRadiosPerRow consecutive ids, whether it uses them or not. Row 2,
        // choice 1 is IDC_FIRST_RADIO + 2 * kRadiosPerRow + 1, so a choice must stay below
        // kRadiosPerRow or it names a button of the next row.
        return UINT(CLayerEffectsDlg::IDC_FIRST_RADIO + row * CLayerEffectsDlg::kRadiosPerRow + choice);
    };
    Effects([&radioId](CDialog& d) {
        const auto radio = [&](int row, int choice) -> CButton& {
            return dynamic_cast<CButton&>(*d.GetDlgItem(radioId(row, choice)));
        };
        Select(d, kStrokePage);
        EXPECT_EQ(radio(kAlignmentRow, 0).GetWindowText(), "Outside");
        EXPECT_EQ(radio(kAlignmentRow, 2).GetWindowText(), "Inside");
        EXPECT_TRUE(Shows(d, radioId(kAlignmentRow, 2)));
        // The page is left straight after this click, so the final check of the alignment also
        // shows that changing pages keeps the choice.
        radio(kAlignmentRow, 2).click();
        Select(d, kInnerGlowPage);
        EXPECT_FALSE(Shows(d, radioId(kAlignmentRow, 0))) << "the stroke's radios belong to its page";
        EXPECT_TRUE(Shows(d, radioId(kSourceRow, 1)));
        EXPECT_FALSE(Shows(d, radioId(kSourceRow, 2))) << "the source has two choices";
        radio(kSourceRow, 1).click();
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    const auto* stroke = static_cast<const CStrokeEffect*>(square->GetLayerEffects().GetEffect(CLayerEffect::Stroke));
    const auto* glow = static_cast<const CInnerGlowEffect*>(square->GetLayerEffects().GetEffect(CLayerEffect::InnerGlow));
    ASSERT_TRUE(stroke && glow);
    EXPECT_TRUE(stroke->IsEnabled() && glow->IsEnabled()) << "a choice switches its effect on";
    // The effects store the index of the chosen button: 2 is Inside for the alignment, 1 the
    // second source of the glow.
    EXPECT_EQ(stroke->GetAlignment(), 2);
    EXPECT_EQ(glow->GetSource(), 1);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(LayerEffectsEndToEnd, TheThreeDimensionalEffectsLightingPageShadesTheSquareAsOneStep)
{
    // Row 7 is the 3D effect itself and row 18 a page below it, so ticks are checked on row 7
    // while the edits are made on row 18.
    constexpr int kLightingPage = 18, kDiffuseRow = 0, kAmbientRow = 4;
    Effects([](CDialog& d) {
        Select(d, kLightingPage);
        EXPECT_EQ(List(d).item(kLightingPage)->text(), "3D Lighting");
        EXPECT_EQ(List(d).item(7)->checkState(), Qt::Unchecked) << "the effect is off";
        const auto& list = dynamic_cast<CLayerEffectsLb&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_LIST));
        // A row keeps its own tick apart from that of the row above it. Switching the effect off
        // greys its pages without losing which of them were on.
        EXPECT_TRUE(list.IsChecked(kLightingPage) && list.IsAncestorUnchecked(kLightingPage)) << "greyed, still checked";
        EXPECT_EQ(list.GetIndent(kLightingPage), 1);
        EXPECT_FALSE(List(d).item(9)->flags() & Qt::ItemIsUserCheckable) << "a function page has no check box";
        auto& add = dynamic_cast<CButton&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_ADD_LIGHT));
        CWnd& remove = *d.GetDlgItem(CLayerEffectsDlg::IDC_DELETE_LIGHT);
        ASSERT_TRUE(Shows(d, CLayerEffectsDlg::IDC_ADD_LIGHT));
        EXPECT_FALSE(remove.GetWidget()->isEnabled()) << "one light is never deleted";
        add.click();
        // The second light makes deleting possible. Both lights are found on the layer after OK.
        EXPECT_TRUE(remove.GetWidget()->isEnabled());
        Type(d, kAmbientRow, "90");
        EXPECT_EQ(List(d).item(7)->checkState(), Qt::Checked) << "an edit on the sub-page turns the effect on";
        EXPECT_FALSE(list.IsAncestorUnchecked(kLightingPage));
        // The diffuse trackbar to its end shows 100 in its edit.
        QWidget& diffuse = *d.GetDlgItem(CLayerEffectsDlg::IDC_FIRST_SLIDER + kDiffuseRow)->GetWidget();
        ASSERT_TRUE(Shows(d, CLayerEffectsDlg::IDC_FIRST_SLIDER + kDiffuseRow));
        // The End key takes the trackbar to its maximum by the way a user's key press goes.
        QTest::keyClick(&diffuse, Qt::Key_End);
        // The edit may follow the trackbar only once events have been processed, hence the wait
        // before the check.
        ProcessEventsUntil([&d] { return d.GetDlgItemText(CLayerEffectsDlg::IDC_FIRST_EDIT + kDiffuseRow) == "100"; });
        EXPECT_EQ(d.GetDlgItemText(CLayerEffectsDlg::IDC_FIRST_EDIT + kDiffuseRow), "100");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    const auto* phong = static_cast<const CPhongBevelLayerEffect*>(square->GetLayerEffects().GetEffect(CLayerEffect::PhongBevel));
    ASSERT_NE(phong, nullptr);
    EXPECT_TRUE(phong->IsEnabled());
    EXPECT_EQ(phong->lights.size(), 2u);
    // The page works in percent and the effect in fractions: 90 typed gives 0.9, and the
    // trackbar's 100 gives 1.0.
    EXPECT_DOUBLE_EQ(phong->ambient, 0.9);
    EXPECT_DOUBLE_EQ(phong->diffuse, 1.0);
    EXPECT_NE(SquareColours(), PlainSquare()) << "the view shows the shading";
    EXPECT_EQ(Steps(), 1);
    // One undo takes back the added light, the ambient and the diffuse value together, as they
    // were one step.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(SquareColours(), PlainSquare());
}

TEST_F(LayerEffectsEndToEnd, AFunctionParameterTypedOnTheAdvancedPageReachesTheLayerAfterItsPause)
{
    constexpr int kTopPage = 7, kBumpAdvancedPage = 10, kWavelengthRow = 0;
    // Reads through the layer each time, so it sees the effect now in place. It gives -1 while
    // there is none, which no wavelength checked here equals.
    const auto wavelength = [this] { return Phong() ? Phong()->surface.function.wavelength : -1.0; };
    double atOnce = 0;
    Effects([&](CDialog& d) {
        auto& automatic = dynamic_cast<CButton&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_AUTOMATIC));
        if (automatic.GetCheck() != BST_CHECKED) automatic.click();
        Check(d, kTopPage); // the effect reaches the layer once its preview is composed
        WaitForPreview(d);
        // The effect must be on the layer with a wavelength before the typing, otherwise the
        // reading right after it would say nothing about the pause.
        ASSERT_GT(wavelength(), 0);
        Select(d, kBumpAdvancedPage);
        EXPECT_EQ(List(d).item(kBumpAdvancedPage)->text(), "Advanced");
        Type(d, kWavelengthRow, "40");
        // Read before any events are processed, so this is still the wavelength from before the
        // typing.
        atOnce = wavelength();
        ProcessEventsUntil([&] { return wavelength() == 40; });
        EXPECT_EQ(List(d).item(8)->checkState(), Qt::Checked) << "the 3D Bump Map above it is on";
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_NE(atOnce, 40) << "the texture waits for the pause";
    EXPECT_EQ(wavelength(), 40);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(LayerEffectsEndToEnd, TheBumpMapsContourIsDrawnInItsCurveEditorAndReachesTheLayerAsOneStep)
{
    constexpr int kZDepthRow = 0, kLinearRow = 2;
    Effects([](CDialog& d) {
        Select(d, kBump3DPage);
        CSplineWnd* curve = nullptr; // a window class without its own meta-object: found by its C++ type
        for (QWidget* child : d.GetWidget()->findChildren<QWidget*>())
            if (!curve) curve = dynamic_cast<CSplineWnd*>(child);
        ASSERT_TRUE(curve && curve->isVisibleTo(d.GetWidget()));
        // A press on the straight curve's middle adds a knot there; dragged up, it lifts it.
        const QPointF middle(curve->width() / 2.0, curve->height() / 2.0);
        // Widget coordinates grow downwards, so subtracting a quarter of the height in the move
        // below raises the knot's output. With the two ends the curve now has the three knots
        // counted after OK.
        SendMouse(*curve, QEvent::MouseButtonPress, middle);
        SendMouse(*curve, QEvent::MouseMove, middle - QPointF(0, curve->height() / 4.0));
        SendMouse(*curve, QEvent::MouseButtonRelease, middle - QPointF(0, curve->height() / 4.0));
        EXPECT_EQ(List(d).item(kBump3DPage)->checkState(), Qt::Checked) << "the edit turns the map on";
        // The page's trackbars and check boxes leave the knot selected.
        QWidget& zDepth = *d.GetDlgItem(CLayerEffectsDlg::IDC_FIRST_SLIDER + kZDepthRow)->GetWidget();
        // Left and Right cancel each other, as do the two clicks on the linear box below. They use
        // the controls while leaving the settings as they were, which the checks of zDepth and
        // m_linear confirm.
        QTest::keyClick(&zDepth, Qt::Key_Left);
        QTest::keyClick(&zDepth, Qt::Key_Right);
        auto& linear = dynamic_cast<CButton&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_FIRST_CHECK + kLinearRow));
        linear.click();
        linear.click();
        // The selected knot's place, in percent, moved by its edits.
        EXPECT_TRUE(Shows(d, CLayerEffectsDlg::IDC_KNOT_INPUT)); // not ASSERT: the dialog must still close
        // The knot was pressed at the middle and dragged straight up, so its input is still 50.
        // That the field shows it also means the knot is still selected after the other controls
        // were used.
        EXPECT_EQ(d.GetDlgItemText(CLayerEffectsDlg::IDC_KNOT_INPUT), "50");
        d.GetDlgItem(CLayerEffectsDlg::IDC_KNOT_INPUT)->SetWindowText("40");
        // Out of range on purpose. The output is held at 100, so the knot ends at input 0.4 and
        // output 1.0, which is the point evaluated on the layer's curve below.
        d.GetDlgItem(CLayerEffectsDlg::IDC_KNOT_OUTPUT)->SetWindowText("120");
        EXPECT_EQ(d.GetDlgItemText(CLayerEffectsDlg::IDC_KNOT_OUTPUT), "100") << "kept in 0..100";
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_NE(Phong(), nullptr);
    EXPECT_TRUE(Phong()->bump3DEnabled);
    EXPECT_DOUBLE_EQ(Phong()->zDepth, 1.0);
    const auto* contour = dynamic_cast<const Kernel::CGradientSpline*>(Phong()->surface.GetGradient());
    ASSERT_NE(contour, nullptr);
    EXPECT_FALSE(contour->GetSpline().m_linear);
    EXPECT_EQ(contour->GetSpline().GetKnots().size(), 3u);
    EXPECT_NEAR(contour->GetSpline().Evaluate(0.4), 1.0, 1e-9) << "the knot moved to its typed place";
    EXPECT_NE(SquareColours(), PlainSquare()) << "the effect with its contour shades the square";
    EXPECT_EQ(Steps(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(SquareColours(), PlainSquare());
}

TEST_F(LayerEffectsEndToEnd, AContourClickedInTheGalleryShapesTheSurfaceAsOneStep)
{
    // Positions in the gallery, which are also the positions in ContourPresets(), as the last
    // comparison uses the same number for both.
    constexpr int kCone = 2, kInverted = 1;
    Effects([&](CDialog& d) {
        Select(d, kBump3DPage);
        auto* gallery = FindChild<CColourGalleryWnd>(d);
        auto* curve = FindChild<CSplineWnd>(d);
        ASSERT_TRUE(gallery && curve && gallery->isVisibleTo(d.GetWidget()));
        EXPECT_EQ(d.GetDlgItemText(CLayerEffectsDlg::IDC_CONTOUR_LABEL), "Contour");
        EXPECT_FALSE(Shows(d, CLayerEffectsDlg::IDC_CONTOUR_CHANNEL)) << "one curve: no channel to choose";
        EXPECT_EQ(gallery->GetSelectedIndex(), 0) << "the straight contour is the first entry";
        // Each entry is drawn as its ramp: the inverted one white to black, the cone dark at both ends.
        const QImage drawn = gallery->grab().toImage();
        // Samples a pixel on the entry's middle line, so only x has to be chosen to read the ramp
        // from left to right.
        const auto grey = [&](int entry, int x) { return qGray(drawn.pixel(x, gallery->GetItemRect(entry).CenterPoint().y)); };
        // The fourth pixel from the right end, as 3 is the fourth from the left. Both stay clear
        // of the entry's very edge while the ramp is still near its end value.
        const int right = gallery->GetItemRect(kCone).right - 4;
        EXPECT_GT(grey(kInverted, 3), 240);
        EXPECT_LT(grey(kInverted, right), 15);
        EXPECT_LT(grey(kCone, 3), 15);
        EXPECT_GT(grey(kCone, gallery->GetItemRect(kCone).CenterPoint().x), 240);
        EXPECT_LT(grey(kCone, right), 15);

        SendMouse(*gallery, QEvent::MouseButtonPress, QPointF(gallery->GetItemRect(kCone).CenterPoint().x, gallery->GetItemRect(kCone).CenterPoint().y));
        EXPECT_EQ(gallery->GetSelectedIndex(), kCone);
        // Three nodes are the two ends and the peak; the straight contour needs only its ends.
        EXPECT_EQ(curve->Editor().Curves().front().nodes.size(), 3u) << "the editor shows the picked curve";
        EXPECT_EQ(List(d).item(kBump3DPage)->checkState(), Qt::Checked) << "picking a contour turns the map on";
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_NE(Phong(), nullptr);
    EXPECT_TRUE(Phong()->bump3DEnabled);
    const auto* contour = dynamic_cast<const Kernel::CGradientSpline*>(Phong()->surface.GetGradient());
    ASSERT_NE(contour, nullptr);
    // Compares the complete curve with the preset, so a contour with the right number of knots in
    // other places would fail.
    EXPECT_TRUE(contour->GetSpline() == ContourPresets()[kCone]);
    EXPECT_NE(SquareColours(), PlainSquare()) << "the surface shaped by the cone shades the square";
    EXPECT_EQ(Steps(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(SquareColours(), PlainSquare());
}

TEST_F(LayerEffectsEndToEnd, AContourInColoursShowsThreeCurvesTheirChannelAndTheColourGallery)
{
    // A surface contour of three curves, as a style or a document brings it.
    CPhongBevelLayerEffect phong;
    phong.SetEnabled(true);
    phong.bump3DEnabled = true;
    Kernel::CGradientSpline colours;
    // The channel count decides what the page offers: three curves bring the channel list and the
    // colour gallery, one curve the plain contour gallery.
    colours.SetChannelCount(3);
    phong.surface.SetGradient(&colours);
    square->GetLayerEffects().SetEffect(phong);
    // kInverted and kWarm are gallery entries, while kGreen is a place in the channel list; that
    // two of them are equal has no meaning.
    constexpr int kInverted = 1, kWarm = 2, kGreen = 2;
    Effects([&](CDialog& d) {
        Select(d, kBump3DPage);
        auto* gallery = FindChild<CColourGalleryWnd>(d);
        auto* curve = FindChild<CSplineWnd>(d);
        ASSERT_TRUE(gallery && curve);
        EXPECT_EQ(d.GetDlgItemText(CLayerEffectsDlg::IDC_CONTOUR_LABEL), "Colours");
        EXPECT_TRUE(Shows(d, CLayerEffectsDlg::IDC_CONTOUR_CHANNEL));
        ASSERT_EQ(curve->Editor().Curves().size(), 3u);
        EXPECT_FALSE(gallery->m_grey);
        EXPECT_EQ(gallery->GetSelectedIndex(), 0);
        // Picked before a channel is chosen, and the entry replaces all three curves, as the
        // comparison after OK shows.
        SendMouse(*gallery, QEvent::MouseButtonPress, QPointF(gallery->GetItemRect(kInverted).CenterPoint().x, gallery->GetItemRect(kInverted).CenterPoint().y));
        // Only the chosen channel's curve takes the editor's clicks.
        auto& channel = dynamic_cast<CComboBox&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_CONTOUR_CHANNEL));
        QTest::keyClick(&channel, Qt::Key_Down);
        QTest::keyClick(&channel, Qt::Key_Down);
        // Two steps down from the first entry. The list is one ahead of the curves: its entry 2
        // makes curves[1] the active one.
        EXPECT_EQ(channel.GetCurSel(), kGreen);
        const auto& curves = curve->Editor().Curves();
        EXPECT_FALSE(curves[0].active);
        EXPECT_TRUE(curves[1].active);
        EXPECT_FALSE(curves[2].active);
        // The warm entry's ramp: red raised above green, blue lowered below it.
        const QImage drawn = gallery->grab().toImage();
        // Taken at the middle of the ramp, where raised and lowered curves are well apart; near
        // the ends they would come closer together.
        const QRgb middle = drawn.pixel(gallery->GetItemRect(kWarm).CenterPoint().x, gallery->GetItemRect(kWarm).CenterPoint().y);
        EXPECT_GT(qRed(middle), qGreen(middle) + 40) << std::hex << middle;
        EXPECT_GT(qGreen(middle), qBlue(middle) + 40) << std::hex << middle;
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    const auto* contour = dynamic_cast<const Kernel::CGradientSpline*>(Phong()->surface.GetGradient());
    ASSERT_NE(contour, nullptr);
    ASSERT_EQ(contour->GetChannelCount(), 3);
    // Holds the curves of all entries in one row, three for each entry. Entry 1 has its channels
    // 0, 1 and 2 at 3, 4 and 5.
    const auto inverted = ColourContourPresets();
    for (int channel = 0; channel < 3; ++channel) EXPECT_TRUE(contour->GetSpline(channel) == inverted[size_t(3 * kInverted + channel)]) << channel;
    EXPECT_EQ(Steps(), 1);
}

TEST_F(LayerEffectsEndToEnd, TheReflectionMapOffersThePaintingOnlyBlendModesThePatternMapDoesNot)
{
    constexpr int kPattern2DPage = 15, kReflectionPage = 16;
    Effects([this](CDialog& d) {
        // Fetched once, before a page is selected: both pages use the same list, which is filled
        // anew for the page shown.
        const auto& modes = dynamic_cast<CComboBox&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_BLEND_MODE));
        Select(d, kReflectionPage);
        // The default options stand for the full offer. The pattern map's list is checked against
        // the modes for the document's colour mode without those meant for painting.
        EXPECT_EQ(modes.GetCount(), int(OfferedBlendModes({}).size()));
        Select(d, kPattern2DPage);
        EXPECT_EQ(modes.GetCount(),
                  int(OfferedBlendModes({.colourMode = Doc().GetColourMode(), .showPaintModes = false}).size()));
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
}

TEST_F(LayerEffectsEndToEnd, TheSeedsUpDownStepsItOnTheAdvancedPage)
{
    constexpr int kBumpAdvancedPage = 10, kWavelengthRow = 0, kSeedRow = 2;
    // Kept outside the steps because the layer is compared with it after the dialog has closed.
    int seed = -1;
    Effects([&seed](CDialog& d) {
        Select(d, kBumpAdvancedPage);
        EXPECT_FALSE(Shows(d, CLayerEffectsDlg::IDC_FIRST_SPIN + kWavelengthRow)) << "the wavelength has a trackbar";
        EXPECT_TRUE(Shows(d, CLayerEffectsDlg::IDC_FIRST_SPIN + kSeedRow));
        auto& upDown = dynamic_cast<CSpinButtonCtrl&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_FIRST_SPIN + kSeedRow));
        // The starting seed is read from the page and not assumed, so the test holds for any
        // default.
        seed = std::atoi(d.GetDlgItemText(CLayerEffectsDlg::IDC_FIRST_EDIT + kSeedRow).c_str());
        // Two steps up and one down add 1 in all: a seed of 5 would go 6, 7, 6. Both directions
        // are thus used and the result still differs from the start.
        upDown.StepArrow(true);
        upDown.StepArrow(true);
        upDown.StepArrow(false);
        EXPECT_EQ(d.GetDlgItemText(CLayerEffectsDlg::IDC_FIRST_EDIT + kSeedRow), std::to_string(seed + 1));
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_NE(Phong(), nullptr);
    EXPECT_EQ(Phong()->surface.function.seed, seed + 1);
    // The map was never ticked here. Stepping the seed on its sub-page switched it on, just as
    // typing there does.
    EXPECT_TRUE(Phong()->bump3DEnabled);
    EXPECT_EQ(Steps(), 1);
}
