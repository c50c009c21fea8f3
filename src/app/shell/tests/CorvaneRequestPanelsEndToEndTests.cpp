// The photo workspace's panels that take places from the image in the running program,
// offscreen: Effects > Filter Gallery..., a panel from the palette, its controls and a drag in
// the image view; what OK applies, Ctrl+Z in the session and the one undo step.
#include "platform/ui/core/AfxCommandIds.h"
#include "src/app/shell/tests/PicturePixels.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/panels/PanelControlsWnd.h"
#include "src/corvane/panels/PanelTemplates.h"
#include "src/corvane/panels/PluginOffset.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/CvnPaletteDialog.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using OndixCorvane::CCorvaneDlg;
using OndixCorvane::CCorvaneScrollView;

namespace {

// Plays three gallery cases on one 64 by 64 document, each a row of a table with a painter, a
// script and a pixel check. The test paints the active layer and hands the row to the fixture,
// which runs the gallery command with a hook on the dialog. The hook picks the palette entry,
// finds the panel's host, lets the script work its controls and presses OK. Back in the test, the
// layer is checked, the undo count must have grown by one, and undo must bring back the painted
// picture for the next row.
constexpr int kSide = 64;

// Reads the first of a pixel's four bytes, which stands for the grey level because the painters
// below write its three colour bytes alike. The point must lie inside the bitmap, as nothing
// checks it.
int Level(const LockedBitmap& pixels, int x, int y) { return pixels.GetRow(y)[4 * x]; }

// Fills the three colour bytes of every pixel and leaves the fourth as it was.
void PaintGrey(LockedBitmap& pixels, BYTE level)
{
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) std::fill_n(pixels.GetRow(y) + 4 * x, 3, level);
}

// Black with one white pixel in the middle.
void PaintDot(LockedBitmap& pixels)
{
    // Clears the whole layer first, since the document still holds what the case before painted:
    // undo takes back the gallery's change, not the painting.
    PaintGrey(pixels, 0);
    std::fill_n(pixels.GetRow(kSide / 2) + 4 * (kSide / 2), 3, BYTE(255));
}

// A white column at x 10 on black.
void PaintColumn(LockedBitmap& pixels)
{
    PaintGrey(pixels, 0);
    for (int y = 0; y < pixels.Height(); ++y) std::fill_n(pixels.GetRow(y) + 4 * 10, 3, BYTE(255));
}

// The fixture starts the program with a black document of kSide squared and carries the steps that
// the cases share.
struct RequestPanelsEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(kSide, kSide), qRgb(0, 0, 0)); }

    // The host of the stack's panel of the class; null for none.
    static OndixCorvane::CvnPluginHost* HostOf(CCorvaneDlg& window, const std::string& className)
    {
        // The first host whose plugin has the class name wins. The pointer stays owned by the
        // dialog's list, so it is good only as long as the list keeps that host.
        for (const auto& host : window.GetControlDialog()->GetHosts())
            if (host->GetPlugin()->GetClassName() == className) return host.get();
        return nullptr;
    }

    // The Filter Gallery with the palette's entry added, then the script, then OK.
    void Gallery(const char* family, const char* entry, const char* className,
                 const std::function<void(CCorvaneDlg&, OndixCorvane::CvnPluginHost&)>& script)
    {
        // The hook has to be in place before the command, which runs the dialog. An ASSERT in it
        // leaves just the hook, so the code after the command still runs.
        CDialog::SetRunHook([&](CDialog& dialog) {
            auto* window = dynamic_cast<CCorvaneDlg*>(&dialog);
            ASSERT_NE(window, nullptr);
            // The clicks below go to rectangles taken from the laid-out palette, so the window
            // gets a fixed size and the pending events are handled first.
            window->resize(1000, 700);
            QApplication::processEvents();
            OndixCorvane::CvnPaletteDialog& palette = *window->GetPalette();
            for (const auto& category : palette.GetCategories())
                if (category.family->GetName() == family && !category.open)
                    QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, category.header.center());
            // Looked up after the category was opened, as the swatch needs a place on the grid to
            // be clicked; an empty rectangle fails the case with the entry's name.
            const QRect swatch = palette.SwatchOf(entry);
            ASSERT_FALSE(swatch.isEmpty()) << entry;
            QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, swatch.center());
            OndixCorvane::CvnPluginHost* host = HostOf(*window, className);
            ASSERT_NE(host, nullptr) << className;
            // A panel that arrives folded is opened, so that the script can reach its controls.
            if (host->IsMinimized()) QTest::mouseClick(host->GetButton(OndixCorvane::IDC_EXPAND), Qt::LeftButton);
            script(*window, *host);
            QTest::mouseClick(window->GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
        });
        Command(ID_FILTER_GALLERY);
        // The hook refers to this call's arguments and must not outlive it.
        CDialog::SetRunHook({});
    }

    // The session's rendered preview, once the render of the latest change has arrived.
    static Kernel::CPtr<LockedBitmap> RenderedPreview(CCorvaneDlg& window)
    {
        // Lets the event loop run before the first look at the target bitmap.
        QTest::qWait(50);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.GetSession().GetTargetBitmap() != nullptr; }, 20000));
        // The wait above is also met by a bitmap rendered for an earlier change, so more time is
        // given for the newest render to arrive.
        QTest::qWait(700);
        QApplication::processEvents();
        const LockedBitmap* target = window.GetSession().GetTargetBitmap();
        // A clone, because callers compare this picture with later renders. It is null when no
        // render came within the 20 seconds, which callers that use it must check.
        return target ? target->Clone() : nullptr;
    }
};

// Drags in the view from one image pixel to another.
void DragInView(CCorvaneScrollView& view, CPoint from, CPoint to)
{
    // Painting the view first brings its layout up to date before image pixels are turned into
    // view points.
    view.grab();
    const CPoint a = view.GetPointFromPixel(from), b = view.GetPointFromPixel(to);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(a.x, a.y));
    QTest::mouseMove(&view, QPoint(b.x, b.y));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(b.x, b.y));
}

} // namespace

// All cases share one document, so each has to end with its own change undone. Steps are counted
// relative to the start of the case.
TEST_F(RequestPanelsEndToEnd, GalleryPanelsChangeTheLayerAsOneStepThatUndoes)
{
    AfxInstallMessagePump(); // keys reach windows as AfxWinMain has them reach them
    const struct {
        const char* what;
        const char* family;
        const char* entry;
        const char* className;
        void (*paint)(LockedBitmap&);
        std::function<void(CCorvaneDlg&, OndixCorvane::CvnPluginHost&)> script;
        std::function<void(const LockedBitmap& after, const LockedBitmap& before)> check;
    } cases[] = {
        {"motion blur at distance 20 smears the dot along its angle", "Blur", "Motion Blur", "PluginMotionBlur", PaintDot,
         [](CCorvaneDlg&, OndixCorvane::CvnPluginHost& host) {
             // The palette's entry starts at the effect's default; 20 typed in the panel's box.
             CSliderEdit* pair = host.GetPluginWindow()->GetSliderEdit(1152);
             // The same number, 1152, fetches the control here and the plugin's value below, so
             // the last check ties the typed text to the value it sets.
             ASSERT_NE(pair, nullptr);
             pair->GetEdit().setFocus();
             // With the old text selected, the typed digits replace it instead of being added to
             // it.
             pair->GetEdit().selectAll();
             QTest::keyClicks(&pair->GetEdit(), "20");
             EXPECT_EQ(host.GetPlugin()->GetValue(1152), 20);
         },
         [](const LockedBitmap& after, const LockedBitmap&) {
             // The dot is at (32, 32). The probes at x 24 and 40 are 8 px away, within the 10 px
             // that a smear of 20 reaches on either side when centred on the dot.
             const int c = kSide / 2;
             EXPECT_GT(Level(after, c + 8, c), 0) << "along the angle";
             EXPECT_GT(Level(after, c - 8, c), 0) << "along the angle";
             EXPECT_LT(Level(after, c, c), 255) << "the dot spread out";
             EXPECT_EQ(Level(after, c, c + 8), 0) << "nothing across it";
             EXPECT_EQ(Level(after, c, c - 8), 0) << "nothing across it";
         }},
        {"an offset of a quarter dragged in the view moves the content 16 px right", "Distort", "Offset", "PluginOffset", PaintColumn,
         [](CCorvaneDlg& window, OndixCorvane::CvnPluginHost& host) {
             // The static cast rests on Gallery having found this host by the class name
             // "PluginOffset". The next cast throws if the window is of another type.
             auto& panel = static_cast<OndixCorvane::PluginOffset&>(*host.GetPlugin());
             auto& controls = dynamic_cast<OndixCorvane::PanelControlsWnd&>(*host.GetPluginWindow());
             // The preview before the drag, kept as the picture that undo must bring back.
             const Kernel::CPtr<LockedBitmap> added = RenderedPreview(window);
             QTest::mouseClick(&controls.GetButton(), Qt::LeftButton);
             ASSERT_TRUE(panel.IsPanning());
             // The pan starts at the panel's offset (none, the palette entry's): a drag of 16 to the right.
             EXPECT_EQ(panel.GetOffset(), O2DDblPoint(0, 0));
             // The drag covers 48 - 32 = 16 image pixels. Over a width of 64 that is an offset of
             // 0.25, while the label gives it in pixels.
             DragInView(*window.GetView(), CPoint(32, 32), CPoint(48, 32));
             EXPECT_EQ(panel.GetOffset(), O2DDblPoint(0.25, 0));
             EXPECT_EQ(controls.GetLabelText(), "16,0");
             const Kernel::CPtr<LockedBitmap> dragged = RenderedPreview(window);
             ASSERT_TRUE(added && dragged);
             EXPECT_FALSE(SamePixels(*dragged, *added));
             // Ctrl+Z in the session puts the offset and the preview back; Ctrl+Y redoes.
             auto* button = &controls.GetButton();
             // Key events need a focused widget in an active window, so the dialog is shown and
             // activated before Ctrl+Z is sent.
             window.show();
             window.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
             button->setFocus();
             QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
             // The stack shows its panels anew after an undo.
             const auto offsetNow = [&] { return static_cast<OndixCorvane::PluginOffset&>(*HostOf(window, "PluginOffset")->GetPlugin()).GetOffset(); };
             // The host is looked up again on each call, since the panel held from before the undo
             // may be gone.
             EXPECT_EQ(offsetNow(), O2DDblPoint(0, 0));
             const Kernel::CPtr<LockedBitmap> undone = RenderedPreview(window);
             ASSERT_TRUE(undone);
             EXPECT_TRUE(SamePixels(*undone, *added)) << "the earlier preview again";
             // Focus goes to the host found now, not to the button of the panel from before the
             // undo.
             QWidget* focus = HostOf(window, "PluginOffset");
             focus->setFocus();
             QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
             EXPECT_EQ(offsetNow(), O2DDblPoint(0.25, 0));
             // Waits for the redone render before OK is pressed; the picture itself is not needed.
             RenderedPreview(window);
         },
         [](const LockedBitmap& after, const LockedBitmap&) {
             // The column painted at x 10 must now stand at 10 + 16 = 26, with black left behind.
             // Top, middle and bottom rows show that it moved in one piece.
             for (const int y : {0, 31, 63}) {
                 EXPECT_EQ(Level(after, 26, y), 255) << y;
                 EXPECT_EQ(Level(after, 10, y), 0) << y;
             }
         }},
        {"the vignette darkens the corners and keeps the centre", "Other", "Vignette", "PluginVignette",
         [](LockedBitmap& pixels) { PaintGrey(pixels, 240); },
         [](CCorvaneDlg&, OndixCorvane::CvnPluginHost&) {},
         [](const LockedBitmap& after, const LockedBitmap& before) {
             // The layer was painted 240, so each corner has to fall below 210.
             for (const CPoint corner : {CPoint(0, 0), CPoint(63, 0), CPoint(0, 63), CPoint(63, 63)})
                 EXPECT_LT(Level(after, corner.x, corner.y), Level(before, corner.x, corner.y) - 30) << corner.x << ',' << corner.y;
             EXPECT_NEAR(Level(after, 32, 32), Level(before, 32, 32), 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTavrinDoc* doc = Active();
        c.paint(*doc->GetActiveLayer()->GetBitmap());
        // Cloned before the gallery runs, as the check and the undo comparison both need the
        // pixels as painted.
        const Kernel::CPtr<LockedBitmap> before = doc->GetActiveLayer()->GetBitmap()->Clone();
        const int steps = GetCommandStack(doc)->UndoSize();
        Gallery(c.family, c.entry, c.className, c.script);
        // The bitmap is fetched from the layer again, so the check reads what the layer holds
        // after OK.
        c.check(*doc->GetActiveLayer()->GetBitmap(), *before);
        EXPECT_EQ(GetCommandStack(doc)->UndoSize(), steps + 1) << "one step";
        Command(ID_EDIT_UNDO);
        EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
    }
}
