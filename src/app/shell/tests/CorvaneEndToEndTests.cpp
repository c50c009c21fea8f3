// The photo workspace's sessions in the running program, offscreen: Quenvel, an Effects-menu
// filter whose editor is a session, and the Filter Gallery, each opened from its menu item,
// answered in the session dialog, and checked on the document's pixels and undo.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/app/shell/tests/PicturePixels.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/engine/PanelUndo.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/CvnPaletteDialog.h"
#include "src/corvane/workspace/ProfileSwatchCell.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filters/FilterFactory.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using OndixCorvane::Corvane;
using OndixCorvane::CCorvaneDlg;

namespace {

// Drives editing sessions through menu commands and checks what each leaves on the document. A
// test installs a run hook on the dialog class, sends the command, and the hook plays the user: it
// reaches the session through the dialog, changes its profile or crop, and closes the dialog or
// presses its buttons. The test then compares the active layer with a copy taken beforehand and
// counts undo steps. The hook is static state and refers to locals of the caller, so it has to be
// set before the command and cleared after it. The sessions counter rises in the hooks, not in the
// program.
struct CorvaneEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(200, 150), qRgb(200, 40, 40)); }
    // Runs the command with the session dialog answered by the script, which sees the session.
    void CommandInSession(UINT id, const std::function<int(Corvane&)>& script)
    {
        // An ASSERT in the hook leaves the hook alone, not the test. When another kind of dialog
        // opens, sessions therefore stays as it was, and the caller's check of the count is what
        // reports it.
        CDialog::SetRunHook([&](CDialog& dialog) {
            auto* session = dynamic_cast<CCorvaneDlg*>(&dialog);
            ASSERT_NE(session, nullptr);
            ++sessions;
            // The script runs while the dialog is still open, and the value it returns becomes the
            // dialog's result: IDOK applies the session, IDCANCEL drops it.
            session->End(script(session->GetSession()));
        });
        Command(id);
        // The hook holds references to this call's script, so it must not outlive the call.
        CDialog::SetRunHook({});
    }
    // Runs Filter Gallery with the hook set, then checks one session changed the layer as one
    // step that Edit > Undo takes back.
    void GalleryChangesTheLayerUndoably(CTavrinDoc* doc, const LockedBitmap& before)
    {
        // The caller's hook must add to sessions itself, and the document must start with an empty
        // undo stack, since both counts below are expected to be exactly 1. The hook's captured
        // locals belong to the caller and are still alive here.
        Command(ID_FILTER_GALLERY);
        CDialog::SetRunHook({});
        EXPECT_EQ(sessions, 1);
        EXPECT_FALSE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), before)) << "blurred";
        EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
        Command(ID_EDIT_UNDO);
        EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), before));
    }
    int sessions = 0;
};

} // namespace

TEST_F(CorvaneEndToEnd, QuenvelAcceptedAfterACropCropsTheDocumentAsOneStep)
{
    CTavrinDoc* doc = Active();
    ASSERT_TRUE(Enabled(ID_FIX_PHOTO));
    CommandInSession(ID_FIX_PHOTO, [](Corvane& session) {
        // The canvas size expected below follows from this rectangle: 140 - 20 = 120 wide and 100
        // - 10 = 90 high.
        session.GetCurrentResource()->GetCrop().SetClip(CRect(20, 10, 140, 100));
        return IDOK;
    });
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(doc->GetCanvasSize(), CSize(120, 90));
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetCanvasSize(), CSize(200, 150));
}

TEST_F(CorvaneEndToEnd, OilFromTheArtisticMenuAcceptedAppliesOilAsOneStepAndBecomesTheLastEffect)
{
    CTavrinDoc* doc = Active();
    LockedBitmap& pixels = *doc->GetActiveLayer()->GetBitmap();
    PaintRamps(pixels);
    // A copy is needed because the effect changes the layer; it is taken after the ramps are
    // painted, so that undo is measured against the painted picture.
    const Kernel::CPtr<LockedBitmap> before = pixels.Clone();
    ASSERT_TRUE(Enabled(ID_ARTISTIC_OIL));
    int brush = 0;
    CommandInSession(ID_ARTISTIC_OIL, [&](Corvane& session) {
        OndixCorvane::Profile& profile = session.GetCurrentResource()->GetProfile();
        EXPECT_EQ(profile.GetPluginCount(), 1) << "a session of the one panel";
        OndixCorvane::CvnPlugin& panel = *profile.GetPlugin(0);
        EXPECT_EQ(panel.GetClassName(), "PluginOil") << "the session starts from the command's Oil";
        // The user moves the Scale fader down a step.
        brush = int(panel.GetValue(1254).value_or(8)) - 1;
        // The value sent is one under what the panel reports, or 7 when it reports none (8 - 1).
        // Moving off the starting value is what lets the later check tell the session's parameters
        // from the ones the command began with.
        panel.OnFaderMoved(1254, brush);
        return IDOK;
    });
    // The cast gives null both when no effect has been recorded and when the last one is of
    // another type, so the next check covers both.
    const auto* last = dynamic_cast<const COilParams*>(GetFilterFactory().GetLastFilter());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->m_brushSize, brush) << "the session's parameters were applied";
    EXPECT_FALSE(SamePixels(pixels, *before));
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    // Kept before the undo, as the result that Last Effect has to reproduce pixel for pixel.
    const Kernel::CPtr<LockedBitmap> once = doc->GetActiveLayer()->GetBitmap()->Clone();
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));

    // Last Effect repeats the same Oil without a session, as one more step.
    ASSERT_TRUE(Enabled(ID_LAST_EFFECT_FILTER));
    Command(ID_LAST_EFFECT_FILTER);
    EXPECT_EQ(sessions, 1);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *once));
    // The count is 1 again, not 2: the undo above took the first Oil off the stack before the
    // repeat added its own step.
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}

TEST_F(CorvaneEndToEnd, NoiseReductionShearAndKaleidoscopeAcceptedApplyTheSessionsParametersAsOneStep)
{
    // Each session starts from the command's own filter, which the script changes.
    const struct {
        UINT id;
        int type;
        // The edit functions downcast with static_cast, which is valid only for a filter of the
        // row's type, so the type has to be compared before one is called.
        std::function<void(CFilterParams&)> edit;
    } cases[] = {
        {ID_NOISE_REDUCTION, FilterType::NoiseReduction,
         [](CFilterParams& p) { static_cast<CNoiseReductionParams&>(p).m_strength = 80; }},
        {ID_SHEAR, FilterType::Shear,
         [](CFilterParams& p) {
             // Two points make up the curve, (0, 0.2) and (1, 0.8), so the shear differs along the
             // picture instead of shifting it evenly.
             const double x[2] = {0, 1}, y[2] = {0.2, 0.8};
             static_cast<CShearParams&>(p).m_curve.Set(x, y, 2);
         }},
        {ID_KALEIDOSCOPE, FilterType::Kaleidoscope,
         [](CFilterParams& p) { static_cast<CKaleidoscopeParams&>(p).m_imageCount = 6; }},
    };
    CTavrinDoc* doc = Active();
    LockedBitmap& pixels = *doc->GetActiveLayer()->GetBitmap();
    PaintRamps(pixels);
    // The speckles sit on even rows and are staggered: row 0 has them in columns 0, 4, 8 and row 2
    // in columns 2, 6, 10. The first of a pixel's four bytes is raised to 255, leaving the others
    // as the ramps had them.
    for (int y = 0; y < pixels.Height(); y += 2) // speckles for the noise reduction to take away
        for (int x = y % 4; x < pixels.Width(); x += 4) pixels.GetRow(y)[x * 4] = 255;
    // Shared by the three cases: the undo that ends each one has to bring back these pixels, so
    // the next filter starts from the same picture.
    const Kernel::CPtr<LockedBitmap> before = pixels.Clone();
    for (const auto& c : cases) {
        ASSERT_TRUE(Enabled(c.id)) << c.id;
        // Declared outside the script because it is compared with the last effect after the
        // session has closed.
        std::unique_ptr<CFilterParams> chosen;
        CommandInSession(c.id, [&](Corvane& session) {
            OndixCorvane::CvnPlugin& panel = *session.GetCurrentResource()->GetProfile().GetPlugin(0);
            std::unique_ptr<CFilterParams> params = panel.GetFilterParams();
            EXPECT_EQ(params->GetType(), c.type) << c.id;
            // EXPECT carries on after a mismatch, and ASSERT cannot be used in a function that
            // returns a value, so this test is what keeps the static_cast in the edit from running
            // on the wrong type.
            if (params->GetType() == c.type) c.edit(*params);
            // The parameters were handed over as an object the script owns, so the edit counts for
            // the session once they are given back to the panel.
            panel.SetFilterParams(*params);
            chosen = params->Clone();
            return IDOK;
        });
        const CFilterParams* last = GetFilterFactory().GetLastFilter();
        ASSERT_NE(last, nullptr) << c.id;
        // chosen is still null when the script never ran; testing it first turns that into a
        // failed check instead of a null dereference.
        EXPECT_TRUE(chosen && last->IsEqual(*chosen)) << c.id << ": the session's parameters were applied";
        EXPECT_FALSE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before)) << c.id;
        EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1) << c.id;
        Command(ID_EDIT_UNDO);
        EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before)) << c.id;
        // An empty stack here is what makes the expected count of 1 right for the following case
        // too.
        EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 0) << c.id;
    }
    EXPECT_EQ(sessions, 3);
}

TEST_F(CorvaneEndToEnd, EveryArtisticEntryAcceptedAppliesItsSessionsFilterAsOneStep)
{
    CTavrinDoc* doc = Active();
    PaintRamps(*doc->GetActiveLayer()->GetBitmap());
    const Kernel::CPtr<LockedBitmap> before = doc->GetActiveLayer()->GetBitmap()->Clone();
    // Nothing is edited in these sessions: accepting the filter as it opens must already change
    // the ramps. The list holds twelve commands, which is the session count expected at the end.
    for (const UINT id : {ID_ARTISTIC_IMPRESSIONIST, ID_ARTISTIC_EXPRESSIONIST, ID_ARTISTIC_TARVEK, ID_ARTISTIC_QUORVIST,
                          ID_ARTISTIC_OIL, ID_ARTISTIC_OLDMASTER, ID_ARTISTIC_PAINTANDINK, ID_ARTISTIC_PENCIL,
                          ID_ARTISTIC_POINTILLIST, ID_ARTISTIC_BRELLAN, ID_ARTISTIC_WATERCOLOUR1, ID_ARTISTIC_WATERCOLOUR2}) {
        ASSERT_TRUE(Enabled(id)) << id;
        int type = 0;
        CommandInSession(id, [&](Corvane& session) {
            const OndixCorvane::Profile& profile = session.GetCurrentResource()->GetProfile();
            EXPECT_EQ(profile.GetPluginCount(), 1) << id;
            // The panel is read only when there is exactly one. Otherwise type stays 0 and the
            // comparison with the last effect is made against that.
            if (profile.GetPluginCount() == 1) type = profile.GetPlugin(0)->GetFilterType();
            return IDOK;
        });
        const CFilterParams* last = GetFilterFactory().GetLastFilter();
        ASSERT_NE(last, nullptr) << id;
        EXPECT_EQ(last->GetType(), type) << id << ": the session's filter became the last effect";
        EXPECT_FALSE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before)) << id;
        EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1) << id;
        Command(ID_EDIT_UNDO);
        EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before)) << id;
    }
    EXPECT_EQ(sessions, 12);
}

TEST_F(CorvaneEndToEnd, CancelledSessionsLeaveNoStepAndThePixelsAsTheyWere)
{
    CTavrinDoc* doc = Active();
    PaintRamps(*doc->GetActiveLayer()->GetBitmap());
    const Kernel::CPtr<LockedBitmap> before = doc->GetActiveLayer()->GetBitmap()->Clone();
    for (const UINT id : {ID_FIX_PHOTO, ID_FILTER_GALLERY, ID_ARTISTIC_OIL}) {
        CommandInSession(id, [](Corvane& session) {
            // The crop gives Cancel something to throw away: had it been applied, the canvas would
            // be 50 x 50 instead of 200 x 150. The script closes the dialog with its result
            // directly, without pressing the Cancel button.
            session.GetCurrentResource()->GetCrop().SetClip(CRect(0, 0, 50, 50));
            return IDCANCEL;
        });
        EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 0) << id;
        EXPECT_EQ(doc->GetCanvasSize(), CSize(200, 150)) << id;
        EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before)) << id;
    }
    EXPECT_EQ(sessions, 3);
}

TEST_F(CorvaneEndToEnd, AFavouriteKeptInOneSessionIsOfferedInTheNext)
{
    // Oil opens a Filter Gallery session, so its favourites are the gallery's.
    int brush = 0;
    CommandInSession(ID_ARTISTIC_OIL, [&](Corvane& session) {
        OndixCorvane::Profile& profile = session.GetCurrentResource()->GetProfile();
        std::unique_ptr<CFilterParams> params = profile.GetPlugin(0)->GetFilterParams();
        auto* oil = dynamic_cast<COilParams*>(params.get());
        EXPECT_NE(oil, nullptr);
        // Adding 3 moves the brush off its starting size, so finding the same number in the next
        // session shows that the edited parameters were stored. If the cast failed, brush stays 0
        // and the panel is left alone.
        if (oil) brush = oil->m_brushSize = oil->m_brushSize + 3;
        if (oil) profile.GetPlugin(0)->SetFilterParams(*oil);
        EXPECT_TRUE(session.AddFavourite(profile, "Mine", "Thick Oil"));
        // The session is cancelled on purpose: keeping a favourite must not depend on accepting
        // the picture's changes.
        return IDCANCEL;
    });
    bool offered = false;
    CommandInSession(ID_FILTER_GALLERY, [&](Corvane& session) {
        const OndixCorvane::ProfileFamily* family = session.GetUserClan()->FindFamily("Mine");
        const OndixCorvane::Profile* favourite = family ? family->FindProfile("Thick Oil") : nullptr;
        offered = favourite != nullptr;
        // A missing family, a missing favourite or a panel count other than one all end in null
        // parameters. The cast below then gives null as well, so these cases fail a check without
        // anything being dereferenced.
        const std::unique_ptr<CFilterParams> params =
            favourite && favourite->GetPluginCount() == 1 ? std::as_const(*favourite->GetPlugin(0)).GetFilterParams() : nullptr;
        const auto* oil = dynamic_cast<const COilParams*>(params.get());
        EXPECT_NE(oil, nullptr) << "the favourite holds the one Oil filter";
        if (oil) {
            EXPECT_EQ(oil->m_brushSize, brush);
        }
        return IDCANCEL;
    });
    EXPECT_EQ(sessions, 2);
    EXPECT_TRUE(offered);
}

// The Filter Gallery on a picture with an elliptical selection: the session renders its stack
// on its processing thread limited to the selection, and the document takes the blur inside
// the ellipse only, as one step.
using CorvaneSelectionEndToEnd = RunningProgram;

TEST_F(CorvaneSelectionEndToEnd, TheGalleryBlursOnlyInsideTheSelectionAsOneStep)
{
    // This fixture has no SetUp that opens a picture, so the test starts the program itself, with
    // a size that leaves room around the selection.
    Start(QSize(400, 300), qRgb(200, 40, 40));
    CTavrinDoc* doc = Active();
    LockedBitmap& pixels = *doc->GetActiveLayer()->GetBitmap();
    // Vertical stripes: a blur changes every pixel near a stripe's edge.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) std::fill_n(pixels.GetRow(y) + 4 * x, 3, BYTE(x / 3 % 2 ? 250 : 10));
    const Kernel::CPtr<LockedBitmap> before = pixels.Clone();
    const CRect bounds(100, 75, 300, 225);
    auto selection = std::make_unique<CRegion>(8);
    selection->Create(bounds, 0, 8);
    // Both tests measure from the pixel's centre to the ellipse around (200, 150) with half-axes
    // 100 and 75, where 1 is the edge. The gap between 0.9 and 1.1 leaves out a band along the
    // edge. On row 150, column 105 gives about 0.89 and is inside, while column 100 gives about
    // 0.99 and is in neither group.
    const auto inside = [&](int x, int y) {
        const double dx = (x + 0.5 - 200) / 100, dy = (y + 0.5 - 150) / 75;
        return dx * dx + dy * dy < 0.9;
    };
    const auto outside = [&](int x, int y) {
        const double dx = (x + 0.5 - 200) / 100, dy = (y + 0.5 - 150) / 75;
        return dx * dx + dy * dy > 1.1;
    };
    // The region's bitmap has one byte per pixel and begins at the corner of the bounds, so
    // picture pixel (100, 75) is its row 0, column 0. The band along the edge is selected too,
    // though the comparison at the end passes over it.
    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right; ++x)
            if (!outside(x, y)) selection->GetBitmap()->GetRow(y - bounds.top)[x - bounds.left] = 255;
    // The document takes ownership; selection is null from here on.
    doc->SetSelectionRegion(std::move(selection));

    // Holds a copy of the session's result, because the comparison is made after the dialog has
    // closed. It stays null if a check in the hook fails early, and the test then stops at the
    // first assertion after the command.
    Kernel::CPtr<LockedBitmap> rendered;
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CCorvaneDlg*>(&dialog);
        ASSERT_NE(window, nullptr);
        Corvane& session = window->GetSession();
        ASSERT_TRUE(session.GetCurrentResource()->GetMask()) << "the selection is the session's mask";
        auto blur = std::make_unique<CGaussianBlurParams>();
        blur->m_radius = 3;
        session.GetCurrentResource()->GetProfile().AddPlugin(std::make_unique<OndixCorvane::CvnPlugin>(0, std::move(blur)));
        // The blur was put straight into the profile, without a click in the dialog, so the stack
        // has to be told that its settings changed.
        window->GetControlDialog()->GetStack().OnPluginSettingChanged(OndixCorvane::FilterStack::g_ClearAll, -1, false);
        // OK goes through the dialog's own command handling here, not through End, and the target
        // bitmap is read after that handling has returned.
        window->SendMessage(WM_COMMAND, IDOK, 0);
        if (session.GetTargetBitmap()) rendered = session.GetTargetBitmap()->Clone();
    });
    Command(ID_FILTER_GALLERY);
    CDialog::SetRunHook({});

    ASSERT_TRUE(rendered) << "OK waited for the session's render";
    // Counts changed pixels instead of demanding a change at each one. The inner ellipse covers
    // about 0.9 x 3.14 x 100 x 75 = 21,200 pixels, so the limit of 10,000 asks for a little under
    // half of them.
    int blurredInside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const BYTE* now = pixels.GetRow(y) + 4 * x;
            const BYTE* was = before->GetRow(y) + 4 * x;
            const BYTE* session = rendered->GetRow(y) + 4 * x;
            if (outside(x, y)) {
                // All four bytes must match outside, in the document and in the session's render
                // alike. ASSERT ends the test at the first wrong pixel, where EXPECT could report
                // many thousands.
                ASSERT_TRUE(std::equal(now, now + 4, was)) << x << "," << y;
                ASSERT_TRUE(std::equal(session, session + 4, was)) << "session " << x << "," << y;
            } else if (inside(x, y)) {
                blurredInside += now[0] != was[0];
                // One byte is enough to compare inside, because the stripes have the same value in
                // their three colour bytes.
                ASSERT_EQ(session[0], now[0]) << "session and document agree at " << x << "," << y;
            }
        }
    EXPECT_GT(blurredInside, 10000);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}

TEST_F(CorvaneEndToEnd, CtrlZAndCtrlYInTheSessionUndoAndRedoAPanelsChange)
{
    AfxInstallMessagePump(); // keys reach windows as AfxWinMain has them reach them
    CTavrinDoc* doc = Active();
    // The redone pass comes first and ends with Edit > Undo, so the second pass starts from the
    // original pixels. In the second pass Ctrl+Z is the last key, and OK must leave the colour as
    // it was.
    for (const bool redoneLast : {true, false}) {
        const DWORD before = doc->GetActiveLayer()->GetPixelAt(CPoint(10, 10));
        const Kernel::CPtr<LockedBitmap> pixels = doc->GetActiveLayer()->GetBitmap()->Clone();
        // Steps are compared with this count and not with a fixed number, as the loop runs twice
        // on one document.
        const int steps = GetCommandStack(doc)->UndoSize();
        CDialog::SetRunHook([&](CDialog& dialog) {
            auto* window = dynamic_cast<CCorvaneDlg*>(&dialog);
            ASSERT_NE(window, nullptr);
            Corvane& session = window->GetSession();
            OndixCorvane::Profile& profile = session.GetCurrentResource()->GetProfile();
            // The user switches a Negative panel on: one record.
            profile.AddPlugin(std::make_unique<OndixCorvane::CvnPlugin>(0, std::make_unique<CInvertParams>()));
            OndixCorvane::CvnPlugin& panel = *profile.GetPlugin(profile.GetPluginCount() - 1);
            // Adding a panel straight to the profile is paired here with an explicit undo record,
            // so the keys have something to act on. The record holds null for the state before and
            // the invert parameters for the state after: undo leaves the panel off and redo
            // switches it on.
            session.AddUndo(std::make_unique<OndixCorvane::UndoPlugin>(session, panel, nullptr, std::make_unique<CInvertParams>()));
            // The keyboard focus can settle on a button only in a shown and active window, so the
            // order is show, activate, wait, then focus.
            window->show();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            // Keys go where the keyboard sends them: the dialog's focused button.
            auto* button = window->findChild<QAbstractButton*>();
            ASSERT_NE(button, nullptr);
            button->setFocus();
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(button), 5000);
            QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_FALSE(panel.IsEnabled()) << "Ctrl+Z switched it off again";
            if (redoneLast) {
                QTest::keyClick(button, Qt::Key_Y, Qt::ControlModifier);
                EXPECT_TRUE(panel.IsEnabled()) << "Ctrl+Y switched it on";
            }
            // The panel is checked before this line, while the session that holds it is still
            // open.
            window->End(IDOK);
        });
        Command(ID_FIX_PHOTO);
        CDialog::SetRunHook({});
        // The top byte, the alpha, is kept and the three colour bytes are flipped: 200 becomes 55
        // and 40 becomes 215.
        const DWORD inverted = (before & 0xFF000000) | (~before & 0xFFFFFF);
        EXPECT_EQ(doc->GetActiveLayer()->GetPixelAt(CPoint(10, 10)), redoneLast ? inverted : before) << redoneLast;
        if (redoneLast) {
            EXPECT_EQ(GetCommandStack(doc)->UndoSize(), steps + 1);
            Command(ID_EDIT_UNDO);
            EXPECT_EQ(GetCommandStack(doc)->UndoSize(), steps);
            EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *pixels));
        }
    }
}

TEST_F(CorvaneEndToEnd, UndoingAQuenvelOnAFilterLayerPutsBackThePixelsOfTheOneBefore)
{
    CTavrinDoc* doc = Active();
    PaintRamps(*doc->GetActiveLayer()->GetBitmap());
    const Kernel::CPtr<LockedBitmap> before = doc->GetActiveLayer()->GetBitmap()->Clone();
    // OK with every correction left off makes the layer a filter layer that shows it unchanged.
    CommandInSession(ID_FIX_PHOTO, [](Corvane&) { return IDOK; });
    ASSERT_TRUE(doc->GetActiveLayer()->IsFilterLayer());
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
    // Counted after the first OK, so the checks below concern the second session's step alone,
    // whatever the first one added.
    const int steps = GetCommandStack(doc)->UndoSize();
    CommandInSession(ID_FIX_PHOTO, [](Corvane& session) {
        OndixCorvane::Profile& profile = session.GetCurrentResource()->GetProfile();
        // No session undo record goes with this panel, since the script presses no undo key;
        // accepting the session is what is tested.
        profile.AddPlugin(std::make_unique<OndixCorvane::CvnPlugin>(0, std::make_unique<CInvertParams>()));
        return IDOK;
    });
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), steps + 1);
    const DWORD shown = doc->GetActiveLayer()->GetPixelAt(CPoint(10, 10));
    const DWORD was = before->GetPixelColour(CPoint(10, 10));
    EXPECT_EQ(shown, (was & 0xFF000000) | (~was & 0xFFFFFF)) << "inverted";
    // This must take back the second session alone. The first changed no pixels, so its result
    // equals the copy made before either of them.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), steps);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
    Command(ID_EDIT_REDO);
    EXPECT_EQ(doc->GetActiveLayer()->GetPixelAt(CPoint(10, 10)), shown);
}

namespace {

// Vertical stripes 3 pixels wide, dark and light: a blur leaves values between the two.
void PaintStripes(LockedBitmap& pixels)
{
    // Columns 0 to 2 get 10, columns 3 to 5 get 250, and so on: x = 4 gives 4 / 3 = 1, which is
    // odd, hence light. Three bytes are filled per pixel and the fourth is left alone.
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) std::fill_n(pixels.GetRow(y) + 4 * x, 3, BYTE(x / 3 % 2 ? 250 : 10));
}

// The pixels the view draws over the stripes' middle columns with a value between the stripes':
// none for the sharp picture, however the view scales it.
int MixedStripePixels(OndixCorvane::CCorvaneScrollView& view)
{
    const QImage shown = view.grab().toImage();
    int mixed = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            const CPoint image = view.GetPixelFromPoint(CPoint(x, y));
            // The middle column of a stripe, where x % 3 is 1, has neighbours of its own value, so
            // scaling that blends adjacent pixels still draws it pure. Columns 0 and 2 touch the
            // next stripe and would look mixed even when sharp. The limits 197 and 147 leave out a
            // 3-pixel border and are tied to a 200 x 150 picture; they also drop points of the
            // view that lie off the picture.
            if (image.x % 3 != 1 || image.x < 3 || image.y < 3 || image.x >= 197 || image.y >= 147) continue;
            const int value = qRed(shown.pixel(x, y));
            // The stripes are drawn at 10 and 250, well outside 40 to 220, so a value in that
            // range has to come from mixing the two.
            mixed += value > 40 && value < 220;
        }
    return mixed;
}

// The swatch of a profile in the session dialog's palette, its category opened by a click.
QRect OpenedSwatch(OndixCorvane::CvnPaletteDialog& palette, const std::string& family, const std::string& name)
{
    // The click is what opens a category, so one that is already open is passed over. The swatch
    // can be located only after this.
    for (const auto& category : palette.GetCategories())
        if (category.family->GetName() == family && !category.open) QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, category.header.center());
    return palette.SwatchOf(name);
}

} // namespace

TEST_F(CorvaneEndToEnd, FilterGalleryGaussianSwatchThenOKBlursTheLayerAndOneUndoRestoresIt)
{
    CTavrinDoc* doc = Active();
    PaintStripes(*doc->GetActiveLayer()->GetBitmap());
    const Kernel::CPtr<LockedBitmap> before = doc->GetActiveLayer()->GetBitmap()->Clone();
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CCorvaneDlg*>(&dialog);
        ASSERT_NE(window, nullptr);
        // This hook is installed directly, so it has to count the session itself for the helper's
        // check at the end of the test.
        ++sessions;
        // Sizing the window and letting the events run settles the layout before positions are
        // read from it and clicked.
        window->resize(1000, 700);
        QApplication::processEvents();
        ASSERT_NE(window->GetPalette(), nullptr) << "the gallery shows its palette";
        OndixCorvane::CvnControlDialog& stack = *window->GetControlDialog();
        // Grabbed before the swatch is pressed, to be compared later over the new host's
        // rectangle.
        const QImage emptyStack = stack.grab().toImage();
        // A baseline: zero mixed pixels here means that the mixed ones counted later come from the
        // blur and not from the view's scaling.
        EXPECT_EQ(MixedStripePixels(*window->GetView()), 0) << "the view shows the sharp original";
        const QRect swatch = OpenedSwatch(*window->GetPalette(), "Blur", "Gaussian");
        ASSERT_FALSE(swatch.isEmpty());
        QTest::mouseClick(window->GetPalette()->GetGrid(), Qt::LeftButton, {}, swatch.center());
        ASSERT_EQ(stack.GetHosts().size(), 1u);
        // The stack draws the new panel's host where it was empty.
        const QRect host = stack.GetHosts().front()->geometry();
        ASSERT_FALSE(host.isEmpty());
        EXPECT_NE(stack.grab(host).toImage(), emptyStack.copy(host)) << "the host is drawn in the stack";
        // The render reaches the view beside the stack.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetSession().GetTargetBitmap() != nullptr; }, 20000));
        // The target bitmap existing does not mean that the view has drawn it, so pending events
        // are run before the view is grabbed.
        QApplication::processEvents();
        EXPECT_GT(MixedStripePixels(*window->GetView()), 1000) << "the view shows the blur";
        QTest::mouseClick(window->GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
    });
    GalleryChangesTheLayerUndoably(doc, *before);
}

TEST_F(CorvaneEndToEnd, FilterGallerysSwatchesShowThePictureFilteredAndOneAppliedBlursTheLayerUndoably)
{
    // A picture the size of its thumbnail: the swatches' blur keeps the radius it has on it.
    ASSERT_TRUE(OpenWhitePicture(QSize(64, 48), "thumbnail-sized.png"));
    // Asked for after the second picture is opened, so that it is the small one and not the one
    // from SetUp.
    CTavrinDoc* doc = Active();
    LockedBitmap& pixels = *doc->GetActiveLayer()->GetBitmap();
    // Dark on the left, light on the right: only a blur gives the tones between.
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) std::fill_n(pixels.GetRow(y) + 4 * x, 3, BYTE(x < pixels.Width() / 2 ? 30 : 220));
    const Kernel::CPtr<LockedBitmap> before = pixels.Clone();
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CCorvaneDlg*>(&dialog);
        ASSERT_NE(window, nullptr);
        ++sessions;
        window->resize(1000, 700);
        QApplication::processEvents();
        OndixCorvane::CvnPaletteDialog& palette = *window->GetPalette();
        const QRect swatch = OpenedSwatch(palette, "Blur", "Gaussian");
        ASSERT_FALSE(swatch.isEmpty());
        // The live preview: the picture's 64 x 48 thumbnail fitted into the swatch's box.
        const QRect shown = OndixCorvane::FitThumbnail({64, 48}, OndixCorvane::SwatchMetrics::Get().tile.image)
                                .translated(swatch.topLeft())
                                .adjusted(2, 2, -2, -2);
        // The bands leave gaps between them. The picture's own tones, 30 and 220, fall in dark and
        // light, while 70 to 180 can come only from mixing them; greys such as 60 or 190 count for
        // none.
        struct Tones {
            int dark = 0, light = 0, between = 0;
        };
        // Grabs the swatch afresh on each call, so it can be polled while the preview is still
        // being made.
        const auto tones = [&] {
            const QImage drawn = palette.GetGrid()->grab(shown).toImage();
            Tones t;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    const int grey = qGray(drawn.pixel(x, y));
                    t.dark += grey < 50;
                    t.light += grey > 200;
                    t.between += grey > 70 && grey < 180;
                }
            return t;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return tones().dark > 0 && tones().light > 0; }, 20000))
            << "the swatch shows the picture's own tones, not an empty box";
        // Asks for more than four in-between pixels per row on average, which is wider than an
        // edge merely softened by drawing would give.
        EXPECT_GT(tones().between, 4 * shown.height()) << "blurred across the edge";

        QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, swatch.center());
        ASSERT_EQ(window->GetControlDialog()->GetHosts().size(), 1u);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetSession().GetTargetBitmap() != nullptr; }, 20000));
        QTest::mouseClick(window->GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
    });
    GalleryChangesTheLayerUndoably(doc, *before);
}

TEST_F(CorvaneEndToEnd, CancelAfterAnEditAsksAndNoLeavesTheDocument)
{
    CTavrinDoc* doc = Active();
    PaintRamps(*doc->GetActiveLayer()->GetBitmap());
    const Kernel::CPtr<LockedBitmap> before = doc->GetActiveLayer()->GetBitmap()->Clone();
    std::string asked;
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CCorvaneDlg*>(&dialog);
        ASSERT_NE(window, nullptr);
        QTest::mouseClick(window->GetPalette()->GetGrid(), Qt::LeftButton, {}, OpenedSwatch(*window->GetPalette(), "Blur", "Gaussian").center());
        // Queued before the click on Cancel, because that click does not return until the question
        // is answered. The timer fires inside the message box's own event loop, finds the box as
        // the active modal widget and answers it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The text is kept for the check after the command. It stays empty if no question
            // appears, and the comparison then fails.
            asked = box->text().toStdString();
            box->done(QMessageBox::No);
        });
        // The button is pressed instead of ending the dialog directly, as it is the button's
        // handling that asks.
        QTest::mouseClick(window->GetDlgItem(CCorvaneDlg::IDC_CANCEL)->GetWidget(), Qt::LeftButton);
    });
    Command(ID_FILTER_GALLERY);
    CDialog::SetRunHook({});
    EXPECT_EQ(asked, "Save changes to image?");
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 0);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}
