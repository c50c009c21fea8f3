#pragma once
// How the link dialogs keep the history of typed addresses: the address shown at opening moves
// to the front (an empty one shows as "http://"), and OK puts the confirmed address at the
// front once, dropping the placeholder, the chosen list entry and every copy.
#include <string>
#include <vector>

inline constexpr const char* kLinkUrlPlaceholder = "http://";

// The address to show for a link's URL, moved to the front of the history.
std::string OpenLinkUrl(std::vector<std::string>& history, const std::string& url);
// The URL to store for the address confirmed; chosenEntry: the list entry chosen (-1: typed).
std::string ConfirmLinkUrl(std::vector<std::string>& history, std::string url, int chosenEntry);
