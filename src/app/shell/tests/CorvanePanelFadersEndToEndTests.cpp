// The photo workspace's panel faders in the running program, offscreen: a fader of a panel in
// the session's stack moved through its window changes what OK applies, and one undo step
// restores the picture.
#include "src/app/shell/tests/PicturePixels.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/shell/tests/SessionDialogProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PanelTemplates.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/CvnPaletteDialog.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using OndixCorvane::CCorvaneDlg;

namespace {

// Dark left half, light right half: a blur widens the band of levels between the two.
void PaintEdge(LockedBitmap& pixels)
{
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) std::fill_n(pixels.GetRow(y) + 4 * x, 3, BYTE(x < pixels.Width() / 2 ? 40 : 210));
}

// Pixels of the middle row between the two levels.
int MixedAcrossTheEdge(const LockedBitmap& pixels)
{
    int mixed = 0;
    const BYTE* row = pixels.GetRow(pixels.Height() / 2);
    for (int x = 0; x < pixels.Width(); ++x) mixed += row[4 * x] > 45 && row[4 * x] < 205;
    return mixed;
}

struct PanelFadersEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(200, 150), qRgb(128, 128, 128)); }

    // Runs the command with its session dialog shown and answered by the script.
    void Session(UINT id, const std::function<void(CCorvaneDlg&)>& script)
    {
        InSessionDialog(*this, id, [&](CCorvaneDlg& window) {
            window.resize(1000, 700);
            QApplication::processEvents();
            script(window);
            QTest::mouseClick(window.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
        });
    }

    // The host of the stack's panel of the class; null for none.
    static OndixCorvane::CvnPluginHost* HostOf(CCorvaneDlg& window, const std::string& className)
    {
        for (const auto& host : window.GetControlDialog()->GetHosts())
            if (host->GetPlugin()->GetClassName() == className) return host.get();
        return nullptr;
    }

    // Adds the Filter Gallery's Gaussian and, unless radius is 0, types it in the panel's box.
    void GalleryGaussian(int radius)
    {
        Session(ID_FILTER_GALLERY, [&](CCorvaneDlg& window) {
            OndixCorvane::CvnPaletteDialog& palette = *window.GetPalette();
            for (const auto& category : palette.GetCategories())
                if (category.family->GetName() == "Blur" && !category.open)
                    QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, category.header.center());
            const QRect swatch = palette.SwatchOf("Gaussian");
            ASSERT_FALSE(swatch.isEmpty());
            QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, swatch.center());
            OndixCorvane::CvnPluginHost* host = HostOf(window, "PluginGaussian");
            ASSERT_NE(host, nullptr) << "the Gaussian panel shows its fader";
            if (radius == 0) return;
            if (host->IsMinimized()) QTest::mouseClick(host->GetButton(OndixCorvane::IDC_EXPAND), Qt::LeftButton);
            CSliderEdit* pair = host->GetPluginWindow()->GetSliderEdit(1037);
            ASSERT_NE(pair, nullptr);
            pair->GetEdit().setFocus();
            pair->GetEdit().selectAll();
            QTest::keyClicks(&pair->GetEdit(), QString::number(radius));
            EXPECT_EQ(host->GetPlugin()->GetValue(1037), radius);
        });
    }
};

} // namespace

TEST_F(PanelFadersEndToEnd, AGaussianRadiusTypedInTheGallerysPanelBlursMoreAndUndoes)
{
    CTavrinDoc* doc = Active();
    PaintEdge(*doc->GetActiveLayer()->GetBitmap());
    const Kernel::CPtr<LockedBitmap> before = doc->GetActiveLayer()->GetBitmap()->Clone();
    ASSERT_EQ(MixedAcrossTheEdge(*before), 0);

    GalleryGaussian(0);
    const int atDefault = MixedAcrossTheEdge(*doc->GetActiveLayer()->GetBitmap());
    EXPECT_GT(atDefault, 0) << "blurred at the fader's default";
    Command(ID_EDIT_UNDO);
    ASSERT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));

    GalleryGaussian(20);
    EXPECT_GT(MixedAcrossTheEdge(*doc->GetActiveLayer()->GetBitmap()), atDefault + 10) << "the wider radius blurs more";
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}

TEST_F(PanelFadersEndToEnd, QuenvelsUnsharpMaskAmountMovedOnItsSliderSharpensAndUndoes)
{
    CTavrinDoc* doc = Active();
    PaintEdge(*doc->GetActiveLayer()->GetBitmap());
    const Kernel::CPtr<LockedBitmap> before = doc->GetActiveLayer()->GetBitmap()->Clone();
    Session(ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        OndixCorvane::CvnPluginHost* host = HostOf(window, "PluginUnsharpMask");
        ASSERT_NE(host, nullptr) << "the default stack holds the unsharp mask panel";
        EXPECT_FALSE(host->GetPlugin()->IsEnabled());
        if (host->IsMinimized()) QTest::mouseClick(host->GetButton(OndixCorvane::IDC_EXPAND), Qt::LeftButton);
        QWidget* slider = host->GetPluginWindow()->GetDlgItem(1169)->GetWidget();
        QTest::keyClick(slider, Qt::Key_End);
        QApplication::processEvents();
        EXPECT_TRUE(host->GetPlugin()->IsEnabled()) << "moving its fader switched the panel on";
        EXPECT_EQ(host->GetPlugin()->GetFader(1169)->GetEditValue(), 500);
    });
    // Sharpening overshoots on both sides of the edge.
    const LockedBitmap& after = *doc->GetActiveLayer()->GetBitmap();
    const int y = after.Height() / 2, x = after.Width() / 2;
    EXPECT_LT(after.GetRow(y)[4 * (x - 1)], 40);
    EXPECT_GT(after.GetRow(y)[4 * x], 210);
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}

TEST_F(PanelFadersEndToEnd, QuenvelsBlackAndWhiteFilmMovedOnItsRedSliderTurnsThePictureGreyAndUndoes)
{
    CTavrinDoc* doc = Active();
    LockedBitmap& pixels = *doc->GetActiveLayer()->GetBitmap();
    // Red on the left, blue on the right (blue, green, red in memory).
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) {
            BYTE* p = pixels.GetRow(y) + 4 * x;
            p[0] = x < pixels.Width() / 2 ? 30 : 220;
            p[1] = 40;
            p[2] = x < pixels.Width() / 2 ? 220 : 30;
        }
    const Kernel::CPtr<LockedBitmap> before = pixels.Clone();
    Session(ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        OndixCorvane::CvnPluginHost* host = HostOf(window, "PluginBWFilm");
        ASSERT_NE(host, nullptr) << "the default stack holds the black and white film panel";
        if (host->IsMinimized()) QTest::mouseClick(host->GetButton(OndixCorvane::IDC_EXPAND), Qt::LeftButton);
        QTest::keyClick(host->GetPluginWindow()->GetDlgItem(1135)->GetWidget(), Qt::Key_End);
        QApplication::processEvents();
        EXPECT_TRUE(host->GetPlugin()->IsEnabled()) << "moving its fader switched the panel on";
        EXPECT_EQ(host->GetPlugin()->GetValue(1135), 200);
    });
    const LockedBitmap& after = *doc->GetActiveLayer()->GetBitmap();
    const int y = after.Height() / 2;
    const BYTE* red = after.GetRow(y) + 4 * 10;
    const BYTE* blue = after.GetRow(y) + 4 * (after.Width() - 10);
    for (const BYTE* p : {red, blue}) {
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
    }
    EXPECT_GT(red[0], blue[0] + 40) << "red at twice its weight turns lighter than blue";
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}

namespace {

// Pixels of the middle row of what the session's view draws: reddish ones and grey ones.
struct ViewRow {
    int reddish = 0;
    int grey = 0;
};

ViewRow ViewMiddleRow(CCorvaneDlg& window)
{
    const QImage drawn = window.GetView()->grab().toImage();
    ViewRow row;
    for (int x = 0; x < drawn.width(); ++x) {
        const QColor c = drawn.pixelColor(x, drawn.height() / 2);
        row.reddish += c.red() > c.blue() + 100;
        row.grey += c.red() > 60 && std::abs(c.red() - c.green()) <= 2 && std::abs(c.green() - c.blue()) <= 2;
    }
    return row;
}

} // namespace

// A colour map applies while the view draws: the fader's move shows at once, with no render, and
// OK applies the same in one undo step.
TEST_F(PanelFadersEndToEnd, AColourMapFaderShowsInTheViewAtOnceWithoutARender)
{
    CTavrinDoc* doc = Active();
    LockedBitmap& pixels = *doc->GetActiveLayer()->GetBitmap();
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) {
            BYTE* p = pixels.GetRow(y) + 4 * x;
            p[0] = 30;
            p[1] = 40;
            p[2] = 220;
        }
    const Kernel::CPtr<LockedBitmap> before = pixels.Clone();
    Session(ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        QApplication::processEvents();
        const ViewRow shown = ViewMiddleRow(window);
        ASSERT_GT(shown.reddish, 50) << "the view shows the red picture";
        OndixCorvane::CvnPluginHost* host = HostOf(window, "PluginBWFilm");
        ASSERT_NE(host, nullptr);
        if (host->IsMinimized()) QTest::mouseClick(host->GetButton(OndixCorvane::IDC_EXPAND), Qt::LeftButton);
        QTest::keyClick(host->GetPluginWindow()->GetDlgItem(1135)->GetWidget(), Qt::Key_End);
        QApplication::processEvents();
        EXPECT_NE(window.GetSession().GetRealtimeEffect(), nullptr) << "the change is applied while drawing";
        EXPECT_EQ(window.GetSession().GetTargetBitmap(), nullptr) << "no render was needed";
        const ViewRow changed = ViewMiddleRow(window);
        EXPECT_EQ(changed.reddish, 0);
        EXPECT_GE(changed.grey, shown.reddish) << "where the view was red it is grey";
    });
    const BYTE* p = doc->GetActiveLayer()->GetBitmap()->GetRow(pixels.Height() / 2) + 4 * 10;
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}
