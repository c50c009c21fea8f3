// A pen tablet in the running program, played by the scripted driver: the pressure dialog
// opened from the Standard toolbar's button reshapes the pen tip's pressure, its "Enable
// Pressure Input" switch decides whether the brush's dabs follow the pen, the Smart Selection
// Brush seeds as wide as the pen presses, and an express key selects its tool.
#include "platform/tablet/FakeTabletBackend.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/TavrinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/settings/Preferences.h"
#include "src/tablet/PressureResponse.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushMt.h"
#include "src/tools/select/PaintSelectionMt.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/app/shell/tests/PressureDialogFromToolbar.h"
#include "src/app/shell/tests/RunningProgram.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TabletEndToEnd : RunningProgram {
    std::shared_ptr<FakeTabletBackend> driver = std::make_shared<FakeTabletBackend>();
    CMainFrame* frame = nullptr;

    void SetUp() override
    {
        driver->controls = {{WTX_EXPKEYS2, 0, 6, 1, true, 0, 0}};
        driver->pressureAxes = {AXIS{0, 1024, 0, 0}};
        WinTabSetBackend(driver);
        Start(QSize(300, 200), qRgb(255, 255, 255));
        frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(driver->Context(), nullptr) << "the program opened its tablet context";
        driver->SendProximity(true);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        RunningProgram::TearDown();
        WinTabSetBackend(nullptr);
    }
    // The pen sends a packet; the main window takes it from its queue.
    void Pen(UINT cursor, UINT pressure)
    {
        PACKET packet;
        packet.pkCursor = cursor;
        packet.pkNormalPressure = pressure;
        driver->SendPacket(packet);
        QCoreApplication::processEvents();
    }
    void Mouse(CTavrinView& view, QEvent::Type type, CPoint docPoint)
    {
        const CPoint at = view.DocToView(docPoint);
        const QPointF p(at.x, at.y);
        QMouseEvent event(type, p, view.mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }
    // A straight stroke of the pen tip at constant pressure, a packet before every step of 10 pixels.
    void PenDrag(CTavrinView& view, CPoint from, CPoint to, UINT pressure)
    {
        Pen(1, 0);
        const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 10;
        for (int i = 0; i <= steps; ++i) {
            Pen(1, pressure);
            const CPoint at(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
            Mouse(view, i == 0 ? QEvent::MouseButtonPress : QEvent::MouseMove, at);
        }
        Mouse(view, QEvent::MouseButtonRelease, to);
    }
    // A horizontal stroke of the pen tip at constant pressure; answers the painted rows at its middle.
    int PenStroke(CTavrinView& view, int y, UINT pressure)
    {
        PenDrag(view, {50, y}, {150, y}, pressure);
        int rows = 0;
        for (int row = y - 40; row <= y + 40; ++row) rows += view.GetDocument()->GetActiveLayer()->GetPixelAt({100, row}) != 0xFFFFFFFFu;
        return rows;
    }
};

} // namespace

TEST_F(TabletEndToEnd, ACurveBentInThePressureDialogReshapesThePensPressure)
{
    OpenPressureDialog(*frame, [&](CPressureStudioDlg& dialog) {
        Pen(1, 512);
        ASSERT_EQ(dialog.GetCurrentCursor(), 1);
        CProfileWnd& view = dialog.GetProfileView();
        const CPoint from = view.ToPixel(0.5, 0.5), to = view.ToPixel(0.5, 0.1);
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(from.x, from.y));
        QTest::mouseMove(&view, QPoint(to.x, to.y));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(to.x, to.y));
    });
    Pen(1, 0);
    Pen(1, 512);
    const int reshaped = CToolManager::Instance().GetSmoothedPressure();
    EXPECT_LT(reshaped, 200) << "half pressure reaches the tools bent down";
    CPressureInputResponseCurves stored;
    stored.LoadDefaultConfiguration();
    ASSERT_NE(stored.GetCurve(1), nullptr) << "\"Pressure Response Curves\" holds the curve";
    EXPECT_EQ(stored.GetCurve(1)->GetOnCurveCount(), 3);
    EXPECT_EQ(int(std::lround(EvaluateResponseCurve(*stored.GetCurve(1), 0.5) * 1024)), reshaped);
}

TEST_F(TabletEndToEnd, BrushDabsFollowThePenOnlyWhilePressureInputIsEnabled)
{
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    view.SetZoom(1, 1);
    frame->SendMessage(WM_COMMAND, WPARAM(ID_TOOL_PAINTBRUSH));
    auto* brush = dynamic_cast<CBrushMt*>(CToolManager::Instance().GetCurrentTool());
    ASSERT_NE(brush, nullptr);
    ASSERT_NE(brush->GetBrushTip(), nullptr);
    brush->GetBrushTip()->m_SizeController = DynamicsController::Pressure;

    OpenPressureDialog(*frame, [](CPressureStudioDlg& dialog) {
        dynamic_cast<CButton*>(dialog.GetDlgItem(CPressureStudioDlg::IDC_ENABLE_PRESSURE))->SetCheck(BST_UNCHECKED);
    });
    EXPECT_FALSE(GetPreferences().GetPressureInput());
    const int full = PenStroke(view, 50, 256);
    EXPECT_DOUBLE_EQ(brush->GetBrushTip()->m_CurrentPressure, 1.0);

    OpenPressureDialog(*frame, [](CPressureStudioDlg& dialog) {
        dynamic_cast<CButton*>(dialog.GetDlgItem(CPressureStudioDlg::IDC_ENABLE_PRESSURE))->SetCheck(BST_CHECKED);
    });
    const int light = PenStroke(view, 130, 256);
    EXPECT_DOUBLE_EQ(brush->GetBrushTip()->m_CurrentPressure, 0.25);
    EXPECT_GT(full, 0);
    EXPECT_LT(light, full) << "a quarter of the pressure paints narrower dabs";
}

TEST_F(TabletEndToEnd, TheSmartSelectionBrushSeedsAsWideAsThePenPresses)
{
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    view.SetZoom(1, 1);
    CTavrinDoc& doc = *view.GetDocument();
    // Red on the left, blue from x = 150 on.
    doc.GetActiveLayer()->GetBitmap()->Clear(0xFFFF0000);
    const CRect red(0, 0, 150, 200);
    doc.GetActiveLayer()->GetBitmap()->Clear(0xFF0000FF, &red);
    frame->SendMessage(WM_COMMAND, WPARAM(ID_TOOL_PAINTSELECTION));
    auto* tool = dynamic_cast<CPaintSelectionMt*>(CToolManager::Instance().GetCurrentTool());
    ASSERT_NE(tool, nullptr);
    CToolManager::Instance().OnIdle();
    // The tool's default tip: size and opacity follow the pen.
    ASSERT_EQ(tool->GetBrushTip()->m_SizeController, DynamicsController::Pressure);
    ASSERT_EQ(tool->GetBrushTip()->m_OpacityController, DynamicsController::Pressure);
    tool->GetBrushTip()->SetDiameter(40);
    // Without growth a stroke selects exactly the pixels its dabs cover fully.
    tool->SetGrowTolerance(0);
    const auto selected = [&](CPoint at) {
        const CRegion* selection = doc.GetSelectionRegion();
        return selection ? int(selection->GetValueAt(at)) : 0;
    };
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    const int before = stack.UndoSize();

    // A light stroke (a quarter of the pressure) seeds a narrow band along its path.
    PenDrag(view, {30, 100}, {120, 100}, 256);
    CToolManager::Instance().OnIdle();
    EXPECT_DOUBLE_EQ(tool->GetBrushTip()->m_CurrentPressure, 0.25);
    EXPECT_EQ(selected({75, 100}), 255) << "faint dabs still select under the tip";
    EXPECT_EQ(selected({75, 114}), 0) << "narrow dabs";
    EXPECT_EQ(selected({200, 100}), 0) << "the blue side stays out";
    ASSERT_EQ(stack.UndoSize(), before + 1);
    stack.Undo();
    EXPECT_EQ(selected({75, 100}), 0) << "undo restores the empty selection";

    // The same stroke pressed fully: dabs of 40 pixels.
    PenDrag(view, {30, 100}, {120, 100}, 1024);
    CToolManager::Instance().OnIdle();
    EXPECT_DOUBLE_EQ(tool->GetBrushTip()->m_CurrentPressure, 1.0);
    EXPECT_EQ(selected({75, 100}), 255);
    EXPECT_EQ(selected({75, 114}), 255) << "wide dabs";
    EXPECT_EQ(selected({200, 100}), 0);
    EXPECT_EQ(stack.UndoSize(), before + 1) << "one step per stroke; the undone one is gone";
    stack.Undo();
    EXPECT_EQ(selected({75, 114}), 0);
    tool->SetGrowTolerance(0.5f); // the tool outlives the program of this test
}

TEST_F(TabletEndToEnd, AnExpressKeySelectsItsToolOnRelease)
{
    frame->SendMessage(WM_COMMAND, WPARAM(ID_TOOL_MOVE));
    PACKETEXT key;
    key.pkExpKeys.nControl = 6;
    key.pkExpKeys.nState = 1;
    key.pkTouchRing.nControl = key.pkTouchStrip.nControl = 9;
    driver->SendExtPacket(key);
    QCoreApplication::processEvents();
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_MOVE));
    key.pkExpKeys.nState = 0;
    driver->SendExtPacket(key);
    QCoreApplication::processEvents();
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_PAINTBRUSH)) << "key 7's default is the Paintbrush";
}
