// The Layers tab's "Edit Fill..." in the running program, offscreen: Linear chosen in the
// dialog turns a blue fill layer into a black-to-white gradient across it as one step, which
// undo takes back.
#include "platform/ui/dialog/DialogControls.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/dialogs/vectorfill/VectorFillDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/VectorLayer.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/undo/core/LumivexCmdStack.h"

namespace {

struct VectorFillDialogEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(60, 40), qRgb(255, 255, 255)); }
};

} // namespace

TEST_F(VectorFillDialogEndToEnd, LinearChosenInEditFillShadesTheLayerAsOneStep)
{
    CTavrinDoc& doc = *Active();
    auto made = std::make_unique<CVectorLayer>();
    made->SetDocument(&doc);
    // Fill colours keep red in the lowest byte, so 0xFF0000 is blue. Shown gives red in the
    // highest byte, hence 0x0000FF for the same colour.
    const CSolidFill blue(0xFF0000, 255);
    made->SetFill(&blue);
    // Kept because ownership passes to the document on the next line.
    CVectorLayer* layer = made.get();
    doc.AddLayer(std::move(made), true);
    ASSERT_EQ(doc.GetActiveLayer(), layer);
    EXPECT_EQ(Shown(CPoint(5, 20)), 0x0000FFu);

    bool shown = false;
    CDialog::SetRunHook([&](CDialog& dialog) {
        // Other dialogs are left alone, and shown proves that the right one did run.
        if (!dynamic_cast<CVectorFillDlg*>(&dialog)) return;
        shown = true;
        auto& type = dynamic_cast<CComboBox&>(*dialog.GetDlgItem(CVectorFillDlg::IDC_TYPE));
        type.SetCurSel(FillType::Linear);
        // Setting the selection from code sends no notification, so the one a user's choice would
        // cause is sent by hand.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CVectorFillDlg::IDC_TYPE, CBN_SELCHANGE), LPARAM(&type));
        // Checked before OK is sent: the layer changes while the dialog is still open.
        EXPECT_EQ(dynamic_cast<const CFill*>(layer->GetFill())->GetFillType(), FillType::Linear) << "shown at once";
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_EDIT_LAYER_FILL);
    ASSERT_TRUE(shown);
    // Across 60 pixels, column 2 is about 9 of 255 and column 57 about 242, which leaves room
    // around the limits of 32 and 224.
    EXPECT_LT(Shown(CPoint(2, 20)) & 0xFF, 0x20u) << "black at the left";
    EXPECT_GT(Shown(CPoint(57, 20)) & 0xFF, 0xE0u) << "white at the right";

    // A single undo has to take back both the change shown at once and the OK.
    GetCommandStack(&doc)->Undo();
    const auto* fill = dynamic_cast<const CSolidFill*>(layer->GetFill());
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetColour(), 0xFF0000u);
    EXPECT_EQ(Shown(CPoint(30, 20)), 0x0000FFu);
}
