// Every selection command reads back from its stored form what it wrote: storing the read copy
// gives the same bytes, and the copy has the original's class.
#include "src/commands/selection/commands/tests/SelectionTestDoc.h"

#include "src/commands/base/SetPaintToSelectCmd.h"
#include "src/commands/selection/commands/ModifySelectionCmds.h"
#include "src/commands/selection/commands/ShapeSelectionCmds.h"
#include "src/commands/selection/commands/StoredSelectionCmds.h"
#include "src/commands/selection/commands/WholeSelectionCmds.h"
#include "src/view/toolbase/MoveSelectionCmd.h"

#include <functional>

// The copy is compared through its bytes, so a field that Serialize writes but reads back wrongly
// shows up in the second store. A field left out of both directions makes no difference here, so a
// new member also needs its own check.
TEST_F(SelectionTest, EveryCommandReadsBackWhatItStored)
{
    // Factories rather than finished objects: a command is made only when its turn comes and is
    // released at the end of that turn. Add a new stored command here, with arguments unlike its
    // defaults, or a value that reading skips can pass unnoticed.
    const std::vector<std::function<CCmd*()>> makers = {
        [] { return new CRectangleSelectionCmd(CRect(1, 2, 30, 40), CombineMode::Subtract, 3); },
        [] { return new CEllipseSelectionCmd(CRect(1, 2, 30, 40), CombineMode::Intersect, true, 2); },
        [] { return new CPolygonSelectionCmd({{1, 2}, {30, 4}, {5, 60}}, CombineMode::Add, true, 1); },
        [] { return new CCreateMultiRowSelectionCmd(4, 7, false, CombineMode::Replace, 2); },
        [] { return new CMagicWandSelectionCmd(CPoint(3, 4), 33, true, false, true, CombineMode::Subtract); },
        [] { return new CSelectAllCmd; },
        [] { return new CDeselectSelectionCmd; },
        [] { return new CReselectSelectionCmd; },
        [] { return new CMoveSelectionCmd(CPoint(5, 6), true); },
        [] { return new CSetPaintToSelectCmd(false); },
        [] { return new CBorderSelectionCmd(7); },
        [] { return new CThresholdSelectionCmd(99); },
        [] { return new ModifySelectionCmd(1, 2, -3); },
        [] { return new CInvertSelectionCmd; },
        [] { return new CGrowSelectionCmd(40, true); },
        [] { return new CSelectSimilarCmd(41, true); },
        [] { return new CCreateSelectionFromChannelCmd(2); },
        [] { return new CCreateSelectionFromLayerAlphaCmd; },
        [] { return new CCreateSelectionFromLayerMaskCmd; },
        [] {
            auto* save = new CSaveSelectionCmd;
            save->SetChannelName("Kept");
            return save;
        },
        [] { return new CLoadSelectionCmd(nullptr, 1000, CombineMode::Intersect); },
        [] { return new CDeleteAlphaChannelCmd(2); },
    };
    for (const auto& make : makers) {
        const Kernel::CPtr<CCmd> command(make());
        // Set before storing, because the check further down expects the flag to travel with the
        // stored bytes.
        command->SetInteractive(false);
        SCOPED_TRACE(command->GetRuntimeClass()->m_lpszClassName);
        const std::vector<BYTE> stored = Store(*command);
        const Kernel::CPtr<CCmd> read = ReadBack(stored);
        // The lines below dereference the copy. A failure here leaves the whole test, so the
        // makers after it are not tried.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetRuntimeClass(), command->GetRuntimeClass());
        EXPECT_FALSE(read->IsInteractive());
        EXPECT_EQ(Store(*read), stored);
        // A clone has to carry the same stored state, the interactive flag included. The temporary
        // it returns lives until the end of this statement.
        EXPECT_EQ(Store(*command->Clone()), stored);
    }
}
