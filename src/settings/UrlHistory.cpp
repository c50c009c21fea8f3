/*
 * Keeps the list of link addresses in step with a run of numbered registry values, using the
 * list's size as the next number to load.
 */
#include "src/settings/UrlHistory.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "src/settings/RegistryKeys.h"

namespace {

std::string UrlValueName(size_t number) { return "URL" + std::to_string(number); }

} // namespace

std::string CUrlHistory::GetDefaultKey() const { return kSectionUrlHistory.Text(); }

void CUrlHistory::LoadConfiguration(std::string_view section)
{
    // Cleared before the registry is checked, so without one the list ends up empty.
    m_urls.clear();
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    std::string url;
    while (registry->Get(section, UrlValueName(m_urls.size()), url)) m_urls.push_back(url);
}

void CUrlHistory::SaveConfiguration(std::string_view section)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    // Counts written entries only: "a", "", "b" become URL0 and URL1, leaving no gap to stop a
    // load.
    size_t number = 0;
    for (const std::string& url : m_urls)
        if (!url.empty()) registry->Set(section, UrlValueName(number++), url);
    // Numbers past the end would be read back by the next load.
    while (registry->DeleteValue(section, UrlValueName(number))) ++number;
}

CUrlHistory& GetUrlHistory()
{
    static CUrlHistory history;
    return history;
}
