// The photo workspace's sessions in the running program, offscreen: Quenvel, an Effects-menu
// filter whose editor is a session, and the Filter Gallery, each opened from its menu item,
// answered in the session dialog, and checked on the document's pixels and undo.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "src/app/shell/tests/PicturePixels.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PanelUndo.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/workspace/PlainSessionDialog.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filters/FilterFactory.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using OndixCorvane::Corvane;
using OndixCorvane::PlainSessionDialog;

namespace {

struct CorvaneEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(200, 150), qRgb(200, 40, 40)); }
    // Runs the command with the session dialog answered by the script, which sees the session.
    void CommandInSession(UINT id, const std::function<int(Corvane&)>& script)
    {
        CDialog::SetRunHook([&](CDialog& dialog) {
            auto* session = dynamic_cast<PlainSessionDialog*>(&dialog);
            ASSERT_NE(session, nullptr);
            ++sessions;
            session->End(script(session->GetSession()));
        });
        Command(id);
        CDialog::SetRunHook({});
    }
    int sessions = 0;
};

} // namespace

TEST_F(CorvaneEndToEnd, QuenvelAcceptedAfterACropCropsTheDocumentAsOneStep)
{
    CTavrinDoc* doc = Active();
    ASSERT_TRUE(Enabled(ID_FIX_PHOTO));
    CommandInSession(ID_FIX_PHOTO, [](Corvane& session) {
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
    const Kernel::CPtr<LockedBitmap> before = pixels.Clone();
    ASSERT_TRUE(Enabled(ID_ARTISTIC_OIL));
    int brush = 0;
    CommandInSession(ID_ARTISTIC_OIL, [&](Corvane& session) {
        auto* oil = dynamic_cast<COilParams*>(session.GetCurrentResource()->GetProfile().GetPlugin(0)->GetParams());
        EXPECT_NE(oil, nullptr) << "the session starts from the command's Oil";
        if (oil) brush = oil->m_brushSize = std::max(2, oil->m_brushSize - 1);
        return IDOK;
    });
    const auto* last = dynamic_cast<const COilParams*>(GetFilterFactory().GetLastFilter());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->m_brushSize, brush) << "the session's parameters were applied";
    EXPECT_FALSE(SamePixels(pixels, *before));
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}

TEST_F(CorvaneEndToEnd, CancelledSessionsLeaveNoStepAndThePixelsAsTheyWere)
{
    CTavrinDoc* doc = Active();
    PaintRamps(*doc->GetActiveLayer()->GetBitmap());
    const Kernel::CPtr<LockedBitmap> before = doc->GetActiveLayer()->GetBitmap()->Clone();
    for (const UINT id : {ID_FIX_PHOTO, ID_FILTER_GALLERY, ID_ARTISTIC_OIL}) {
        CommandInSession(id, [](Corvane& session) {
            session.GetCurrentResource()->GetCrop().SetClip(CRect(0, 0, 50, 50));
            return IDCANCEL;
        });
        EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 0) << id;
        EXPECT_EQ(doc->GetCanvasSize(), CSize(200, 150)) << id;
        EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before)) << id;
    }
    EXPECT_EQ(sessions, 3);
}

TEST_F(CorvaneEndToEnd, CtrlZAndCtrlYInTheSessionUndoAndRedoAPanelsChange)
{
    AfxInstallMessagePump(); // keys reach windows as AfxWinMain has them reach them
    CTavrinDoc* doc = Active();
    for (const bool redoneLast : {true, false}) {
        const DWORD before = doc->GetActiveLayer()->GetPixelAt(CPoint(10, 10));
        const Kernel::CPtr<LockedBitmap> pixels = doc->GetActiveLayer()->GetBitmap()->Clone();
        const int steps = GetCommandStack(doc)->UndoSize();
        CDialog::SetRunHook([&](CDialog& dialog) {
            auto* window = dynamic_cast<PlainSessionDialog*>(&dialog);
            ASSERT_NE(window, nullptr);
            Corvane& session = window->GetSession();
            OndixCorvane::Profile& profile = session.GetCurrentResource()->GetProfile();
            // The user switches a Negative panel on: one record.
            profile.AddPlugin(std::make_unique<OndixCorvane::CvnPlugin>(0, std::make_unique<CInvertParams>()));
            OndixCorvane::CvnPlugin& panel = *profile.GetPlugin(profile.GetPluginCount() - 1);
            session.AddUndo(std::make_unique<OndixCorvane::UndoPlugin>(session, panel, nullptr, std::make_unique<CInvertParams>()));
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
            window->End(IDOK);
        });
        Command(ID_FIX_PHOTO);
        CDialog::SetRunHook({});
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
