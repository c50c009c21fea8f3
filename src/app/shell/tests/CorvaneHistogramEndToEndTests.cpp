// The photo workspace's histogram pane in the running program, offscreen: Quenvel opened from
// the Effects menu counts the picture, follows the Curves panel's black pointer dragged in the
// stack, and OK then Undo leave the document as the other Quenvel tests check.
#include "src/app/shell/tests/PicturePixels.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/panels/CurvesParametricWnd.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/panels/PluginCurvesParametric.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/HistogramDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

using CorvaneHistogramEndToEnd = RunningProgram;

// Whether the histogram draws anything in the columns of levels [from, to] (of 256).
bool DrawsAtLevels(HistogramStatic& control, int from, int to)
{
    const QImage picture = control.grab().toImage();
    const QColor ground = picture.pixelColor(picture.width() / 2, 2);
    const int y = picture.height() - 4; // near the base line, where a spike is widest
    for (int x = std::max(1, from * picture.width() / 256 - 1); x <= std::min(picture.width() - 2, to * picture.width() / 256 + 1); ++x)
        if (picture.pixelColor(x, y) != ground) return true;
    return false;
}

CvnPluginHost* CurvesHost(CvnControlDialog& stack)
{
    for (const auto& host : stack.GetHosts())
        if (host->GetPlugin()->GetClassName() == PluginCurvesParametric::kClassName) return host.get();
    return nullptr;
}

} // namespace

TEST_F(CorvaneHistogramEndToEnd, ThePaneCountsTheDarkPictureAndFollowsTheCurvesBlackPointer)
{
    // Two dark greys: levels 40 on the left, 90 on the right.
    Start(QSize(200, 150), qRgb(40, 40, 40));
    CTavrinDoc* doc = Active();
    LockedBitmap& pixels = *doc->GetActiveLayer()->GetBitmap();
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 100; x < pixels.Width(); ++x) std::fill_n(pixels.GetRow(y) + 4 * x, 3, BYTE(90));
    const Kernel::CPtr<LockedBitmap> before = pixels.Clone();
    bool ran = false;
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CCorvaneDlg*>(&dialog);
        ASSERT_NE(window, nullptr);
        ran = true;
        window->resize(1000, 700);
        QApplication::processEvents();
        HistogramDlg* pane = window->GetHistogram();
        ASSERT_NE(pane, nullptr) << "Quenvel asks for the histogram pane";
        HistogramStatic& control = *pane->GetHistogramControl();
        ASSERT_GT(control.width(), 100);
        // The picture's two levels, and nothing in the light half.
        ASSERT_TRUE(QTest::qWaitFor([&] { return DrawsAtLevels(control, 40, 40); }, 20000));
        EXPECT_TRUE(DrawsAtLevels(control, 90, 90));
        EXPECT_FALSE(DrawsAtLevels(control, 128, 255)) << "a dark picture draws on the left only";

        // The black pointer dragged to level 64: level 40 goes black, 90 moves down to about 35.
        CvnPluginHost* host = CurvesHost(*window->GetControlDialog());
        ASSERT_NE(host, nullptr);
        if (host->IsMinimized()) host->OnExpand();
        auto& curves = static_cast<CurvesParametricWnd&>(*host->GetPluginWindow());
        CLevelsSlider& range = curves.GetRangeSlider();
        QTest::mousePress(&range, Qt::LeftButton, {}, QPoint(0, range.height() / 2));
        for (int x = 0; x < range.width() && range.GetHandleValue(0) < 64; ++x) QTest::mouseMove(&range, QPoint(x, range.height() / 2));
        QTest::mouseRelease(&range, Qt::LeftButton, {}, QPoint(range.x(), range.height() / 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !DrawsAtLevels(control, 85, 95); }, 20000)) << "the spike at 90 moved";
        EXPECT_TRUE(DrawsAtLevels(control, 30, 40));
        EXPECT_FALSE(DrawsAtLevels(control, 128, 255));
        QTest::mouseClick(window->GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
    });
    Command(ID_FIX_PHOTO);
    CDialog::SetRunHook({});
    ASSERT_TRUE(ran);
    EXPECT_EQ(doc->GetActiveLayer()->GetPixelAt(CPoint(20, 20)) & 0xFFFFFF, 0u) << "level 40 went black";
    EXPECT_LT(doc->GetActiveLayer()->GetPixelAt(CPoint(150, 20)) & 0xFF, 60u) << "level 90 went down";
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetActiveLayer()->GetPixelAt(CPoint(20, 20)) & 0xFF, 40u);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}
