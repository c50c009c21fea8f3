// The Image, Adjust and Effects menus in the running program, offscreen: an effect chosen
// from the menu opens the filter dialog, its panel's controls (a slider, a pattern swatch)
// preview, and OK there changes the picture as one undo step. Calculations previews through
// a temporary layer and blends the chosen channel into the selected part as one step.
#include "src/app/shell/tests/PicturePixels.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/edit/effect/EffectFilterHooks.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/commands/image/duplicate/DuplicateImageCmd.h"
#include "src/commands/image/transform/TransformDialogHooks.h"
#include "src/document/calculations/CalculationsAdjustmentLayer.h"
#include "src/filterdialogs/calculations/CalculationsDialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/corvane/engine/Session.h"
#include "platform/ui/core/CmdUI.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/common/CommonFilterDialog.h"
#include "src/filterdialogs/common/CommonPreviewDialog.h"
#include "src/filterdialogs/panels/TablePanel.h"
#include "src/dialogs/galleries/PatternDlg.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/region/Region.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathObject.h"
#include "src/document/vector/tests/PathItems.h"
#include "src/view/childframe/DocumentWindows.h"

#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace {

// The filter's result on a copy of the picture, as Apply gives it.
Kernel::CPtr<LockedBitmap> AppliedTo(const CFilterParams& params, LockedBitmap& picture)
{
    // The output starts as a copy, so pixels the filter leaves alone keep the picture's values,
    // and the input stays untouched for further comparisons.
    const Kernel::CPtr<LockedBitmap> result = picture.Clone();
    FilterParamBlock block;
    block.input = &picture;
    block.output = result.get();
    // Both rectangles cover the whole picture, so a single Apply call renders it all.
    block.renderRect = block.rectNow = CRect(0, 0, picture.Width(), picture.Height());
    EXPECT_EQ(params.CreateFilter()->Apply(block), CEffectFilter::kDone);
    return result;
}

// Runs each test on a fresh one-colour picture and keeps the three dialog hooks, which are shared
// by the whole program, from leaking between tests.
struct ImageMenuEndToEnd : RunningProgram {
    void SetUp() override
    {
        // The sides differ by one pixel so that a quarter turn shows in the size. GetPixelAt
        // answers this colour as 0xFF2828C8: alpha, blue 40, green 40, then red 200 in the low
        // byte.
        Start(QSize(101, 100), qRgb(200, 40, 40));
        // Saved before the test body can replace any of them.
        installedTransformDialogs = GetTransformDialogHooks();
        installedDuplicateDialog = CDuplicateImageCmd::OptionsDialog();
        installedEffectDialogs = GetEffectFilterHooks();
    }
    void TearDown() override
    {
        // The tests' replacements capture local variables by reference, and those are gone by now.
        // They must be out of the hooks before the base class shuts the program down.
        GetEffectFilterHooks() = installedEffectDialogs;
        GetTransformDialogHooks() = installedTransformDialogs;
        CDuplicateImageCmd::OptionsDialog() = installedDuplicateDialog;
        RunningProgram::TearDown();
    }
    // The program's dialogs, put back after each test.
    TransformDialogHooks installedTransformDialogs;
    EffectFilterHooks installedEffectDialogs;
    std::function<bool(CTavrinDoc&, std::string&, bool&)> installedDuplicateDialog;
};

} // namespace

TEST_F(ImageMenuEndToEnd, SolarizeFromTheEffectsMenuAppliesOnOkAsOneUndoStep)
{
    int shown = 0;
    // The real filter dialog, answered with OK as soon as its loop runs.
    GetEffectFilterHooks().filterDialog = [this, &shown](CTavrinDoc& document, const CFilterParams& params) {
        CFilterDialogOutcome outcome = RunCommonFilterDialog(document, params, app.m_pMainWnd->GetWidget(), nullptr,
                                                             [&shown](CCommonFilterDialog& dialog) {
                                                                 // Counted so that the test can tell a result
                                                                 // confirmed in the dialog from one applied without
                                                                 // showing it.
                                                                 ++shown;
                                                                 dialog.accept();
                                                             });
        // The outcome is repacked into the type the hook returns. The parameters are moved, so
        // outcome.params must not be read after this.
        return EffectEditorOutcome{outcome.accepted, std::move(outcome.params), outcome.result};
    };
    CTavrinDoc* doc = Active();
    CLayer* layer = doc->GetActiveLayer();
    ASSERT_TRUE(layer);
    Command(ID_IMAGE_OTHER_SOLARIZE);
    EXPECT_EQ(shown, 1);
    // Solarize inverts the channels above its threshold: red 200 becomes 55.
    EXPECT_EQ(layer->GetPixelAt(CPoint(4, 3)), 0xFF282837u);
    // Exactly one step means that the preview behind the dialog left none of its own.
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(layer->GetPixelAt(CPoint(4, 3)), 0xFF2828C8u);
}

TEST_F(ImageMenuEndToEnd, TwirlFromTheEffectsMenuSetInItsPanelPreviewsAndOkGivesTheAppliedPixelsAsOneUndoStep)
{
    CTavrinDoc* doc = Active();
    // This is the bitmap the layer holds before the command. It is good for watching the preview,
    // but the checks after the command fetch the layer's bitmap again.
    LockedBitmap* bitmap = doc->GetActiveLayer()->GetBitmap();
    // Something to turn.
    PaintRamps(*bitmap);
    // The preview draws into the layer's own bitmap, so the comparison needs a separate copy taken
    // before the dialog opens.
    const Kernel::CPtr<LockedBitmap> before = bitmap->Clone();
    bool previewed = false;
    int angleChosen = 0;
    GetEffectFilterHooks().filterDialog = [&](CTavrinDoc& document, const CFilterParams& params) {
        CFilterDialogOutcome outcome = RunCommonFilterDialog(
            document, params, app.m_pMainWnd->GetWidget(), nullptr, [&](CCommonFilterDialog& dialog) {
                auto* panel = dynamic_cast<CTablePanel*>(dialog.GetFilterPanel());
                ASSERT_TRUE(panel && panel->isVisible());
                CSliderEdit& pair = panel->GetPair(0);
                // Two angles in turn, so that the second must replace the first in both the
                // parameters and the preview; 90 is what has to remain.
                for (const int angle : {30, 90}) {
                    // The slider counts in positions, not degrees, so the angle goes through the
                    // pair's mapping first.
                    pair.GetSlider().SetPos(pair.GetMapping().ValueToPosition(angle));
                    // Tells the panel of the move as a dragged thumb would, with the position in
                    // the high word and the control in LPARAM. The pointer is converted to
                    // CSliderCtrl* beforehand because an address passed as an integer can no
                    // longer be adjusted to a base class.
                    panel->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, WORD(pair.GetSlider().GetPos())),
                                       LPARAM(static_cast<CSliderCtrl*>(&pair.GetSlider())));
                    // The filter runs on workers. Without this wait the next angle or the
                    // comparison below could come before the preview is drawn.
                    ProcessEventsUntil([&] { return dialog.GetSession().GetWorkerCount() == 0; });
                }
                previewed = !SamePixels(*bitmap, *before);
                // The cast is unchecked: it relies on the twirl command handing the dialog twirl
                // parameters.
                angleChosen = static_cast<const CTwirlParams&>(dialog.GetParams()).m_angle;
                dialog.accept();
            });
        return EffectEditorOutcome{outcome.accepted, std::move(outcome.params), outcome.result};
    };
    Command(ID_IMAGE_DISTORT_TWIRL);
    EXPECT_TRUE(previewed) << "the preview is drawn into the view's picture";
    EXPECT_EQ(angleChosen, 90);

    // The expected picture is computed apart from the dialog. Only the angle is set, so the
    // comparison also requires the dialog to have kept the constructor's values for the other
    // fields.
    CTwirlParams twirl;
    twirl.m_angle = 90;
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *AppliedTo(twirl, *before)));
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}

TEST_F(ImageMenuEndToEnd, TextureAndDisplaceTakeThePatternPickedInTheirSwatchAndOkAppliesItAsOneUndoStep)
{
    // The layer's bitmap, which undo may replace.
    const auto picture = [this] { return Active()->GetActiveLayer()->GetBitmap(); };
    PaintRamps(*picture());
    // Columns of changing red and green: relief across the rows, and shifts both ways.
    Kernel::CPtr<LockedBitmap> pattern = new LockedLTB;
    ASSERT_TRUE(pattern->CreateBitmap(8, 8, 32, 1, 0, true, 0xFF000000));
    // Each pixel is four bytes: blue, green, red, alpha. Starting at byte 1 and writing two sets
    // green and red alike and leaves the other two. The value x * 36 runs from 0 to 252 over the
    // eight columns, so it fits a byte.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) std::memset(pattern->GetRow(y) + x * 4 + 1, x * 36, 2);
    struct Case {
        UINT command;
        // The name under which the filter's parameters hold their pattern, used below both to read
        // it and to clear it.
        const char* field;
    };
    // Both filters run on the same document. Each round ends with an undo, so the next one starts
    // from the same pixels and again expects an undo size of 1.
    for (const Case& c : {Case{ID_TEXTURE_FILTER, "TextureMap"}, Case{ID_DISPLACE_FILTER, "DisplacementMap"}}) {
        const Kernel::CPtr<LockedBitmap> before = picture()->Clone();
        // Filled inside the dialog's callback, because the dialog and its parameters are not
        // available once the command has returned.
        std::unique_ptr<CFilterParams> chosen;
        bool previewed = false;
        GetEffectFilterHooks().filterDialog = [&](CTavrinDoc& document, const CFilterParams& params) {
            CFilterDialogOutcome outcome = RunCommonFilterDialog(
                document, params, app.m_pMainWnd->GetWidget(), nullptr, [&](CCommonFilterDialog& dialog) {
                    auto* panel = dynamic_cast<CTablePanel*>(dialog.GetFilterPanel());
                    ASSERT_TRUE(panel && panel->GetPatternSwatch());
                    // The swatch opens the pattern chooser, where the pattern is picked and kept.
                    CDialog::SetRunHook([&](CDialog& opened) {
                        // A reference cast throws if some other dialog opens, so a wrong dialog
                        // cannot pass unnoticed.
                        auto& chooser = dynamic_cast<CPatternDlg&>(opened);
                        chooser.SetPattern(pattern);
                        chooser.SendMessage(WM_COMMAND, IDOK, 0);
                    });
                    // The chooser has to open and be answered within this click, since the hook is
                    // removed right after it.
                    QTest::mouseClick(panel->GetPatternSwatch(), Qt::LeftButton, {}, QPoint(4, 4));
                    CDialog::SetRunHook({});
                    // An idle worker count alone is not enough: it is also zero while a preview is
                    // still pending and has not started. The changed pixels show that the result
                    // has reached the picture.
                    ProcessEventsUntil([&] {
                        return !panel->IsPreviewPending() && dialog.GetSession().GetWorkerCount() == 0 &&
                               !SamePixels(*picture(), *before);
                    });
                    previewed = !SamePixels(*picture(), *before);
                    chosen = dialog.GetParams().Clone();
                    dialog.accept();
                });
            return EffectEditorOutcome{outcome.accepted, std::move(outcome.params), outcome.result};
        };
        Command(c.command);
        ASSERT_TRUE(chosen) << c.field;
        // Compares addresses: the parameters must refer to the very pattern that was picked, not
        // to an equal one.
        EXPECT_EQ(chosen->GetMapField(c.field).get(), pattern.get()) << c.field;
        EXPECT_TRUE(previewed) << c.field;
        const Kernel::CPtr<LockedBitmap> expected = AppliedTo(*chosen, *before);
        EXPECT_TRUE(SamePixels(*picture(), *expected)) << c.field;
        // Clears the pattern and filters again. This must come after the expected picture is
        // computed, because it changes the same parameters; an equal result would mean that the
        // pattern had no effect.
        chosen->SetMapField(c.field, nullptr);
        EXPECT_FALSE(SamePixels(*AppliedTo(*chosen, *before), *expected)) << "the pattern made the difference";
        EXPECT_EQ(GetCommandStack(Active())->UndoSize(), 1) << c.field;
        Command(ID_EDIT_UNDO);
        EXPECT_TRUE(SamePixels(*picture(), *before)) << c.field;
    }
}

TEST_F(ImageMenuEndToEnd, RotateImageClockwiseTurnsTheCanvasAndUndoTurnsItBack)
{
    CTavrinDoc* doc = Active();
    CLayer* layer = doc->GetActiveLayer();
    // Written straight into the bitmap rather than by a command, so it adds no undo step and the
    // mark is still there after the undo below.
    layer->GetBitmap()->GetRow(0)[2] = 0x10; // the top-left pixel's red
    ASSERT_TRUE(Enabled(ID_ROTATE_IMAGE_90_CW));
    Command(ID_ROTATE_IMAGE_90_CW);
    // The sides swap, from 101 by 100 to 100 by 101. A pixel at (x, y) moves to (99 - y, x), so
    // the marked (0, 0) lands at (99, 0).
    EXPECT_EQ(doc->GetSize(), CSize(100, 101));
    // A quarter turn clockwise brings the top-left corner to the top-right.
    EXPECT_EQ(layer->GetPixelAt(CPoint(99, 0)), 0xFF282810u);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetSize(), CSize(101, 100));
    EXPECT_EQ(layer->GetPixelAt(CPoint(0, 0)), 0xFF282810u);
}

TEST_F(ImageMenuEndToEnd, WhileAnAnimationPlaysTheGeometryEntriesAreDisabledAndTheColourModesNot)
{
    // Both replacements decline at once. The test only asks which entries are enabled and runs
    // none of them.
    GetTransformDialogHooks().imageSize = [](CImageSizeCmd&) { return false; };
    CDuplicateImageCmd::OptionsDialog() = [](CTavrinDoc&, std::string&, bool&) { return false; };
    auto selection = std::make_unique<CRegion>(8);
    selection->Create(CRect(1, 1, 5, 5), 255, 8);
    Active()->SetSelectionRegion(std::move(selection));
    // The same four entries are asked before and during the animation, so their being disabled can
    // only come from the playing state.
    const UINT geometry[] = {ID_IMAGE_RESIZE, ID_IMAGE_CROP, ID_ROTATE_IMAGE_90_CW, ID_IMAGE_FLIPIMAGEHORZ};
    for (const UINT id : geometry) EXPECT_TRUE(Enabled(id)) << id;
    Active()->SetAnimationPlaying(true);
    for (const UINT id : geometry) EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_COLOUR_MODE_GREYSCALE_16BPC));
    EXPECT_TRUE(Enabled(ID_DUPLICATE_IMAGE));
    // Asked through a CCmdUI of its own because the check mark matters as well: the current mode
    // must stay ticked while the animation plays.
    CCmdUI rgb(ID_COLOUR_MODE_RGB_8BPC);
    rgb.DoUpdate(app.m_pMainWnd, true);
    EXPECT_TRUE(rgb.IsEnabled());
    EXPECT_EQ(rgb.GetCheck(), 1);
    Active()->SetAnimationPlaying(false);
}

namespace {
// A photo-workspace session that says OK with Solarize as its only filter.
class SolarizeSession : public OndixCorvane::Session {
public:
    // The picture, mask and defaults handed over are ignored, since the session's answer does not
    // depend on them.
    void SetDefaultParams(const CFilterParams&) override {}
    void AddImage(Kernel::CPtr<LockedBitmap>, const CFilterParams*) override {}
    void SetMask(const LockedBitmap&) override {}
    bool Do() override { return true; }
    // No crop, so only the filter acts on the picture.
    std::optional<OndixCorvane::SessionCrop> GetCrop() const override { return std::nullopt; }
    // Each call gives the caller a new object with the default settings, which is why the gallery
    // test expects the same 200 to 55 change in red as the Solarize test.
    std::unique_ptr<CFilterParams> GetFilterParams() const override { return std::make_unique<CSolarizeParams>(); }
};
} // namespace

TEST_F(ImageMenuEndToEnd, FilterGalleryFromTheEffectsMenuAppliesTheSessionsFiltersAsOneUndoStep)
{
    // The program's own maker is put back for the tests after this one.
    const OndixCorvane::SessionFactory installed = std::exchange(OndixCorvane::SessionMaker(), [] {
        return std::make_unique<SolarizeSession>();
    });
    CTavrinDoc* doc = Active();
    CLayer* layer = doc->GetActiveLayer();
    ASSERT_TRUE(Enabled(ID_FILTER_GALLERY));
    Command(ID_FILTER_GALLERY);
    // Put back here because the fixture's TearDown restores only the three hooks it saved, and
    // this factory is not among them.
    OndixCorvane::SessionMaker() = installed;
    EXPECT_EQ(layer->GetPixelAt(CPoint(4, 3)), 0xFF282837u);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(layer->GetPixelAt(CPoint(4, 3)), 0xFF2828C8u);
}

TEST_F(ImageMenuEndToEnd, TheFilterPreviewPansByDraggingAndZoomsByItsButtonsTheWheelAndAltClicks)
{
    // Collected while the dialog is open and checked after the command, when the preview no longer
    // exists.
    QPoint start, panned;
    std::vector<int> zooms;
    QRgb corner = 0, middle = 0;
    GetEffectFilterHooks().filterDialog = [&](CTavrinDoc& document, const CFilterParams& params) {
        CFilterDialogOutcome outcome = RunCommonFilterDialog(
            document, params, app.m_pMainWnd->GetWidget(), nullptr, [&](CCommonFilterDialog& dialog) {
                // The button toggles, so it is clicked only when the pane is closed; a click on an
                // open pane would hide it.
                if (!dialog.GetPaneButton()->isChecked()) dialog.GetPaneButton()->click();
                CCommonPreviewDialog& pane = *dialog.GetPreviewPane();
                CToolPreviewWnd& preview = *pane.GetPreviewWnd();
                const QPoint mid(preview.width() / 2, preview.height() / 2);
                start = preview.GetCentre();
                const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys = {}) {
                    // Qt reports the buttons still down after the event, so a release must name
                    // none.
                    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
                    QMouseEvent event(type, QPointF(at), preview.mapToGlobal(QPointF(at)), button, held, keys);
                    QCoreApplication::sendEvent(&preview, &event);
                };
                send(QEvent::MouseButtonPress, mid, Qt::LeftButton);
                // Two moves on purpose: a pan that added up each distance from the press would end
                // at (16, 14) instead of (10, 10). The centre moves against the drag, hence start
                // - QPoint(10, 10) below.
                send(QEvent::MouseMove, mid + QPoint(6, 4), Qt::LeftButton);
                send(QEvent::MouseMove, mid + QPoint(10, 10), Qt::LeftButton);
                send(QEvent::MouseButtonRelease, mid + QPoint(10, 10), Qt::LeftButton);
                panned = preview.GetCentre();

                pane.GetZoomInButton()->click();
                // Scaling 100 by the zoom reads it as a percentage, so 200 stands for double size.
                zooms.push_back(preview.ScaleByZoom(100));
                const auto wheel = [&](int delta) {
                    QWheelEvent event(QPointF(mid), preview.mapToGlobal(QPointF(mid)), {}, {0, delta}, Qt::NoButton,
                                      Qt::NoModifier, Qt::NoScrollPhase, false);
                    QCoreApplication::sendEvent(&preview, &event);
                    zooms.push_back(preview.ScaleByZoom(100));
                };
                // 120 is one notch of an ordinary mouse wheel; the sign gives the direction.
                wheel(120);
                wheel(-120);
                // Press and release at the same point make a click. With Alt held, the left button
                // zooms in and the right button zooms out.
                send(QEvent::MouseButtonPress, mid, Qt::LeftButton, Qt::AltModifier);
                send(QEvent::MouseButtonRelease, mid, Qt::LeftButton, Qt::AltModifier);
                zooms.push_back(preview.ScaleByZoom(100));
                // Five clicks take the zoom from 300 down to 50. The 101 by 100 picture is then
                // about 50 pixels each way, which leaves the window's corner bare.
                for (int i = 0; i < 5; ++i) {
                    send(QEvent::MouseButtonPress, mid, Qt::RightButton, Qt::AltModifier);
                    send(QEvent::MouseButtonRelease, mid, Qt::RightButton, Qt::AltModifier);
                }
                zooms.push_back(preview.ScaleByZoom(100));
                ProcessEventsUntil([&] { return dialog.GetSession().GetWorkerCount() == 0; });
                const QImage shown = preview.grab().toImage();
                // QImage::pixel carries alpha in the top byte; the mask leaves the colour alone
                // for the comparison.
                corner = shown.pixel(0, 0) & 0xFFFFFF;
                middle = shown.pixel(mid) & 0xFFFFFF;
                // Cancelled, because only the preview is of interest here.
                dialog.reject();
            });
        return EffectEditorOutcome{outcome.accepted, std::move(outcome.params), outcome.result};
    };
    Command(ID_IMAGE_OTHER_SOLARIZE);
    EXPECT_EQ(panned, start - QPoint(10, 10)) << "the picture follows the drag";
    // In order: the button, the wheel up, the wheel down, Alt with the left button, and the five
    // Alt clicks with the right.
    EXPECT_EQ(zooms, (std::vector<int>{200, 300, 200, 300, 50}));
    EXPECT_EQ(corner, 0x9F9F9Fu) << "at a half the picture no longer fills the window";
    EXPECT_NE(middle, 0x9F9F9Fu);
}

TEST_F(ImageMenuEndToEnd, FlipAndRotateSelectionTurnTheSelectedPixelsAndFlipPathMirrorsTheActivePathEachAsOneStep)
{
    CTavrinDoc* doc = Active();
    const auto picture = [doc] { return doc->GetActiveLayer(); };
    PaintRamps(*picture()->GetBitmap());
    const Kernel::CPtr<LockedBitmap> before = picture()->GetBitmap()->Clone();
    // As the layer answers a pixel: red in the low byte.
    const auto original = [&before](int x, int y) {
        // The bitmap stores blue first, so bytes 2, 1 and 0 are put together to match GetPixelAt.
        // Alpha is left out, which is why the comparisons mask it off.
        const BYTE* pixel = before->GetRow(y) + x * 4;
        return DWORD(pixel[2]) | DWORD(pixel[1]) << 8 | DWORD(pixel[0]) << 16;
    };
    // The selection's top-left pixel, and where it came from in the 10 by 10 square at (10, 10).
    struct Case {
        UINT command;
        // The square covers 10 to 19 both ways. Turned clockwise, its bottom-left pixel (10, 19)
        // comes to the top-left; turned by 180 degrees, the opposite corner (19, 19) does.
        CPoint from;
    } const cases[] = {
        {ID_IMAGE_FLIPSELECTIONHORZ, {19, 10}}, {ID_IMAGE_FLIPSELECTIONVERT, {10, 19}},
        {ID_ROTATE_SELECTION_90_CW, {10, 19}},  {ID_ROTATE_SELECTION_90_ACW, {19, 10}},
        {ID_ROTATE_SELECTION_180, {19, 19}},
    };
    EXPECT_FALSE(Enabled(ID_IMAGE_FLIPSELECTIONHORZ)) << "nothing is selected";
    for (const Case& c : cases) {
        auto selection = std::make_unique<CRegion>(8);
        // Being square, the selection covers the same pixels after a quarter turn, so the pixel at
        // (30, 5) has to stay as it was.
        selection->Create(CRect(10, 10, 20, 20), 255, 8);
        doc->SetSelectionRegion(std::move(selection));
        ASSERT_TRUE(Enabled(c.command)) << c.command;
        // Counted after the selection is set, so only the command's own step is measured.
        const int steps = GetCommandStack(doc)->UndoSize();
        Command(c.command);
        EXPECT_EQ(picture()->GetPixelAt(CPoint(10, 10)) & 0xFFFFFF, original(c.from.x, c.from.y) & 0xFFFFFF) << c.command;
        EXPECT_EQ(picture()->GetPixelAt(CPoint(30, 5)) & 0xFFFFFF, original(30, 5) & 0xFFFFFF) << "outside, unchanged";
        EXPECT_EQ(GetCommandStack(doc)->UndoSize(), steps + 1) << c.command;
        Command(ID_EDIT_UNDO);
        EXPECT_TRUE(SamePixels(*picture()->GetBitmap(), *before)) << c.command;
    }

    EXPECT_FALSE(Enabled(ID_FLIP_PATH_HORIZONTALLY)) << "no path is active";
    // A large square on the left and a small one on the right: mirrored about the middle of
    // both, the small one comes to the left.
    auto path = std::make_unique<CPath>();
    // Together the squares span 2 to 34, so mirroring takes x to 36 - x. The large one moves to 24
    // to 34 and the small one to 2 to 6: (8, 10) is left bare, while (3, 3) and (30, 10) become
    // covered.
    path->AddItem(PathItems::Square(CRect(2, 2, 12, 12)));
    path->AddItem(PathItems::Square(CRect(30, 2, 34, 6)));
    doc->AddPath(std::make_unique<CPathObject>(std::move(path)));
    // The document owns the path object now, so the pointer is fetched back from the end of its
    // list.
    CPathObject* active = doc->GetPathObject(doc->GetPathCount() - 1);
    doc->SetActivePathOwner(active);
    const auto covers = [active](CPoint at) {
        // The region is built anew on each call, so it follows the path as the command and the
        // undo change it. No region counts as not covered.
        const std::unique_ptr<CRegion> area = active->GetPath()->CreateRegion(false, 0, 8, 0);
        return area && area->GetValueAt(at) > 128;
    };
    ASSERT_TRUE(Enabled(ID_FLIP_PATH_HORIZONTALLY));
    ASSERT_TRUE(covers(CPoint(8, 10)));
    Command(ID_FLIP_PATH_HORIZONTALLY);
    EXPECT_FALSE(covers(CPoint(8, 10)));
    EXPECT_TRUE(covers(CPoint(3, 3)));
    EXPECT_TRUE(covers(CPoint(30, 10)));
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(covers(CPoint(8, 10)));
}

TEST_F(ImageMenuEndToEnd, CalculationsPreviewsAndBlendsTheChosenChannelIntoTheSelectedPartAsOneUndoStep)
{
    CTavrinDoc* doc = Active();
    CLayer* layer = doc->GetActiveLayer();
    auto selection = std::make_unique<CRegion>(8);
    // The selection ends at x = 50, so of the two pixels checked below (10, 10) lies inside and
    // (80, 10) outside.
    selection->Create(CRect(0, 0, 50, 100), 255, 8);
    doc->SetSelectionRegion(std::move(selection));
    ASSERT_TRUE(Enabled(ID_IMAGE_CALCULATIONS));
    const int steps = GetCommandStack(doc)->UndoSize();
    // The picture's own red into its green, then the button given.
    bool previewed = false;
    const auto run = [&](int closeWith) {
        // Reset on each run, so that the second cannot pass on the first one's result.
        previewed = false;
        CDialog::SetRunHook([&, closeWith](CDialog& dialog) {
            // Looked up before any channel is chosen: the temporary layer must already be there
            // when the dialog opens.
            previewed = dynamic_cast<CCalculationsAdjustmentLayer*>(doc->GetTempLayer()) != nullptr;
            for (const auto& [id, index] : {std::pair{CCalculationsDialog::IDC_SOURCE_CHANNEL, 1},
                                           std::pair{CCalculationsDialog::IDC_TARGET_CHANNEL, 2}}) {
                // Setting the selection from code sends no notification, so the change message
                // follows by hand, with the control's id in the low word and the code in the high
                // word.
                dynamic_cast<CComboBox*>(dialog.GetDlgItem(id))->SetCurSel(index);
                dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
            }
            dialog.SendMessage(WM_COMMAND, WPARAM(closeWith), 0);
        });
        Command(ID_IMAGE_CALCULATIONS);
        CDialog::SetRunHook({});
    };

    // Cancel goes first. It must remove the temporary layer and leave pixels and undo steps alone,
    // so the OK run starts from the same state.
    run(IDCANCEL);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(doc->GetTempLayer(), nullptr);
    EXPECT_EQ(layer->GetPixelAt(CPoint(10, 10)), 0xFF2828C8u);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), steps);

    // Inside the selection green goes from 0x28 to 0xC8, the value of red, which turns 0xFF2828C8
    // into 0xFF28C8C8.
    run(IDOK);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(doc->GetTempLayer(), nullptr);
    EXPECT_EQ(layer->GetPixelAt(CPoint(10, 10)), 0xFF28C8C8u) << "green takes red inside the selection";
    EXPECT_EQ(layer->GetPixelAt(CPoint(80, 10)), 0xFF2828C8u) << "outside it nothing changes";
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), steps + 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(layer->GetPixelAt(CPoint(10, 10)), 0xFF2828C8u);
}
