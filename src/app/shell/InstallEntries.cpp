/*
 * Turns registry subkeys into menu entries. One template walks the subkeys and sets each entry's
 * key, while the two loaders pass in a function that reads the values of their own entry type. The
 * registry is only read, and each call builds a fresh list.
 */
#include "src/app/shell/InstallEntries.h"

#include "platform/common/OCRegistry.h"

namespace {

// "/srv/x//" → "/srv/x"; a lone separator stays.
std::string WithoutTrailingSeparators(std::string path)
{
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    // An empty path comes back empty, and "//" is cut to "/".
    return path;
}

// Each subkey of the key, with its section path.
template <class Entry, class Fill>
std::vector<Entry> LoadEntries(const OCRegistry* machine, const char* keyName, Fill fill)
{
    std::vector<Entry> entries;
    if (!machine) return entries;
    for (const std::string& key : machine->GetKeyList(keyName)) {
        Entry entry;
        entry.key = key;
        // The section path joins both names with a backslash: subkey "A" of "WebSites" is read
        // from "WebSites\A".
        fill(*machine, std::string(keyName) + "\\" + key, entry);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace

std::vector<BrowseMenuEntry> LoadBrowseMenus(const OCRegistry* machine)
{
    return LoadEntries<BrowseMenuEntry>(machine, "BrowseMenus", [](const OCRegistry& r, const std::string& s, BrowseMenuEntry& e) {
        e.hint = r.GetString(s, "HINT");
        e.radioHint = r.GetString(s, "RADIOHINT");
        e.location = WithoutTrailingSeparators(r.GetString(s, "LOCATION"));
        e.browse = WithoutTrailingSeparators(r.GetString(s, "BROWSE"));
        e.prompt = r.GetString(s, "PROMPT");
    });
}

std::vector<WebSiteEntry> LoadWebSites(const OCRegistry* machine)
{
    return LoadEntries<WebSiteEntry>(machine, "WebSites", [](const OCRegistry& r, const std::string& s, WebSiteEntry& e) {
        e.hint = r.GetString(s, "HINT");
        e.radioHint = r.GetString(s, "RADIOHINT");
        e.url = r.GetString(s, "URL");
        DWORD webSpace = 0;
        // The value is read into a local first, so the entry keeps its default of 0 when Get
        // reports failure.
        if (r.Get(s, "WEBSPACE", webSpace)) e.webSpace = webSpace;
    });
}
