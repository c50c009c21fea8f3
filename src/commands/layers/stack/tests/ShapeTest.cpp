// What every layer command shares: the stored form, clones, and no step without a document.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/stack/ClipToLayerBelowCmd.h"
#include "src/commands/layers/stack/ConvertLayerCmds.h"
#include "src/commands/layers/stack/CreateLayerCmds.h"
#include "src/commands/layers/stack/DeleteLayerCmds.h"
#include "src/commands/layers/stack/DuplicateLayerCmd.h"
#include "src/commands/layers/stack/LayerOrderCmd.h"
#include "src/commands/layers/stack/LayerToggleCmds.h"
#include "src/commands/layers/stack/MaskCmds.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/undo/core/CmdSession.h"
#include "platform/testing/ArchiveRoundTrip.h"

#include <functional>

namespace {

// The stored bytes serve as a comparison of all stored fields at once, without an accessor for
// each.
std::vector<BYTE> Stored(const CCmd& command)
{
    return StoreObject(command);
}

// Asks for the base class, so one helper reads every command in the table; the test checks the
// actual class by name.
Kernel::CPtr<CCmd> ReadBack(const std::vector<BYTE>& bytes)
{
    return Kernel::CPtr<CCmd>(static_cast<CCmd*>(ReadStoredObject(bytes, RUNTIME_CLASS(CCmd))));
}

// Holds a factory and not a finished command, because the tests that walk the table each need a
// fresh one. The name is both the expected runtime class name and the suffix of the test's name.
struct StoredCommand {
    const char* name;
    std::function<CCmd*()> make; // parameters away from the creation defaults
};

// A row added here is picked up by the stored-form test and by the test without a document. Its
// name must match the runtime class name exactly, which is why ClipToLayerBelowCmd stands without
// a further C.
const StoredCommand kStoredCommands[] = {
    {"CSelectChannelCmd", [] { return new CSelectChannelCmd(-2, true, false); }},
    {"ClipToLayerBelowCmd",
     [] {
         // This setting is made after construction, so the row needs a body and not a single
         // expression.
         auto* command = new ClipToLayerBelowCmd(false);
         command->SetStepEnabled(false);
         return command;
     }},
    {"CLayerOrderCmd", [] { return new CLayerOrderCmd(nullptr, CLayerOrderCmd::ToBottom); }},
    {"CDuplicateLayerCmd", [] { return new CDuplicateLayerCmd("Sky"); }},
    {"CEnableMaskCmd", [] { return new CEnableMaskCmd(false); }},
    {"CEnableHeightMapCmd", [] { return new CEnableHeightMapCmd(false); }},
    {"CEnableLayerEffectsCmd", [] { return new CEnableLayerEffectsCmd(false); }},
    {"CCreateLayerFromSelectionCmd", [] { return new CCreateLayerFromSelectionCmd(true); }},
    {"CCreateLayerGroupFromLinkedLayersCmd", [] { return new CCreateLayerGroupFromLinkedLayersCmd; }},
    {"CDeleteLayerCmd", [] { return new CDeleteLayerCmd; }},
    {"CDeleteLayersCmd", [] { return new CDeleteLayersCmd(CDeleteLayersCmd::Linked); }},
    {"CAddMaskCmd", [] { return new CAddMaskCmd(false, true); }},
    {"CDeleteMaskCmd", [] { return new CDeleteMaskCmd; }},
    {"CAddHeightMapCmd", [] { return new CAddHeightMapCmd; }},
    {"CDeleteHeightMapCmd", [] { return new CDeleteHeightMapCmd; }},
    {"CConvertLayerToBackgroundCmd", [] { return new CConvertLayerToBackgroundCmd; }},
};

class StoredFormTest : public ::testing::TestWithParam<StoredCommand> {};

} // namespace

TEST_P(StoredFormTest, ReadsBackAsTheSameClassWithTheSameFieldsAndClonesWithoutRecords)
{
    Kernel::CPtr<CCmd> command(GetParam().make());
    // Set before the bytes are taken, so that the clone can be shown to keep the flag.
    command->SetInteractive(false);
    const std::vector<BYTE> bytes = Stored(*command);

    const Kernel::CPtr<CCmd> back = ReadBack(bytes);
    ASSERT_TRUE(back);
    EXPECT_STREQ(back->GetRuntimeClass()->m_lpszClassName, GetParam().name);
    // Storing the object read back must give the same bytes again; a field that was written but
    // not read, or read out of place, would normally show up as a difference.
    EXPECT_EQ(Stored(*back), bytes);
    EXPECT_EQ(back->GetDescription(0), command->GetDescription(0));

    CTavrinDoc doc;
    // The bytes were taken before a document was set, and the clone made afterwards still matches
    // them, so the document is not part of the stored form.
    command->SetDocument(&doc);
    const Kernel::CPtr<CCmd> clone = command->Clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(Stored(*clone), bytes);
    EXPECT_FALSE(clone->IsInteractive());
    EXPECT_EQ(clone->GetUndoEventCount(), 0);
}

// gtest requires unique parameter names made of letters, digits and underscores; class names meet
// that and make a failure easy to place.
INSTANTIATE_TEST_SUITE_P(LayerCommands, StoredFormTest, ::testing::ValuesIn(kStoredCommands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayerCommandShapeTest, DuplicateStoresNoNameOnlyMenuMovesAreRecordedAndChannelSelectionIsNoStep)
{
    // Equal bytes with and without a name mean that the name is not stored, so a duplicate command
    // read back does not bring "Sky" along.
    EXPECT_EQ(Stored(CDuplicateLayerCmd("Sky")), Stored(CDuplicateLayerCmd()));
    // Three arguments select the explicit move, which is kept out of recordings; two select a menu
    // move such as Up, which is recorded.
    EXPECT_FALSE(CLayerOrderCmd(nullptr, nullptr, nullptr).IsRecordable());
    EXPECT_TRUE(CLayerOrderCmd(nullptr, CLayerOrderCmd::Up).IsRecordable());
    const CSelectChannelCmd select(-1, true, true);
    EXPECT_FALSE(select.CanUndo());
    EXPECT_FALSE(select.IsEdit());
}

TEST(LayerCommandShapeTest, WithoutADocumentEveryCommandDoesNothing)
{
    // Emptied first, because a command that has been given no document turns to this source and
    // could otherwise find one left there. The fixture's Run is not used, as it would set a
    // document.
    CCmd::SetActiveDocumentSource({});
    for (const StoredCommand& entry : kStoredCommands) {
        Kernel::CPtr<CCmd> command(entry.make());
        CmdSession session(nullptr);
        EXPECT_EQ(session.Execute(command), CmdResult::NothingDone) << entry.name;
    }
}

TEST(LayerCommandShapeTest, CommandsGivenNoDocumentActOnTheActiveOneAndOpenDialogsOverTheActiveView)
{
    CTavrinDoc doc;
    // The lambda refers to the local document, so the source must be cleared before the test ends,
    // or later commands would be handed a destroyed object.
    CCmd::SetActiveDocumentSource([&] { return &doc; });
    EXPECT_EQ(CSelectChannelCmd().GetDocument(), &doc);
    EXPECT_EQ(CCmd::GetActiveDocument(), &doc);
    CCmd::SetActiveDocumentSource({});
    // With the source cleared, a new command finds neither a document nor a parent window for its
    // dialog.
    EXPECT_EQ(CSelectChannelCmd().GetDocument(), nullptr);
    EXPECT_EQ(CSelectChannelCmd().GetDialogParent(), nullptr);
}
