#pragma once
// The items that the dynamic lists of the menus generate: recent files, open windows,
// plug-in filters and named entries (browse folders, web sites). Each list has an id range
// that ends below the next list's, so the generated commands never meet.
#include "platform/win/WinTypes.h"
#include "src/commands/plugins/PluginCommandIds.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CRecentFileList;
class CWnd;

struct MenuListItem {
    int id;
    std::string caption;
    bool checked = false;
};

// Recent files: 57616 + position, at most 16.
constexpr int kFirstRecentFileId = 57616;
constexpr int kMaxRecentFiles = 16;
// The items for the history: later entries equal to an earlier one (ignoring case) are left
// out; the count is the "MRUFiles" setting (above 16 or negative: 16) or the entries',
// whichever is smaller; names are numbered and end at the first that cannot be formed.
std::vector<MenuListItem> BuildRecentFileItems(const CRecentFileList& history, int mruFiles,
                                               std::string_view currentDir);

// Open windows: 12710 + position, up to 12739; 12708 lists the rest in a dialog.
constexpr int kFirstWindowId = 12710;
constexpr int kLastWindowId = 12739;
constexpr int kMoreWindowsId = 12708;

struct WindowListEntry {
    std::string caption; // the window's frame caption
    bool active;         // the window's frame is the active one
    CWnd* window;
};

struct WindowListItems {
    std::vector<MenuListItem> items;
    std::vector<CWnd*> windows; // the window of each item
    bool more = false;          // some windows were left out
};

// At most maxItems windows (and never past 12739), the active frame's always among them:
// while it is not listed one place stays free for it.
WindowListItems BuildWindowListItems(std::span<const WindowListEntry> entries, int maxItems);

// Plug-in filters: the "Plugin Filters" submenu and plug-in i as kFirstPluginId + i, below the
// web sites' range at 41000.

struct PluginCatalogue {
    struct Plugin {
        std::string category;
        std::string name;
    };
    std::vector<std::string> categories;
    std::vector<Plugin> plugins;
};

struct PluginMenu {
    struct Category {
        std::string name;
        std::vector<MenuListItem> items;
    };
    std::vector<Category> categories;
};

// The submenu of the catalogue: one category per name in byte order (the category named
// noneCategory left out, equal names once), each plug-in in its category's submenu with id
// 40001 + its index. Nothing when there is no catalogue, no plug-in or fewer than two
// categories; plug-ins past the id range get no item.
std::optional<PluginMenu> BuildPluginMenu(const PluginCatalogue* catalogue, const std::string& noneCategory);

// Named entries: firstId + position, at most kMaxNamedEntries.
constexpr int kFirstWebSiteId = 41000;
constexpr int kFirstBrowseEntryId = 41100;
constexpr int kMaxNamedEntries = 100;
std::vector<MenuListItem> BuildNamedEntryItems(std::span<const std::string> names, int firstId);
