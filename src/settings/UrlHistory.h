#pragma once
// CUrlHistory: the link addresses typed into the image-map and slice dialogs, in order, kept
// in the section "Url History" as the strings "URL0", "URL1", ... and loaded and saved with
// the preferences. Loading reads up to the first missing number; saving writes the non-empty
// entries with consecutive numbers and removes the numbers past them left from earlier saves.
#include "platform/common/OCConfigurable.h"

#include <string>
#include <vector>

class CUrlHistory : public OCConfigurable {
public:
    std::vector<std::string>& GetUrls() { return m_urls; }
    const std::vector<std::string>& GetUrls() const { return m_urls; }

    std::string GetDefaultKey() const override;
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;

private:
    std::vector<std::string> m_urls;
};

// The process-wide history, made on first use.
CUrlHistory& GetUrlHistory();
