// New alpha channels fill the first free id and become the edit target; renaming undoes.
#include "src/commands/channels/AlphaChannelCmds.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {
// A 4 by 4 region of 8 bits per channel filled with 255, unlike the zeros expected of a new
// channel.
std::unique_ptr<CSelectionChannel> MakeChannel(const std::string& name, int id)
{
    auto region = std::make_unique<CRegion>();
    region->Create(CRect(0, 0, 4, 4), 255, 8);
    auto channel = std::make_unique<CSelectionChannel>(std::move(region), name);
    channel->SetChannelId(id);
    return channel;
}

// Two channels with ids 1000 and 1002 leave a gap at 1001 for the creation test. The command stack
// is installed before any command runs, since the tests undo and redo through it.
struct AlphaChannelCmdsTest : ::testing::Test {
    CTavrinDoc doc;
    AlphaChannelCmdsTest()
    {
        doc.SetSize(CSize(6, 5));
        InstallCommandStack(doc, 10);
        doc.AddChannel(MakeChannel("Alpha 1", 1000));
        doc.AddChannel(MakeChannel("Alpha 2", 1002));
    }
    int Run(CCmd* command)
    {
        Kernel::CPtr<CCmd> held(command);
        held->SetDocument(&doc);
        return CmdSession(&doc).Execute(held);
    }
};
} // namespace

// Id and name are chosen separately: the id fills the gap at 1001, while the name goes on from
// "Alpha 2" to "Alpha 3".
TEST_F(AlphaChannelCmdsTest, NewChannelFillsTheFreeIdIsEditedAndUndoRemovesIt)
{
    ASSERT_EQ(Run(new CreateAlphaChannelCmd), CmdResult::Done);
    const CSelectionChannel* made = doc.FindChannelById(1001);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetName(), "Alpha 3");
    // The bounds follow the 6 by 5 canvas, not the 4 by 4 regions of the existing channels.
    EXPECT_EQ(made->GetRegion()->GetBounds(), CRect(0, 0, 6, 5));
    EXPECT_EQ(made->GetRegion()->GetValueAt(CPoint(2, 2)), 0) << "nothing selected";
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::AlphaChannel);
    EXPECT_EQ(doc.GetCurrentChannelId(), 1001);

    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(doc.FindChannelById(1001), nullptr);
    EXPECT_EQ(doc.GetChannelCount(), 2);
}

TEST_F(AlphaChannelCmdsTest, RenamingTheEditedChannelUndoes)
{
    // The command renames whichever channel is active, so 1002 has to be made current first.
    doc.SetCurrentChannelId(1002);
    auto* rename = new SetAlphaChannelPropertiesCmd("Mask");
    // Keeps the given name "Mask" even if a properties dialog is installed.
    rename->SetInteractive(false);
    ASSERT_EQ(Run(rename), CmdResult::Done);
    EXPECT_EQ(doc.FindChannelById(1002)->GetName(), "Mask");
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(doc.FindChannelById(1002)->GetName(), "Alpha 2");
    GetCommandStack(&doc)->Redo();
    EXPECT_EQ(doc.FindChannelById(1002)->GetName(), "Mask");

    // With id 0 no alpha channel is active, so Do returns before it reaches the dialog or the
    // name.
    doc.SetCurrentChannelId(0);
    EXPECT_EQ(Run(new SetAlphaChannelPropertiesCmd("x")), CmdResult::NothingDone);
}
