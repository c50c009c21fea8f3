#pragma once
// The program's help pages: an index page that the installation names (machine registry,
// "Directories", "HelpFile") and beside it the topic map "topics.map", one line per topic:
// its number, a space, and its page relative to the index's folder. Help requests become
// pages to open.
#include "platform/win/WinTypes.h"

#include <filesystem>
#include <map>
#include <optional>

class CHelpPages {
public:
    // The framework's help commands.
    static constexpr UINT kHelpContext = 1;
    static constexpr UINT kHelpIndex = 3;
    static constexpr UINT kHelpFinder = 11;
    static constexpr const char* kTopicMapName = "topics.map";

    // An empty index: the program has no help, and every request is answered with nothing.
    explicit CHelpPages(std::filesystem::path index);

    // Context: the topic's page, the index for a topic not in the map; index and finder: the
    // index; anything else: nothing.
    std::optional<std::filesystem::path> PageFor(DWORD_PTR data, UINT command) const;

private:
    std::filesystem::path m_index;
    std::map<DWORD_PTR, std::filesystem::path> m_topics;
};
