// Select > Store Selection in the running program, offscreen: the dialog with "New" asks for
// the name, the selection becomes a channel of that name, and undo takes it away.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/selection/SelectionCommandIds.h"
#include "src/dialogs/storedselection/StoredSelectionDlg.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/DocumentWindows.h"

#include <gtest/gtest.h>

namespace {

struct StoredSelectionEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(30, 30), qRgb(50, 60, 70)); }
};

} // namespace

TEST_F(StoredSelectionEndToEnd, StoreSelectionAsANewNamedChannelAndUndoIt)
{
    CTavrinDoc* doc = app.GetDocumentWindows()->GetActiveDocument();
    auto region = std::make_unique<CRegion>();
    region->Create(CRect(2, 2, 9, 9), 255, 8);
    doc->SetSelectionRegion(std::move(region));
    std::vector<std::string> shown;
    CDialog::SetRunHook([&shown](CDialog& d) {
        if (dynamic_cast<CNameDlg*>(&d)) {
            shown.push_back("name");
            d.SetDlgItemText(CNameDlg::IDC_NAME, "Mask");
        } else {
            shown.push_back("store");
        }
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_SELECT_SAVESELECTION);
    EXPECT_EQ(shown, (std::vector<std::string>{"store", "name"}));
    ASSERT_EQ(doc->GetChannelCount(), 1);
    EXPECT_EQ(doc->GetChannel(0)->GetName(), "Mask");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetChannelCount(), 0);
}
