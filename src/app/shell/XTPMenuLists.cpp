/*
 * Rebuilds the generated part of the menus at each layout. The recent-file, window and named-entry
 * lists first take out their old items with RemoveGenerated, then fetch the current entries, turn
 * them into items and place these behind the placeholder with InsertItems. The plug-in list does
 * the same with a single submenu, while the import list generates nothing. Old items are known
 * only by their ids and their place right after the placeholder, so nothing else may be put
 * between them.
 */
#include "src/app/shell/XTPMenuLists.h"

#include "platform/common/ResString.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/bars/XTPCommandBar.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "src/settings/RegistryKeys.h"
#include "src/app/shell/MainFrame.h"
#include "src/settings/Preferences.h"

#include <filesystem>

// XTPControlNamedEntryList has pure virtual methods and cannot be created by class name, so it
// alone uses IMPLEMENT_DYNAMIC.
IMPLEMENT_DYNCREATE(XTPControlRecentFileList, CXTPControlRecentFileList)
IMPLEMENT_DYNCREATE(XTPControlWindowList, CXTPControlWindowList)
IMPLEMENT_DYNAMIC(XTPControlNamedEntryList, CXTPControlButton)
IMPLEMENT_DYNCREATE(XTPControlBrowseMenuList, XTPControlNamedEntryList)
IMPLEMENT_DYNCREATE(XTPControlOnlineResourceList, XTPControlNamedEntryList)
IMPLEMENT_DYNCREATE(XTPControlPluginMenuList, CXTPControlButton)
IMPLEMENT_DYNCREATE(XTPControlImportMenuList, CXTPControlButton)

namespace {

// Removes the controls right after the placeholder while they are what it generated.
template <class Generated>
void RemoveGenerated(CXTPControl* placeholder, Generated generated)
{
    // The placeholder must have a parent; callers check this first.
    CXTPControls* controls = placeholder->GetParent()->GetControls();
    for (;;) {
        // Each removal moves the following control into this same position, so the index does not
        // advance. The loop ends at the first control that is not a generated one, or at the end
        // of the bar.
        CXTPControl* next = controls->GetAt(placeholder->GetIndex() + 1);
        if (!next || !generated(next)) return;
        controls->Remove(next);
    }
}

// Inserts the items right after the placeholder: the first begins a group (unless the
// placeholder is the bar's first control) and takes the placeholder's row wrap.
std::vector<CXTPControl*> InsertItems(CXTPControl* placeholder, const std::vector<MenuListItem>& items, DWORD flags)
{
    CXTPControls* controls = placeholder->GetParent()->GetControls();
    std::vector<CXTPControl*> inserted;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Counting from the placeholder keeps the items in order: with it at index 3, three items
        // land at 4, 5 and 6. The last argument makes them temporary.
        CXTPControl* item = controls->Add(xtpControlButton, items[i].id, placeholder->GetIndex() + 1 + int(i), true);
        item->SetCaption(items[i].caption);
        item->SetChecked(items[i].checked ? 1 : 0);
        item->SetFlags(item->GetFlags() | flags);
        inserted.push_back(item);
    }
    if (!inserted.empty()) {
        inserted.front()->SetBeginGroup(placeholder->GetIndex() > 0);
        // The placeholder is normally hidden while its items show, so the first of them has to
        // carry the wrap.
        if (placeholder->GetFlags() & xtpFlagWrapRow) inserted.front()->SetFlags(inserted.front()->GetFlags() | xtpFlagWrapRow);
    }
    return inserted;
}

bool InRange(const CXTPControl* control, int first, int last)
{
    // Both ends belong to the range.
    return control->GetID() >= first && control->GetID() <= last;
}

// Only popup bars take these lists when customising.
bool AcceptsOnlyPopups(CXTPCommandBar* target, DWORD& dropEffect)
{
    if (target && target->GetType() == xtpBarTypePopup) return true;
    // A null target is refused as well, and the zero effect tells the caller that no drop is
    // possible.
    dropEffect = 0;
    return false;
}

std::string CurrentFolder()
{
    // The error_code form does not throw when the folder cannot be read; the result is then empty,
    // without the slash.
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    return error ? std::string() : folder + "/";
}

} // namespace

void XTPControlRecentFileList::OnCalcDynamicSize()
{
    if (!GetParent()) return;
    // Old items go before the customise test, so none remain on show while the user customises.
    // The cast spares another recent-file placeholder standing next, even if its id is in the
    // range.
    RemoveGenerated(this, [](CXTPControl* next) {
        return InRange(next, kFirstRecentFileId, kFirstRecentFileId + kMaxRecentFiles) &&
               !dynamic_cast<CXTPControlRecentFileList*>(next);
    });
    if (GetParent()->IsCustomizeMode()) {
        SetHideFlags(0);
        SetEnabled(true);
        return;
    }
    SetHideFlags(xtpHideGeneric);
    std::vector<MenuListItem> items;
    if (CRecentFileList* history = GetRecentFileList()) {
        // The number of files comes from the preferences at each layout, so a changed setting
        // shows the next time the menu is laid out.
        items = BuildRecentFileItems(*history, GetPreferences().GetMRUFiles(), CurrentFolder());
    }
    if (items.empty()) {
        SetEnabled(false);
        return;
    }
    InsertItems(this, items, xtpFlagManualUpdate);
}

void XTPControlWindowList::OnCalcDynamicSize()
{
    if (!GetParent()) return;
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    // Cleared before the items go and ahead of every later return, so that no id stays tied to a
    // window from the last layout.
    if (frame) frame->ClearWindowListMap();
    RemoveGenerated(this, [](CXTPControl* next) {
        // The "more" item's id lies outside the window range and needs its own test.
        return InRange(next, kFirstWindowId, kLastWindowId) || next->GetID() == kMoreWindowsId;
    });
    if (GetParent()->IsCustomizeMode()) {
        SetHideFlags(0);
        return;
    }
    SetHideFlags(xtpHideGeneric);
    if (!frame) return;
    std::vector<WindowListEntry> entries = frame->GetWindowListEntries();
    WindowListItems list = BuildWindowListItems(entries, m_nItemCount);
    std::vector<CXTPControl*> inserted = InsertItems(this, list.items, xtpFlagManualUpdate);
    // Overrides InsertItems, which begins no group when the placeholder is the bar's first
    // control.
    if (!inserted.empty()) inserted.front()->SetBeginGroup(true);
    // list.windows runs parallel to list.items, so the same index pairs an item with its window.
    for (std::size_t i = 0; i < inserted.size(); ++i) frame->MapWindowListItem(inserted[i]->GetID(), list.windows[i]);
    // Goes right behind the last window item, where the next RemoveGenerated reaches it: with the
    // placeholder at 2 and three windows, at index 6.
    if (list.more)
        GetParent()->GetControls()->Add(xtpControlButton, kMoreWindowsId, GetIndex() + 1 + int(inserted.size()), true);
}

void XTPControlNamedEntryList::OnCalcDynamicSize()
{
    if (!GetParent()) return;
    int first = GetFirstId();
    RemoveGenerated(this, [first](CXTPControl* next) {
        // Here the control must also be temporary, so a permanent one with an id in the range is
        // kept.
        return next->IsTemporary() && InRange(next, first, first + kMaxNamedEntries - 1);
    });
    if (GetParent()->IsCustomizeMode()) {
        SetHideFlags(0);
        SetEnabled(true);
        return;
    }
    // Calling an empty std::function would throw, so an unset source counts as an empty list.
    std::vector<std::string> names = GetSource() ? GetSource()() : std::vector<std::string>();
    std::vector<MenuListItem> items = BuildNamedEntryItems(names, first);
    // With no entries the placeholder itself stays visible, but disabled.
    if (items.empty()) {
        SetHideFlags(0);
        SetEnabled(false);
        return;
    }
    SetHideFlags(xtpHideGeneric);
    InsertItems(this, items, 0);
}

bool XTPControlNamedEntryList::IsCustomizeDragOverAvail(CXTPCommandBar* target, CPoint, DWORD& dropEffect)
{
    return AcceptsOnlyPopups(target, dropEffect);
}

void XTPControlPluginMenuList::OnCalcDynamicSize()
{
    CXTPCommandBar* bar = GetParent();
    if (!bar || bar->GetType() != xtpBarTypePopup) return;
    // The submenu of the last build goes first, so that a catalogue that has since become
    // too small leaves no stale submenu behind.
    RemoveGenerated(this, [](CXTPControl* next) { return next->GetID() == kPluginMenuId; });
    // The catalogue is null until LoadPlugins sets the source and again after UnloadPlugins.
    const PluginCatalogue* catalogue = s_source ? s_source() : nullptr;
    const std::string none = OCResString(KeyText::kNone, SettingsStrings::Module());
    std::optional<PluginMenu> menu = bar->IsCustomizeMode() ? std::nullopt : BuildPluginMenu(catalogue, none);
    // Reached in customise mode as well as when there is no menu to build; both leave the
    // placeholder showing.
    if (!menu) {
        SetHideFlags(0);
        return;
    }
    SetHideFlags(xtpHideGeneric);
    // The cast relies on Add making a popup control for xtpControlButtonPopup.
    auto* submenu =
        static_cast<CXTPControlPopup*>(bar->GetControls()->Add(xtpControlButtonPopup, kPluginMenuId, GetIndex() + 1, true));
    submenu->SetBeginGroup(true);
    if (GetFlags() & xtpFlagWrapRow) submenu->SetFlags(submenu->GetFlags() | xtpFlagWrapRow);
    for (const PluginMenu::Category& category : menu->categories) {
        // Categories and their plug-ins sit in bars below the submenu, so kPluginMenuId is the
        // only id the next layout has to look for in this bar.
        auto* popup = static_cast<CXTPControlPopup*>(submenu->GetCommandBar()->GetControls()->Add(xtpControlButtonPopup, 0));
        popup->SetCaption(category.name);
        for (const MenuListItem& item : category.items)
            popup->GetCommandBar()->GetControls()->Add(xtpControlButton, item.id)->SetCaption(item.caption);
    }
}

bool XTPControlPluginMenuList::IsCustomizeDragOverAvail(CXTPCommandBar* target, CPoint, DWORD& dropEffect)
{
    return AcceptsOnlyPopups(target, dropEffect);
}

void XTPControlImportMenuList::OnCalcDynamicSize()
{
    CXTPCommandBar* bar = GetParent();
    if (!bar || bar->GetType() != xtpBarTypePopup) return;
    // Set ahead of the customise test, so this placeholder is hidden in that mode too.
    SetHideFlags(xtpHideGeneric);
    if (bar->IsCustomizeMode()) return;
    // There is no next control when the placeholder is the last one in the menu.
    if (CXTPControl* next = bar->GetControls()->GetAt(GetIndex() + 1)) next->SetBeginGroup(true);
}

bool XTPControlImportMenuList::IsCustomizeDragOverAvail(CXTPCommandBar* target, CPoint, DWORD& dropEffect)
{
    return AcceptsOnlyPopups(target, dropEffect);
}
