/*
 * Lets the user put a new pattern into a writable category of the pattern gallery.
 * InstallCreatePatternDialog registers the template and hooks the brush command; when the hook
 * runs, the dialog opens, OnInitDialog fills the list from WritableCategories, and OnOK turns the
 * selected row back into a group index in m_category. The hook then adds the picture to that
 * group. Two kinds of number must be kept apart: a row counts through the sorted m_categories,
 * while an index counts through the manager's groups.
 */
#include "src/dialogs/galleries/CreatePatternDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/edit/paint/DefineBrushCmd.h"
#include "src/galleries/core/GalleryGroup.h"
#include "src/galleries/patterns/PatternItem.h"
#include "src/galleries/patterns/PatternManager.h"
#include "src/galleries/patterns/PatternStrings.h"

#include <algorithm>

CCreatePatternDlg::CCreatePatternDlg(QWidget* parent) : CLXBaseDialog(IDD, parent) {}

void CCreatePatternDlg::InstallTemplate()
{
    // Rectangles are left, top, right, bottom. The content keeps a margin of 7 on the far sides:
    // the buttons end at 179 in a width of 186, the list at 105 in a height of 112.
    InstallDialogTemplate(IDD, {"Create Pattern", {186, 112},
                                {{0xFFFF, DlgItemKind::Static, {7, 7, 120, 15}, "&Category:"},
                                 {IDC_CATEGORY, DlgItemKind::ListBox, {7, 17, 124, 105}, ""},
                                 {IDOK, DlgItemKind::DefPushButton, {129, 7, 179, 21}, "OK"},
                                 {IDCANCEL, DlgItemKind::PushButton, {129, 25, 179, 39}, "Cancel"}}});
}

std::vector<CCreatePatternDlg::Category> CCreatePatternDlg::WritableCategories(CGalleryManager& manager, int& chosen)
{
    // Registered with a null observer, as no window is there to follow changes. There is no early
    // return before the matching RemoveObserver, and a new one would have to keep the pair
    // balanced.
    manager.AddObserver(nullptr);
    // Kept as a lambda because the list is built again once a group has been added, so that its
    // indices come from the manager's order at that time.
    auto writable = [&] {
        std::vector<Category> groups;
        for (int index = 0; index < manager.GetGroupCount(); ++index)
            if (manager.GetGroup(index)->IsWritable()) groups.emplace_back(manager.GetGroup(index)->GetName(), index);
        return groups;
    };
    std::vector<Category> categories = writable();
    if (categories.empty()) {
        std::unique_ptr<CGalleryGroup> mine = manager.CreateGroup();
        mine->SetName(PatternStrings::Text(PatternStrings::IDS_MY_PATTERNS));
        mine->SetWritable(true);
        const int index = manager.AddGroup(std::move(mine));
        // Taking the group into use and releasing it straight away is what gets the new, still
        // empty category written at once.
        manager.BeginUseGroup(index);
        manager.EndUseGroup(index);
        categories = writable();
    }
    // Pairs compare by name first and then by index, so categories of the same name stay in
    // gallery order. The comparison is by character code, which puts "Wood" before "apple".
    std::sort(categories.begin(), categories.end());
    const CGalleryGroup* last = manager.GetGroup(manager.GetLastShownGroup());
    chosen = last && last->IsWritable() ? manager.GetLastShownGroup() : -1;
    // The list is in name order by now, so its front need not be the first group of the gallery.
    // With {"Animals", 4} and {"Wood", 2} the lowest index wins and chosen becomes 2.
    if (chosen < 0 && !categories.empty())
        chosen = std::min_element(categories.begin(), categories.end(), [](const Category& a, const Category& b) {
                     return a.second < b.second;
                 })->second;
    manager.RemoveObserver(nullptr);
    return categories;
}

BOOL CCreatePatternDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    // m_category is the output argument here, so a value set before the dialog opens is
    // overwritten.
    m_categories = WritableCategories(GetPatternManager(), m_category);
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_CATEGORY));
    if (!list) return true;
    // Row 0 stays selected when no entry carries the index in m_category.
    int selected = 0;
    for (const auto& [name, index] : m_categories) {
        const int row = list->AddString(name);
        if (index == m_category) selected = row;
    }
    list->SetCurSel(selected);
    return true;
}

void CCreatePatternDlg::OnOK()
{
    const auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_CATEGORY));
    const int row = list ? list->GetCurSel() : -1;
    // Relies on the list box keeping the rows in the order they were added. Without a list or a
    // valid row, m_category keeps the preselected group.
    if (row >= 0 && row < int(m_categories.size())) m_category = m_categories[size_t(row)].second;
    CLXBaseDialog::OnOK();
}

void InstallCreatePatternDialog()
{
    CCreatePatternDlg::InstallTemplate();
    // Returns false when the user cancels, in which case the gallery is not touched, and true once
    // the item has been added.
    GetBrushCommandHooks().addPattern = [](LockedBitmap& picture) {
        CCreatePatternDlg dialog;
        if (dialog.DoModal() != IDOK) return false;
        CPatternManager& manager = GetPatternManager();
        Kernel::CPtr<CPatternItem> item = new CPatternItem;
        item->SetBitmap(Kernel::CPtr<LockedBitmap>(&picture));
        // The calls nest: register, take the group into use, add, then release in reverse order,
        // so the group is in use while the item goes in.
        manager.AddObserver(nullptr);
        manager.BeginUseGroup(dialog.m_category);
        manager.AddItem(dialog.m_category, item.get());
        manager.EndUseGroup(dialog.m_category);
        manager.RemoveObserver(nullptr);
        return true;
    };
}
