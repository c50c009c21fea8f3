// The Load and Store Selection dialogs: their lists over the open documents, deleting a
// channel as an undoable step, what OK gives, and the name prompt of a new channel.
#include "src/dialogs/storedselection/StoredSelectionDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {

// Fixture with two open documents, opened as "Beta" then "Alpha", so a list in title order differs
// from the order of opening. Only first gets a channel, which makes it the sole document a Load
// list can offer. Both have a command stack, so deleting a channel can be counted as an undoable
// step.
struct StoredSelectionTest : ::testing::Test {
    CTavrinDoc first, second;
    StoredSelectionTest()
    {
        for (CTavrinDoc* doc : {&first, &second}) {
            doc->SetSize(CSize(20, 20));
            InstallCommandStack(*doc, 10);
        }
        first.SetTitle("Beta");
        second.SetTitle("Alpha");
        AddChannel(first, "Sky");
        // The lambda holds this and returns pointers to the fixture's own documents, so it must
        // not outlive the fixture.
        GetSelectionCommandHooks().openDocuments = [this] { return std::vector<CTavrinDoc*>{&first, &second}; };
        RegisterStoredSelectionDialogs();
    }
    ~StoredSelectionTest() override
    {
        // The run hook and the command hooks are shared by the whole process. Left in place, they
        // would reach into this test's destroyed documents from the next test.
        CDialog::SetRunHook({});
        GetSelectionCommandHooks() = SelectionCommandHooks();
    }
    static void AddChannel(CTavrinDoc& doc, const char* name)
    {
        auto region = std::make_unique<CRegion>();
        region->Create(CRect(1, 1, 5, 5), 255, 8);
        doc.AddChannel(std::make_unique<CSelectionChannel>(std::move(region), name));
    }
};

} // namespace

TEST_F(StoredSelectionTest, DeletingLoadSelectionsLastChannelEmptiesTheListAndOkGivesMinusOne)
{
    // The document passed as current is second, which has no channel and so is not listed. The
    // model has to fall back to "Beta" and its channel.
    CStoredSelectionModel load(CStoredSelectionModel::Kind::Load, {&first, &second}, &second);
    ASSERT_EQ(load.documentTitles, std::vector<std::string>{"Beta"}) << "only documents with a channel";
    EXPECT_EQ(load.channels, std::vector<std::string>{"Sky"});
    ASSERT_TRUE(load.CanDelete());
    load.DeleteChannel();
    EXPECT_EQ(first.GetChannelCount(), 0);
    EXPECT_TRUE(load.channels.empty());
    EXPECT_FALSE(load.CanDelete());
    // With the list empty there is no index to give, so the answer is -1 and not 0.
    EXPECT_EQ(load.ChosenChannel(), -1);
    EXPECT_EQ(GetCommandStack(&first)->UndoSize(), 1) << "the delete can be undone";
}

TEST_F(StoredSelectionTest, StoreOffersNewFirstSortsByTitleAndCancellingTheNamePromptKeepsItOpen)
{
    CStoredSelectionModel store(CStoredSelectionModel::Kind::Store, {&first, &second}, &first);
    EXPECT_EQ(store.documentTitles, (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(store.ChosenDocument(), &first);
    EXPECT_EQ(store.channels, (std::vector<std::string>{"New", "Sky"}));
    EXPECT_FALSE(store.CanDelete()) << "New is selected";
    std::string name = "Alpha 1";
    // The callback stands for the name prompt: false means it was cancelled, and AcceptStore
    // passes that on. The second callback edits the name through its reference, and the caller's
    // string receives the edit.
    EXPECT_FALSE(store.AcceptStore(name, [](std::string&) { return false; }));
    EXPECT_TRUE(store.AcceptStore(name, [](std::string& asked) {
        asked += "!";
        return true;
    }));
    EXPECT_EQ(name, "Alpha 1!");
    // Index 0 counts in the sorted titles, so it is "Alpha", the second document. It has no
    // channels, which leaves "New" alone.
    store.SelectDocument(0);
    EXPECT_EQ(store.channels, std::vector<std::string>{"New"});
}

TEST_F(StoredSelectionTest, LoadSelectionsDialogGivesTheDocumentChannelAndOperation)
{
    LoadSelectionChoice choice{&first};
    CDialog::SetRunHook([](CDialog& d) {
        auto* subtract = dynamic_cast<CButton*>(d.GetDlgItem(CLoadSelectionDlg::IDC_OPERATIONS[2]));
        subtract->SetCheck(BST_CHECKED);
        // Cleared by hand, so the test does not depend on SetCheck to uncheck the rest of the
        // radio group.
        dynamic_cast<CButton*>(d.GetDlgItem(CLoadSelectionDlg::IDC_OPERATIONS[0]))->SetCheck(BST_UNCHECKED);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(GetSelectionCommandHooks().loadSelectionDialog(choice));
    EXPECT_EQ(choice.document, &first);
    // The index is the document's own: a Load list has no "New" entry to shift it, so "Sky" is 0.
    EXPECT_EQ(choice.channelIndex, 0);
    EXPECT_EQ(choice.operation, 2);
}
