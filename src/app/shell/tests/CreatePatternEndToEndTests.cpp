// Edit > Create Pattern in the running program, offscreen: with only shared categories the
// dialog offers a new "My Patterns", and OK stores the selected part as a pattern there,
// leaving the document's history alone.
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/dialogs/galleries/CreatePatternDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/galleries/core/GalleryGroup.h"
#include "src/galleries/patterns/PatternItem.h"
#include "src/galleries/patterns/PatternManager.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"

using CreatePatternEndToEnd = RunningProgram;

// Selects a 40 by 20 part of a plain document and runs the command with a hook that notes the
// categories offered and presses OK. It then looks the stored pattern up in the pattern manager by
// its group's name and compares its size with the selection's.
TEST_F(CreatePatternEndToEnd, TheSelectedPartBecomesAPatternInMyPatterns)
{
    Start(QSize(200, 100), qRgb(10, 200, 30));
    CTavrinDoc& doc = *Active();
    auto selection = std::make_unique<CRegion>(8);
    // Right and bottom are exclusive, so the selection is 50 - 10 = 40 wide and 30 - 10 = 20 high,
    // the size expected of the pattern.
    selection->Create(CRect(10, 10, 50, 30), 255, 8);
    doc.SetSelectionRegion(std::move(selection));
    ASSERT_TRUE(Enabled(ID_CREATE_PATTERN));
    // Counted after the selection is set, so that only the command itself could change it.
    const int steps = GetCommandStack(&doc)->UndoSize();

    std::vector<std::string> offered;
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* list = dynamic_cast<CListBox*>(dialog.GetDlgItem(CCreatePatternDlg::IDC_CATEGORY));
        // If the list is not found, nothing is collected and the comparison below fails instead of
        // the loop crashing.
        for (int row = 0; list && row < list->GetCount(); ++row) offered.push_back(list->GetText(row));
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_CREATE_PATTERN);
    CDialog::SetRunHook({});
    EXPECT_EQ(offered, std::vector<std::string>{"My Patterns"});
    EXPECT_EQ(GetCommandStack(&doc)->UndoSize(), steps);

    CPatternManager& patterns = GetPatternManager();
    patterns.AddObserver(nullptr);
    int mine = -1;
    for (int group = 0; group < patterns.GetGroupCount(); ++group)
        if (patterns.GetGroup(group)->GetName() == "My Patterns") mine = group;
    ASSERT_GE(mine, 0);
    // The group's items are read between this call and its matching EndUseGroup.
    patterns.BeginUseGroup(mine);
    ASSERT_EQ(patterns.GetGroup(mine)->GetItemCount(), 1);
    auto* item = dynamic_cast<CPatternItem*>(patterns.GetGroup(mine)->GetItem(0));
    ASSERT_TRUE(item);
    const Kernel::CPtr<LockedBitmap> picture = item->GetBitmap();
    ASSERT_TRUE(picture);
    EXPECT_EQ(CSize(picture->Width(), picture->Height()), CSize(40, 20));
    patterns.EndUseGroup(mine);
    patterns.RemoveObserver(nullptr);
}
