// Select > Modify > Contract in the running program, offscreen: the "Number of pixels" dialog
// previews, OK contracts the selection as one undo step and undo brings it back.
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SliderCtrl.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/selection/SelectionCommandIds.h"
#include "src/dialogs/modifyselection/ModifySelectionDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/DocumentWindows.h"

#include <gtest/gtest.h>

namespace {

struct ModifySelectionEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(40, 40), qRgb(9, 9, 9)); }
};

} // namespace

TEST_F(ModifySelectionEndToEnd, ContractFromTheMenuShrinksTheSelectionAndUndoRestoresIt)
{
    CTavrinDoc* doc = app.GetDocumentWindows()->GetActiveDocument();
    auto region = std::make_unique<CRegion>();
    region->Create(CRect(10, 10, 30, 30), 255, 8);
    doc->SetSelectionRegion(std::move(region));
    CDialog::SetRunHook([](CDialog& d) {
        auto& amount = dynamic_cast<CNumPixelsDlg&>(d);
        EXPECT_EQ(amount.windowTitle().toStdString(), "Contract Selection");
        auto& slider = dynamic_cast<CSliderCtrl&>(*d.GetDlgItem(CNumPixelsDlg::IDC_AMOUNT_SLIDER));
        slider.SetPos(4);
        d.SendMessage(WM_HSCROLL, 0, LPARAM(&slider));
        amount.OnPreviewTimer();
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_SELECTION_CONTRACT);
    EXPECT_EQ(doc->GetSelectionRegion()->GetBounds(), CRect(14, 14, 26, 26));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetSelectionRegion()->GetBounds(), CRect(10, 10, 30, 30));
}
