/*
 * Keeps a gallery's groups in name order from the first user's arrival to the last one's
 * departure, and carries out the changes made to them. Most changes run alike: look the group up,
 * ask the user where needed, alter the group, tell the observers, then mark it modified. Scanned
 * groups start with their header only, so item work belongs between BeginUseGroup and EndUseGroup.
 * A group index is a position in the sorted list and can shift whenever a group is added, renamed
 * or deleted.
 */
#include "src/galleries/core/GalleryManager.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCFormatString.h"
#include "platform/common/OCMessage.h"
#include "src/galleries/core/GalleryPrompts.h"
#include "src/galleries/core/GalleryStrings.h"

#include <algorithm>
#include <cctype>
#include <strings.h>
#include <system_error>

namespace {

IGalleryPrompts* g_galleryPrompts = nullptr;

// Ignores case and is false for equal names, which makes AddGroup place a newcomer behind its
// equals.
bool NameSortsAfter(const std::string& name, const std::string& other)
{
    return strcasecmp(name.c_str(), other.c_str()) > 0;
}

// The path's extension includes the dot and the stored one does not, hence the size + 1: ".KVW"
// matches "kvw". The length test runs first, so an empty extension never reaches ext.c_str() + 1.
bool HasExtension(const std::filesystem::path& file, const std::string& extension)
{
    const std::string ext = file.extension().string();
    return ext.size() == extension.size() + 1 && strcasecmp(ext.c_str() + 1, extension.c_str()) == 0;
}

void ReportFileFailure(UINT id, const std::filesystem::path& path, const std::error_code& ec)
{
    std::string text = OCFormatString(GalleryStrings::Text(id).c_str(), path.string().c_str()).str();
    // The system's message is added after formatting, so a percent sign in it is not taken for a
    // placeholder.
    if (ec) text += "\n" + ec.message();
    OCShowMessage(OCMessageKind::Error, text);
}

} // namespace

IGalleryPrompts* GetGalleryPrompts() { return g_galleryPrompts; }

// Edits a copy of the name, so Cancel leaves the item untouched. OK returns true even if the name
// stayed the same; telling observers and marking the group is left to the caller.
bool RenameGalleryItem(CGalleryItem& item, GalleryNameDialog dialog, CGalleryObserver* sender)
{
    IGalleryPrompts* prompts = GetGalleryPrompts();
    std::string name = item.GetName();
    if (!prompts || !prompts->AskName(dialog, name, sender)) return false;
    item.SetName(name);
    return true;
}
void SetGalleryPrompts(IGalleryPrompts* prompts) { g_galleryPrompts = prompts; }

CGalleryManager::CGalleryManager(std::string extension) : m_extension(std::move(extension)) {}

// Covers a manager destroyed while users are still registered; the last RemoveObserver has
// otherwise saved and cleared the list already.
CGalleryManager::~CGalleryManager() { SaveGroupsInUse(); }

bool CGalleryManager::GetAddItemText(UINT&, std::string& text)
{
    text = GalleryStrings::Text(GalleryStrings::IDS_ADD_ITEM);
    return true;
}

bool CGalleryManager::GetEditItemText(UINT&, std::string& text)
{
    text = GalleryStrings::Text(GalleryStrings::IDS_EDIT_ITEM);
    return true;
}

bool CGalleryManager::GetDeleteItemText(UINT&, std::string& text)
{
    text = GalleryStrings::Text(GalleryStrings::IDS_DELETE_ITEM);
    return true;
}

void CGalleryManager::AddContextMenuItems(std::vector<MenuEntry>&, bool, bool) {}

CSize CGalleryManager::GetItemSize() { return CSize(32, 32); }

// The group is created only after OK, so null stands for Cancel as well as for missing prompts.
// NewGroup puts the result into the list.
std::unique_ptr<CGalleryGroup> CGalleryManager::PromptNewGroup(CGalleryObserver* sender)
{
    std::string name = MakeGroupName();
    IGalleryPrompts* prompts = GetGalleryPrompts();
    if (!prompts || !prompts->AskName(GalleryNameDialog::Category, name, sender)) return nullptr;
    std::unique_ptr<CGalleryGroup> group = CreateGroup();
    group->SetName(name);
    return group;
}

// Changes the name in memory only; RenameGroup takes care of the file and the sort order, and
// restores the old name if the file cannot follow.
bool CGalleryManager::PromptRenameGroup(CGalleryGroup& group, CGalleryObserver* sender)
{
    std::string name = group.GetName();
    IGalleryPrompts* prompts = GetGalleryPrompts();
    if (!prompts || !prompts->AskName(GalleryNameDialog::Category, name, sender)) return false;
    group.SetName(name);
    return true;
}

bool CGalleryManager::ConfirmDeleteGroup(CGalleryGroup& group, CGalleryObserver* sender)
{
    // A group in use holds its items; one that is not and was never saved has none.
    const bool empty = group.GetUseCount() > 0 ? group.GetItemCount() == 0 : group.GetPath().empty();
    // A saved group that is not in use counts as filled without its file being opened, so the
    // question can come up for a category that holds nothing. Without prompts the answer is no.
    if (empty) return true;
    IGalleryPrompts* prompts = GetGalleryPrompts();
    return prompts && prompts->Confirm(GalleryStrings::Text(GalleryStrings::IDS_CONFIRM_DELETE_ALL), sender);
}

// By default items can be neither created nor edited, as CreateItem and EditItem stop on null and
// false, but they can be deleted without a question.
Kernel::CPtr<CGalleryItem> CGalleryManager::DoCreateItem(CGalleryGroup&, CGalleryObserver*) { return nullptr; }

bool CGalleryManager::DoEditItem(CGalleryGroup&, CGalleryItem*, CGalleryObserver*) { return false; }

bool CGalleryManager::ConfirmDeleteItem(CGalleryGroup&, CGalleryItem*, CGalleryObserver*) { return true; }

std::string CGalleryManager::MakeGroupName() const
{
    return FirstFreeNumberedName(GalleryStrings::Text(GalleryStrings::IDS_CATEGORY), m_groups);
}

std::unique_ptr<CGalleryGroup> CGalleryManager::CreateGroup() const { return std::make_unique<CGalleryGroup>(); }

void CGalleryManager::AddObserver(CGalleryObserver* observer)
{
    // Loading comes before registration, so the first observer is not told of the groups the scan
    // finds; it has to read the list itself.
    if (m_useCount++ == 0) Load();
    if (observer) m_observers.push_back(observer);
}

void CGalleryManager::RemoveObserver(CGalleryObserver* observer)
{
    if (observer) {
        const auto at = std::find(m_observers.begin(), m_observers.end(), observer);
        if (at == m_observers.end()) return; // not registered: counts nobody out
        m_observers.erase(at);
    }
    // Keeps an unmatched null removal from taking the count below zero.
    if (m_useCount == 0) return;
    if (--m_useCount == 0) {
        // A group still in use has not had the release that would write it, so it is saved before
        // clear frees it. Pointers from GetGroup end here.
        SaveGroupsInUse();
        m_groups.clear();
    }
}

// Groups not in use are passed over: one that was only scanned can carry the modified mark
// although its items are still just in the file.
void CGalleryManager::SaveGroupsInUse()
{
    for (const auto& group : m_groups)
        if (group->GetUseCount() > 0) group->Save();
}

void CGalleryManager::BeginUseGroup(int group)
{
    if (CGalleryGroup* g = GetGroup(group)) g->BeginUse();
}

void CGalleryManager::EndUseGroup(int group)
{
    if (CGalleryGroup* g = GetGroup(group)) g->EndUse();
}

// Null for an index out of range, which the callers rely on. The pointer survives re-sorting,
// since only the owning unique_ptr moves, and ends when the group is erased.
CGalleryGroup* CGalleryManager::GetGroup(int group) const
{
    return group >= 0 && group < GetGroupCount() ? m_groups[size_t(group)].get() : nullptr;
}

int CGalleryManager::AddGroup(std::unique_ptr<CGalleryGroup> group)
{
    // A folder already set is kept; that is how groups scanned from the shared folder stay tied to
    // it.
    if (group->GetFolder().empty()) group->SetFolder(m_folder);
    group->SetExtension(m_extension);
    // Stops at the first name that sorts after the new one. With "Animals" and "Brushes" listed,
    // "animals" passes its equal and lands at index 1.
    size_t at = 0;
    while (at < m_groups.size() && !NameSortsAfter(m_groups[at]->GetName(), group->GetName())) ++at;
    m_groups.insert(m_groups.begin() + std::ptrdiff_t(at), std::move(group));
    return int(at);
}

// Expects a valid index. The move leaves a null entry, which must be erased before AddGroup reads
// the names of the list. Renaming the first of A, B, C to Z turns index 0 into 2.
int CGalleryManager::Resort(int group)
{
    std::unique_ptr<CGalleryGroup> moving = std::move(m_groups[size_t(group)]);
    m_groups.erase(m_groups.begin() + group);
    return AddGroup(std::move(moving));
}

void CGalleryManager::NewGroup(CGalleryObserver* sender)
{
    std::unique_ptr<CGalleryGroup> group = PromptNewGroup(sender);
    if (!group) return;
    // Set here because AddGroup would keep a folder chosen by an overriding PromptNewGroup; a new
    // group goes into the gallery's own folder.
    group->SetFolder(m_folder);
    const int index = AddGroup(std::move(group));
    Notify([&](CGalleryObserver& o) { o.OnGroupAdded(sender, index); });
}

void CGalleryManager::RenameGroup(int group, CGalleryObserver* sender)
{
    CGalleryGroup* g = GetGroup(group);
    if (!g || !g->IsWritable()) return; // shared categories keep their names and files
    // Copied because the prompt changes the group in place; it serves both the comparison and the
    // way back after a failure.
    const std::string oldName = g->GetName();
    if (!PromptRenameGroup(*g, sender)) return;
    int index = group;
    if (g->GetName() != oldName) {
        // A group without a path has no file to rename. Otherwise MakeFileName works from the new
        // name, which the prompt has already set.
        if (!g->GetPath().empty()) {
            const std::filesystem::path oldPath = g->GetPath();
            std::error_code ec;
            std::filesystem::rename(oldPath, g->MakeFileName(), ec);
            if (ec) {
                // The file keeps its name, so the gallery keeps it too.
                ReportFileFailure(GalleryStrings::IDS_RENAME_FAILED, oldPath, ec);
                g->SetName(oldName);
                g->SetPath(oldPath);
                return;
            }
        }
        // From here on the group is found at index, no longer at group. Observers hear of the move
        // first, so the index in the rename notice fits the order they have just taken over.
        index = Resort(group);
        if (index != group) Notify([&](CGalleryObserver& o) { o.OnGroupMoved(sender, group, index); });
    }
    Notify([&](CGalleryObserver& o) { o.OnGroupRenamed(sender, index); });
    GetGroup(index)->SetModified();
}

void CGalleryManager::DeleteGroup(int group, CGalleryObserver* sender)
{
    CGalleryGroup* g = GetGroup(group);
    if (!g || !g->IsWritable() || !ConfirmDeleteGroup(*g, sender)) return; // shared ones stay
    if (!g->GetPath().empty()) {
        std::error_code ec;
        // A file that is already gone sets no error, so its category can still be deleted.
        std::filesystem::remove(g->GetPath(), ec);
        if (ec) {
            // The file stays, so does the category.
            ReportFileFailure(GalleryStrings::IDS_DELETE_FAILED, g->GetPath(), ec);
            return;
        }
    }
    // Nothing of it is written again while the observers let it go.
    g->SetModified(false);
    // The entry is erased only after the notice, so observers can still release the group by this
    // index. Later groups then move down by one.
    Notify([&](CGalleryObserver& o) { o.OnGroupDeleted(sender, group); });
    m_groups.erase(m_groups.begin() + group);
}

int CGalleryManager::FindItem(int group, const CGalleryItem* item) const
{
    const CGalleryGroup* g = GetGroup(group);
    return g ? g->FindItem(item) : -1;
}

void CGalleryManager::AddItem(int group, CGalleryItem* item)
{
    CGalleryGroup* g = GetGroup(group);
    if (!g || !item) return;
    const int index = g->AppendItem(item);
    Notify([&](CGalleryObserver& o) { o.OnItemAdded(nullptr, group, index); });
    g->SetModified();
}

void CGalleryManager::InsertItem(int group, int pos, CGalleryItem* item)
{
    CGalleryGroup* g = GetGroup(group);
    if (!g || !item) return;
    // Observers get the position the group reports back, not the one asked for.
    const int index = g->InsertItem(pos, item);
    Notify([&](CGalleryObserver& o) { o.OnItemAdded(nullptr, group, index); });
    g->SetModified();
}

void CGalleryManager::CreateItem(int group, CGalleryObserver* sender)
{
    CGalleryGroup* g = GetGroup(group);
    if (!g) return;
    Kernel::CPtr<CGalleryItem> item = DoCreateItem(*g, sender);
    if (!item) return;
    // The local CPtr gives up its reference on return; the item lives on through the group's own.
    const int index = g->AppendItem(item.get());
    Notify([&](CGalleryObserver& o) { o.OnItemAdded(sender, group, index); });
    g->SetModified();
}

void CGalleryManager::EditItem(int group, int item, CGalleryObserver* sender)
{
    CGalleryGroup* g = GetGroup(group);
    if (!g || !g->GetItem(item) || !DoEditItem(*g, g->GetItem(item), sender)) return;
    Notify([&](CGalleryObserver& o) { o.OnItemChanged(sender, group, item); });
    g->SetModified();
}

// For changes already made to an item. Only the group index is checked, so the caller answers for
// the item index.
void CGalleryManager::NotifyItemChanged(int group, int item, CGalleryObserver* sender)
{
    CGalleryGroup* g = GetGroup(group);
    if (!g) return;
    Notify([&](CGalleryObserver& o) { o.OnItemChanged(sender, group, item); });
    g->SetModified();
}

void CGalleryManager::RenameItem(int group, int item, CGalleryObserver* sender)
{
    CGalleryGroup* g = GetGroup(group);
    CGalleryItem* it = g ? g->GetItem(item) : nullptr;
    if (!it || !RenameGalleryItem(*it, GalleryNameDialog::NewBrush, sender)) return;
    Notify([&](CGalleryObserver& o) { o.OnItemChanged(sender, group, item); });
    g->SetModified();
}

void CGalleryManager::DeleteItem(int group, int item, CGalleryObserver* sender)
{
    CGalleryGroup* g = GetGroup(group);
    if (!g || !g->GetItem(item) || !ConfirmDeleteItem(*g, g->GetItem(item), sender)) return;
    g->RemoveItem(item);
    // The index now belongs to the next item: after deleting item 1 of three, position 1 holds the
    // former item 2.
    Notify([&](CGalleryObserver& o) { o.OnItemDeleted(sender, group, item); });
    g->SetModified();
}

void CGalleryManager::DeleteItem(int group, const CGalleryItem* item, CGalleryObserver* sender)
{
    const int index = FindItem(group, item);
    if (index >= 0) DeleteItem(group, index, sender);
}

void CGalleryManager::Load()
{
    // Stays empty if no folder can be found, and ScanFolder then does nothing.
    m_folder.clear();
    const std::string section = GalleryStrings::Text(GalleryStrings::IDS_DIRECTORIES);
    const std::string key = GetFolderKey();
    if (OCAppUserFile* files = OCAppUserFile::Instance()) {
        // Without an installation value, a shared gallery's user folder is named like a
        // user-only one's.
        if (!files->GetUserRegFolder(section, key, m_folder, IsUserOnly(), false) && !IsUserOnly())
            files->GetUserRegFolder(section, key, m_folder, true, false);
    }
    ScanFolder(m_folder, true);
    if (IsUserOnly()) return;
    std::string shared;
    OCAppRegistry* app = OCAppRegistry::Instance();
    OCRegistry* machine = app ? app->GetRegistry(OCAppRegistry::kMachine) : nullptr;
    // A shared folder equal to the user folder is skipped; its groups would otherwise be listed
    // twice, the second time as read-only.
    if (machine && machine->Get(section, key, shared) && !shared.empty() && std::filesystem::path(shared) != m_folder)
        ScanFolder(shared, false);
}

void CGalleryManager::ScanFolder(const std::filesystem::path& folder, bool writable)
{
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    // A folder that is missing or cannot be opened simply adds no groups.
    if (ec) return;
    for (const auto& entry : entries) {
        std::error_code typeError;
        if (!entry.is_regular_file(typeError) || !HasExtension(entry.path(), m_extension)) continue;
        std::unique_ptr<CGalleryGroup> group = CreateGroup();
        // Limits this Load to the header; the flag is taken back afterwards so that a later use
        // reads the items too.
        group->SetHeaderOnly(true);
        group->SetPath(entry.path());
        if (!group->Load()) continue; // unreadable: skipped
        group->SetHeaderOnly(false);
        // Must precede AddGroup, which would give a group without a folder the user folder, even
        // one found in the shared folder.
        group->SetFolder(folder);
        group->SetWritable(writable);
        group->SetPath(entry.path());
        AddGroup(std::move(group));
    }
}
