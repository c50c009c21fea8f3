// The gallery window on a gallery of numbered items: what it shows, what its menu offers and
// how it follows changes; and the category name dialog.
#include "RecordingParent.h"

#include "src/galleries/testing/GalleryTestSupport.h"
#include "src/dialogs/galleries/GalleryGroupDlg.h"
#include "src/galleries/presets/AdjustmentGallery.h"
#include "src/galleries/presets/DocumentSizeGallery.h"
#include "src/dialogs/galleries/GalleryWnd.h"
#include "src/dialogs/galleries/PrintTemplateGalleryWnd.h"
#include "src/dialogs/galleries/SwatchesGalleryWnd.h"
#include "src/print/templates/PrintTemplateManager.h"

#include "platform/ui/dialog/DialogControls.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Members are built in this order and destroyed in reverse, so the folders and their prompts are
// there for as long as the manager and the parent are. Each test makes its gallery windows as
// locals, which go before any of these.
struct GalleryWndTest : ::testing::Test {
    GalleryFolders folders;
    CNumberManager manager;
    RecordingParent parent;

    // Saved categories, each with as many items as given.
    void MakeGroups(const std::vector<std::pair<std::string, int>>& groups)
    {
        // The null observer is registered only while the categories are made and is taken off
        // again at the end.
        manager.AddObserver(nullptr);
        for (const auto& [name, items] : groups) {
            // NewGroup asks the prompts for a name and gets this one.
            folders.prompts.names = {name};
            manager.NewGroup(nullptr);
            // The new category is taken to be the last one, so callers list the names in the order
            // the categories are to have.
            const int index = manager.GetGroupCount() - 1;
            manager.BeginUseGroup(index);
            // Item names are the category's name and a number from 0: "Only" with 3 items gives
            // Only0, Only1 and Only2.
            for (int i = 0; i < items; ++i) manager.AddItem(index, new CNumberItem(i, name + std::to_string(i)));
            manager.EndUseGroup(index);
        }
        manager.RemoveObserver(nullptr);
    }
    // Returns the enabled flags in the order of ids, not in that of the menu. An id the menu lacks
    // adds no flag, so the result comes out shorter and a comparison with a full list fails.
    static std::vector<bool> Enabled(const std::vector<CGalleryWnd::MenuEntry>& menu, std::vector<UINT> ids)
    {
        std::vector<bool> enabled;
        for (UINT id : ids)
            for (const auto& entry : menu)
                if (entry.id == id) enabled.push_back(entry.enabled);
        return enabled;
    }
};

} // namespace

TEST_F(GalleryWndTest, AWindowOnAnEmptyGalleryAddsACategoryAndShowsIt)
{
    CGalleryWnd window(manager, true, &parent);
    // No category is shown, which the window reports as -1.
    EXPECT_EQ(window.GetShownGroup(), -1);
    const auto menu = window.BuildContextMenu();
    EXPECT_EQ(Enabled(menu, {5100, 5101, 5102, 5103, 5104, 5105}),
              (std::vector<bool>{false, false, false, true, false, false}));
    folders.prompts.names = {"First"};
    window.SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_CATEGORY, 0);
    EXPECT_EQ(window.GetShownGroup(), 0);
    window.SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_ITEM, 0);
    EXPECT_EQ(window.GetItemCount(), 1);
    // Only the new category is notified; adding an item sends the parent no code.
    EXPECT_EQ(parent.codes, std::vector<WORD>{CGalleryWnd::kGroupChanged});
}

TEST_F(GalleryWndTest, ClickingAnItemChoosesItAndTheMenuActsOnIt)
{
    MakeGroups({{"Only", 3}});
    CGalleryWnd window(manager, true, &parent);
    window.resize(200, 200);
    window.show();
    const CRect cell = window.GetItemRect(1);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
    // The first code comes from the window showing its first category, the second from the click.
    EXPECT_EQ(parent.codes, (std::vector<WORD>{CGalleryWnd::kGroupChanged, CGalleryWnd::kItemChosen}));
    ASSERT_NE(window.GetSelectedItem(), nullptr);
    EXPECT_EQ(window.GetSelectedItem()->GetName(), "Only1");
    EXPECT_EQ(Enabled(window.BuildContextMenu(), {5101, 5102}), (std::vector<bool>{true, true}));
    window.SendMessage(WM_COMMAND, CGalleryWnd::ID_DELETE_ITEM, 0);
    EXPECT_EQ(window.GetItemCount(), 2);
    // The last item deleted while current: the current cell moves to the new last item.
    window.SetSelection(1, false);
    // The menu is built again after the selection has moved and before the command that acts on
    // the item, in the same order as for the first deletion.
    window.BuildContextMenu();
    window.SendMessage(WM_COMMAND, CGalleryWnd::ID_DELETE_ITEM, 0);
    // Two items were left and the one at index 1 is gone, so the selection falls back to index 0.
    EXPECT_EQ(window.GetSelectedIndex(), 0);
}

TEST_F(GalleryWndTest, DeletingTheShownGroupShowsItsNeighbour)
{
    MakeGroups({{"A", 0}, {"B", 1}, {"C", 0}});
    CGalleryWnd window(manager, true, &parent);
    ASSERT_EQ(window.GetShownGroup(), 0);
    window.SendMessage(WM_COMMAND, CGalleryWnd::ID_DELETE_CATEGORY, 0);
    // The index stays 0, but "B" has moved up into the place of "A".
    EXPECT_EQ(window.GetShownGroup(), 0);
    EXPECT_EQ(manager.GetGroup(0)->GetName(), "B");
    EXPECT_EQ(window.GetItemCount(), 1);
    window.SelectGroup(1); // "C"
    window.SendMessage(WM_COMMAND, CGalleryWnd::ID_DELETE_CATEGORY, 0);
    // "C" was last, so no category follows it and the one before it is shown.
    EXPECT_EQ(manager.GetGroup(window.GetShownGroup())->GetName(), "B");
    // "B" is the only category with an item in it, and the confirmation is set just for its
    // deletion; "A" and "C" were empty.
    folders.prompts.confirm = true;
    window.SendMessage(WM_COMMAND, CGalleryWnd::ID_DELETE_CATEGORY, 0);
    EXPECT_EQ(window.GetShownGroup(), -1);
    EXPECT_EQ(manager.GetGroupCount(), 0);
}

TEST_F(GalleryWndTest, ASecondWindowFollowsRenamesAndAdditionsElsewhere)
{
    MakeGroups({{"b", 0}, {"d", 0}});
    CGalleryWnd first(manager, true, &parent);
    CGalleryWnd second(manager, true, &parent);
    second.SelectGroup(1); // "d"
    folders.prompts.names = {"a"};
    first.SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_CATEGORY, 0);
    // The check goes by name because adding or renaming a category may shift the indexes, while
    // each window has to stay with the category it shows.
    EXPECT_EQ(manager.GetGroup(second.GetShownGroup())->GetName(), "d");
    folders.prompts.names = {"z"};
    second.SendMessage(WM_COMMAND, CGalleryWnd::ID_EDIT_CATEGORY, 0);
    EXPECT_EQ(manager.GetGroup(second.GetShownGroup())->GetName(), "z");
    // The first window went over to the category it added, and the rename made in the second
    // leaves it there.
    EXPECT_EQ(manager.GetGroup(first.GetShownGroup())->GetName(), "a");
}

TEST_F(GalleryWndTest, ASharedGroupGreysEveryEditingEntry)
{
    const auto shared = folders.SharedFolder();
    MakeGroups({{"Shared", 2}});
    // The category was saved in the user folder; moving its files makes it a shared one for a
    // manager created afterwards.
    for (const auto& entry : std::filesystem::directory_iterator(folders.UserFolder()))
        std::filesystem::rename(entry.path(), shared / entry.path().filename());
    CNumberManager sharing("vgn", false);
    CGalleryWnd window(sharing, true, &parent);
    ASSERT_EQ(window.GetItemCount(), 2);
    // With an item selected, the item entries cannot be grey merely because there is nothing to
    // act on.
    window.SetSelection(0, false);
    EXPECT_FALSE(window.IsGroupEditable());
    EXPECT_EQ(Enabled(window.BuildContextMenu(), {5100, 5101, 5102, 5103, 5104, 5105}),
              (std::vector<bool>{false, false, false, true, false, false}));
}

TEST_F(GalleryWndTest, TheCategoryDialogWantsANameAndSelectsWhatItShows)
{
    CGalleryGroupDlg::InstallTemplates();
    CGalleryGroupDlg dialog(GalleryNameDialog::Category);
    dialog.m_name = "Category 2";
    // The hook plays the user while DoModal runs. The first OK meets an empty box: the message
    // appears and the dialog stays open, so that the second OK can close it with the new name. A
    // failed ASSERT_NE leaves only this lambda, not the test.
    CDialog::SetRunHook([&](CDialog& d) {
        auto* edit = dynamic_cast<CEdit*>(d.GetDlgItem(1635));
        ASSERT_NE(edit, nullptr);
        // The selected text equals the whole name, so the first key typed would replace it.
        EXPECT_EQ(edit->selectedText().toStdString(), "Category 2");
        edit->SetWindowText("");
        d.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(folders.messages, std::vector<std::string>{"Please enter a name"});
        edit->SetWindowText("Greens");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    CDialog::SetRunHook({});
    EXPECT_EQ(dialog.m_name, "Greens");
}

TEST_F(GalleryWndTest, LargeSwatchesMakeLargeCellsInTheOtherTwoGalleries)
{
    CSwatchesGalleryWnd swatches(&parent);
    swatches.SetCellSize(32);
    // A cell is 3 pixels larger than the side that was set: 32 gives 35, and 16 gives 19 further
    // down.
    EXPECT_EQ(swatches.GetCellSize(), CSize(35, 35));
    CGalleryWnd adjustments(GetAdjustmentManager(), false, &parent), sizes(GetDocumentSizeManager(), false, &parent);
    EXPECT_EQ(adjustments.GetCellSize(), CSize(35, 35));
    EXPECT_EQ(sizes.GetCellSize(), CSize(35, 35));
    swatches.SetCellSize(16);
    // This window was created before the second change and follows it without being told.
    EXPECT_EQ(sizes.GetCellSize(), CSize(19, 19));
}

TEST_F(GalleryWndTest, ThePrintTemplateGalleryOffersItsOwnCommandsInCellsAsWideAsTheWindow)
{
    // Works on the print template manager, not on the fixture's own manager of numbered items.
    CPrintTemplateGalleryWnd window(&parent);
    window.resize(180, 300);
    EXPECT_EQ(window.GetCellSize(), CSize(180, CPrintTemplateGalleryWnd::kCellHeight));
    std::vector<std::string> texts;
    std::vector<UINT> ids;
    for (const auto& entry : window.BuildContextMenu()) {
        texts.push_back(entry.text);
        ids.push_back(entry.id);
    }
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Add Template..."), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Delete Template"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Save for Fotrel..."), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), CGalleryWnd::ID_EDIT_ITEM), 0) << "templates are not edited";
    // Without a studio's layout "Add Template..." makes nothing.
    folders.prompts.names = {"Sheets", "Never"};
    window.SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_CATEGORY, 0);
    window.SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_ITEM, 0);
    EXPECT_EQ(window.GetItemCount(), 0);
    // The new category used up "Sheets". That "Never" is still waiting shows that the failed
    // command did not even ask for a name.
    EXPECT_EQ(folders.prompts.names, std::vector<std::string>{"Never"});
}
