#pragma once
// The menu entries the installation lists in its machine registry: the File menu's browse
// entries (key "BrowseMenus") and the Help menu's web sites (key "WebSites"), one per subkey,
// in the order the registry lists the subkeys.
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

class OCRegistry;

struct BrowseMenuEntry {
    std::string hint;
    std::string radioHint;
    std::string location; // without trailing folder separators
    std::string browse;   // likewise
    std::string prompt;
    std::string key;
};

struct WebSiteEntry {
    std::string hint;
    std::string radioHint;
    std::string url;
    std::string key;
    DWORD webSpace = 0;
};

// Nothing without a registry or without subkeys; missing values stay empty (or 0).
std::vector<BrowseMenuEntry> LoadBrowseMenus(const OCRegistry* machine);
std::vector<WebSiteEntry> LoadWebSites(const OCRegistry* machine);
