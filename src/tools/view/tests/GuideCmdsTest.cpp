// Adding, deleting and moving guides: each undoes and redoes to both guide sets exactly; a
// recorded step carries only its position or index.
#include "src/tools/view/GuideCmds.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"

#include <gtest/gtest.h>

namespace {
// A document with horizontal guides at 10 and 30 and a vertical one at 5; the flag true stands for
// the vertical set.
struct GuideCmdsTest : ::testing::Test {
    CTavrinDoc doc;
    GuideCmdsTest()
    {
        doc.SetSize(CSize(100, 80));
        InstallCommandStack(doc, 10);
        doc.GetGuides(false).Positions() = {10, 30};
        doc.GetGuides(true).Positions() = {5};
    }
    // The command needs its document before the session executes it.
    int Run(Kernel::CPtr<CCmd> command)
    {
        command->SetDocument(&doc);
        return CmdSession(&doc).Execute(command);
    }
    // Returns copies, so a state taken before a step can be compared with the one after it.
    std::pair<std::vector<double>, std::vector<double>> Sets() const
    {
        return {doc.GetGuides(false).Positions(), doc.GetGuides(true).Positions()};
    }
};
} // namespace

TEST_F(GuideCmdsTest, AddDeleteAndMoveEachUndoAndRedoToBothSetsExactly)
{
    // The steps build on each other, since each is left redone: the vertical set becomes {5,
    // 42.5}, the horizontal one {30} after the deletion and {77.25} after the move.
    const Kernel::CPtr<CCmd> steps[] = {new AddGuideCmd(42.5, true), new DeleteGuideCmd(0, false),
                                        new MoveGuideCmd(0, false, 77.25)};
    for (const Kernel::CPtr<CCmd>& step : steps) {
        const auto before = Sets();
        ASSERT_EQ(Run(step), CmdResult::Done) << step->GetDescription(0);
        const auto after = Sets();
        EXPECT_NE(after, before);
        GetCommandStack(&doc)->Undo();
        EXPECT_EQ(Sets(), before) << step->GetDescription(0);
        GetCommandStack(&doc)->Redo();
        EXPECT_EQ(Sets(), after) << step->GetDescription(0);
    }
    EXPECT_EQ(doc.GetGuides(true).Positions(), (std::vector<double>{5, 42.5}));
    EXPECT_EQ(doc.GetGuides(false).Positions(), (std::vector<double>{77.25}));
    // One horizontal guide is left, so index 5 is out of range and the command reports that
    // nothing was done.
    EXPECT_EQ(Run(new DeleteGuideCmd(5, false)), CmdResult::NothingDone);
}

TEST_F(GuideCmdsTest, ARecordedMoveNamesNoGuideAndARecordedAddActsOnTheHorizontalGuides)
{
    EXPECT_EQ(Run(MoveGuideCmd(0, true, 9).Clone()), CmdResult::Done) << "a copy keeps every field";

    CMemFile file;
    {
        // The inner scope ends the storing archive, so that everything is in the file before
        // Detach takes its contents.
        CArchive out(&file, CArchive::store);
        MoveGuideCmd(0, true, 9).Serialize(out);
        AddGuideCmd(12, true).Serialize(out);
    }
    CMemFile stored(file.Detach());
    CArchive in(&stored, CArchive::load);
    Kernel::CPtr<CCmd> move(new MoveGuideCmd), add(new AddGuideCmd);
    // Read back in the order written, move first.
    move->Serialize(in);
    add->Serialize(in);
    // The stored move no longer says which guide it meant, so it does nothing, although its clone
    // above worked.
    EXPECT_EQ(Run(move), CmdResult::NothingDone);
    ASSERT_EQ(Run(add), CmdResult::Done);
    // Written for the vertical set, the add comes back with the default orientation and lands at
    // the end of the horizontal one.
    EXPECT_EQ(doc.GetGuides(false).Positions().back(), 12);
}

// Builds the record by hand: the schema number, the base command's part, then the position as an
// unsigned long. Loading has to take 64 as an integer, not as the bytes of a floating-point
// number.
TEST(GuideCmdsStoredForm, ASchemaTenPositionIsAWholeNumber)
{
    CMemFile file;
    {
        CArchive out(&file, CArchive::store);
        int schema = 10;
        OCFF::SerializeSchema(out, schema);
        CCmd().Serialize(out);
        unsigned long position = 64;
        OCFF::Serialize(out, position);
    }
    CMemFile stored(file.Detach());
    CArchive in(&stored, CArchive::load);
    AddGuideCmd read;
    read.Serialize(in);
    CTavrinDoc doc;
    read.SetDocument(&doc);
    ASSERT_EQ(read.Do(), CmdResult::Done);
    EXPECT_EQ(doc.GetGuides(false).Positions(), (std::vector<double>{64}));
}
