/*
 * Builds the rows of the wizard's profile list in one pass: the folder's files are collected and
 * sorted apart, then appended to two fixed rows.
 */
#include "src/app/shell/StartupWizardProfiles.h"

#include "src/app/shell/StartupWizardStrings.h"

#include <algorithm>
#include <system_error>

std::vector<WizardProfile> ListWizardProfiles(const std::filesystem::path& folder,
                                              const std::filesystem::path& currentDockState)
{
    std::vector<WizardProfile> files;
    std::error_code error;
    // An empty folder path is not searched, and one that cannot be opened yields no entries, so
    // the two fixed rows still come back.
    if (!folder.empty())
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (!entry.is_directory(error) && entry.path().extension() == ".wtb")
                files.push_back({entry.path().stem().string(), entry.path()});
    // Sorting before the fixed rows join keeps those two on top; upper-case titles sort before
    // lower-case ones.
    std::sort(files.begin(), files.end(), [](const WizardProfile& a, const WizardProfile& b) { return a.text < b.text; });
    std::vector<WizardProfile> profiles{{StartupWizardStrings::Text(StartupWizardStrings::IDS_CURRENT_PROFILE), currentDockState},
                                        {StartupWizardStrings::Text(StartupWizardStrings::IDS_DEFAULT_PROFILE), {}}};
    profiles.insert(profiles.end(), files.begin(), files.end());
    return profiles;
}
