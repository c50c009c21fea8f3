/*
 * Turns the program's current lists into menu items: recent files, open windows, plug-ins and
 * named entries. The functions keep no state and send no commands; each takes its data as
 * arguments and returns items whose ids are a fixed first id plus a position or index. A command
 * handler can thus get back from the id to the entry, provided it uses the same list in the same
 * order.
 */
#include "src/app/shell/MenuListItems.h"

#include "platform/ui/bars/XTPControlLists.h"
#include "platform/ui/core/RecentFileList.h"
#include "src/app/recentfiles/History.h"

#include <QString>

#include <algorithm>

std::vector<MenuListItem> BuildRecentFileItems(const CRecentFileList& history, int mruFiles,
                                               std::string_view currentDir)
{
    std::vector<int> kept; // indices into the history, without repeats
    for (int i = 0; i < history.GetSize(); ++i) {
        QString path = QString::fromStdString(history[i]);
        bool repeat = std::any_of(kept.begin(), kept.end(), [&](int earlier) {
            return QString::fromStdString(history[earlier]).compare(path, Qt::CaseInsensitive) == 0;
        });
        if (!repeat) kept.push_back(i);
    }
    // A setting of -1 or 20 gives 16, while 0 is kept and gives an empty list.
    int limit = mruFiles < 0 || mruFiles > kMaxRecentFiles ? kMaxRecentFiles : mruFiles;
    int count = std::min(limit, int(kept.size()));

    std::vector<MenuListItem> items;
    for (int position = 0; position < count; ++position) {
        std::string name;
        // Positions count the kept entries, not the history. With a history of A, a, B, kept is
        // {0, 2}, so B is read from index 2 but gets number 2 and id 57617.
        if (!history.GetDisplayName(name, kept[std::size_t(position)], currentDir, true)) break;
        items.push_back({kFirstRecentFileId + position, RecentFileCaption(name, position + 1)});
    }
    return items;
}

WindowListItems BuildWindowListItems(std::span<const WindowListEntry> entries, int maxItems)
{
    int limit = std::clamp(maxItems, 0, kLastWindowId - kFirstWindowId + 1);
    bool activeWaiting = std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.active; });
    WindowListItems list;
    for (const WindowListEntry& entry : entries) {
        int count = int(list.items.size());
        // With a limit of 2 and windows A, B and C, C active: A is listed, B finds 2 - 1 - 1 = 0
        // places, and C takes the last one as number 2.
        int free = limit - count - (activeWaiting && !entry.active ? 1 : 0);
        if (free <= 0) {
            list.more = true;
            // Goes on instead of stopping, because the active window may still follow.
            continue;
        }
        list.items.push_back({kFirstWindowId + count, CXTPControlWindowList::ConstructCaption(entry.caption, count + 1),
                              entry.active});
        list.windows.push_back(entry.window);
        if (entry.active) activeWaiting = false;
    }
    return list;
}

std::optional<PluginMenu> BuildPluginMenu(const PluginCatalogue* catalogue, const std::string& noneCategory)
{
    if (!catalogue || catalogue->plugins.empty() || catalogue->categories.size() < 2) return std::nullopt;
    std::vector<std::string> names;
    for (const std::string& name : catalogue->categories)
        if (name != noneCategory) names.push_back(name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());

    PluginMenu menu;
    for (const std::string& name : names) menu.categories.push_back({name, {}});
    for (std::size_t i = 0; i < catalogue->plugins.size(); ++i) {
        int id = kFirstPluginId + int(i);
        if (id > kLastPluginId) break;
        const PluginCatalogue::Plugin& plugin = catalogue->plugins[i];
        // The binary search needs the categories in the byte order that the sort above gave them.
        // For a category that is not listed it returns a neighbour or the end, so the name is
        // compared again; such a plug-in gets no item, but its id stays unused and the later ids
        // still match their indices.
        auto category = std::lower_bound(menu.categories.begin(), menu.categories.end(), plugin.category,
                                         [](const PluginMenu::Category& c, const std::string& n) { return c.name < n; });
        if (category != menu.categories.end() && category->name == plugin.category)
            category->items.push_back({id, plugin.name});
    }
    return menu;
}

std::vector<MenuListItem> BuildNamedEntryItems(std::span<const std::string> names, int firstId)
{
    std::vector<MenuListItem> items;
    // The limit of 100 keeps web sites within 41000 to 41099, just below the browse entries.
    for (std::size_t i = 0; i < names.size() && i < std::size_t(kMaxNamedEntries); ++i)
        items.push_back({firstId + int(i), names[i]});
    return items;
}
