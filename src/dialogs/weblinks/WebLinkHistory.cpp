/*
 * Keeps the address history with the latest first: opening and confirming each take an address out
 * and insert it at the front.
 */
#include "src/dialogs/weblinks/WebLinkHistory.h"

#include <algorithm>

std::string OpenLinkUrl(std::vector<std::string>& history, const std::string& url)
{
    std::string shown = url.empty() ? kLinkUrlPlaceholder : url;
    if (const auto found = std::find(history.begin(), history.end(), shown); found != history.end()) history.erase(found);
    history.insert(history.begin(), shown);
    return shown;
}

std::string ConfirmLinkUrl(std::vector<std::string>& history, std::string url, int chosenEntry)
{
    if (url == kLinkUrlPlaceholder) url.clear();
    // The chosen entry goes first, by position, because erasing by value could shift the
    // positions.
    if (chosenEntry >= 0 && chosenEntry < int(history.size())) history.erase(history.begin() + chosenEntry);
    std::erase(history, url);
    if (!url.empty()) history.insert(history.begin(), url);
    return url;
}
