#pragma once
// The workspace profiles the start-up wizard offers: "<Current Profile>" (the saved dock
// state) first, then "<Default Profile>", then the ".wtb" files of the profiles folder by
// title. A profile without a path means the default layout.
#include <filesystem>
#include <string>
#include <vector>

struct WizardProfile {
    std::string text;
    std::filesystem::path path;
};

std::vector<WizardProfile> ListWizardProfiles(const std::filesystem::path& folder,
                                              const std::filesystem::path& currentDockState);
