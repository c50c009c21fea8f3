/*
 * Reads the topic map once, at construction, and afterwards answers help requests from memory with
 * a path to open.
 */
#include "src/app/shell/HelpPages.h"

#include <fstream>
#include <sstream>
#include <string>

CHelpPages::CHelpPages(std::filesystem::path index) : m_index(std::move(index))
{
    if (m_index.empty()) return;
    // If the map cannot be opened, the loop reads nothing and context requests get the index page.
    std::ifstream map(m_index.parent_path() / kTopicMapName);
    std::string line;
    while (std::getline(map, line)) {
        std::istringstream fields(line);
        unsigned long long topic = 0;
        // emplace keeps the first entry, so with "5 a.htm" followed by "5 b.htm", topic 5 opens
        // a.htm.
        std::string page;
        // A line that does not read as a number and a page is left out.
        if (fields >> topic >> page) m_topics.emplace(DWORD_PTR(topic), m_index.parent_path() / page);
    }
}

std::optional<std::filesystem::path> CHelpPages::PageFor(DWORD_PTR data, UINT command) const
{
    if (m_index.empty()) return std::nullopt;
    switch (command) {
    case kHelpContext: {
        const auto topic = m_topics.find(data);
        return topic == m_topics.end() ? m_index : topic->second;
    }
    case kHelpIndex:
    case kHelpFinder:
        return m_index;
    default:
        return std::nullopt;
    }
}
