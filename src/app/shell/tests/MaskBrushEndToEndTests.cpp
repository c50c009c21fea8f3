// The mask brush in the running program, offscreen: Effects > Quenvel..., a panel switched on
// by its fader, its mask button's "New Mask", a stroke painted on the view, Accept, OK: the
// panel's effect reaches the document only under the painted regions, as one step undo takes
// back.
#include "src/app/shell/tests/MaskStroke.h"
#include "src/app/shell/tests/PicturePixels.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PanelTemplates.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/MaskDialog.h"
#include "src/corvane/workspace/ToolColumn.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>


using namespace OndixCorvane;

namespace {

using MaskBrushEndToEnd = RunningProgram;

// Stripes ten pixels wide, dark and light by turns: sharpening changes every edge.
void PaintStripes(LockedBitmap& pixels)
{
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) std::fill_n(pixels.GetRow(y) + 4 * x, 3, BYTE(x / 10 % 2 ? 210 : 40));
}

CvnPluginHost* UnsharpHost(CCorvaneDlg& window)
{
    for (const auto& host : window.GetControlDialog()->GetHosts())
        if (host->GetPlugin()->GetClassName() == "PluginUnsharpMask") return host.get();
    return nullptr;
}

} // namespace

TEST_F(MaskBrushEndToEnd, APanelMaskedByAStrokeChangesTheDocumentOnlyUnderItAsOneStep)
{
    Start(QSize(200, 150), qRgb(128, 128, 128));
    CTavrinDoc* doc = Active();
    PaintStripes(*doc->GetActiveLayer()->GetBitmap());
    const Kernel::CPtr<LockedBitmap> before = doc->GetActiveLayer()->GetBitmap()->Clone();
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CCorvaneDlg*>(&dialog);
        ASSERT_NE(window, nullptr);
        window->resize(1000, 700);
        QApplication::processEvents();
        CvnPluginHost* host = UnsharpHost(*window);
        ASSERT_NE(host, nullptr);
        if (host->IsMinimized()) QTest::mouseClick(host->GetButton(IDC_EXPAND), Qt::LeftButton);
        QTest::keyClick(host->GetPluginWindow()->GetDlgItem(1169)->GetWidget(), Qt::Key_End);
        QApplication::processEvents();
        ASSERT_TRUE(host->GetPlugin()->IsEnabled());
        // The panel's mask button, and "New Mask" in its menu.
        CvnPluginHost::MaskMenu() = [](const std::vector<MaskMenuItem>&) { return CvnPluginHost::kMaskNew; };
        QTest::mouseClick(host->GetButton(IDC_MASK), Qt::LeftButton);
        // While a render still waits the menu comes a moment later.
        for (int i = 0; i < 200 && window->GetSession().GetMode() != Corvane::ModeMask; ++i) QTest::qWait(10);
        CvnPluginHost::MaskMenu() = {};
        ASSERT_EQ(window->GetSession().GetMode(), Corvane::ModeMask);
        auto* panel = dynamic_cast<MaskDialog*>(window->GetToolColumn()->GetActive());
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(window->GetView()->GetDisplayMode(), CCorvaneScrollView::Mask);
        // A stroke across the left part of the picture, the brush 20 image pixels wide.
        PaintMaskStroke(*window->GetView(), *panel, 75, 30, 70, 20);
        EXPECT_FALSE(panel->GetParams()->GetOutline().IsEmpty());
        panel->AcceptButton()->click();
        ASSERT_EQ(window->GetSession().GetMode(), Corvane::ModeNone);
        ASSERT_TRUE(host->GetPlugin()->GetMask());
        // The session's own render shows the panel's effect under the mask only. The render
        // made before the mask, with the effect everywhere, may still be the target for a while.
        const auto rendered = [&] { return window->GetSession().GetTargetBitmap(); };
        const auto levelAt = [&](int x) { return int(rendered()->GetRow(75)[4 * x]); };
        EXPECT_TRUE(QTest::qWaitFor([&] { return rendered() && levelAt(149) == 40 && levelAt(150) == 210; }, 20000))
            << "the effect shows outside the mask";
        ASSERT_TRUE(rendered());
        EXPECT_LT(levelAt(49), 40);
        QTest::mouseClick(window->GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
    });
    Command(ID_FIX_PHOTO);
    CDialog::SetRunHook({});
    const LockedBitmap& after = *doc->GetActiveLayer()->GetBitmap();
    const auto grey = [](const LockedBitmap& pixels, int x, int y) { return int(pixels.GetRow(y)[4 * x]); };
    // Under the stroke the edges overshoot; away from it every pixel is as it was.
    EXPECT_LT(grey(after, 49, 75), 40);
    EXPECT_GT(grey(after, 50, 75), 210);
    int changedAway = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool nearStroke = x >= 10 && x <= 90 && y >= 55 && y <= 95;
            if (!nearStroke) changedAway += grey(after, x, y) != grey(*before, x, y);
        }
    EXPECT_EQ(changedAway, 0);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}
