#pragma once
// A per-user registry in a scratch folder for the tests of what the filter dialog remembers,
// with a panel section named by a string id.
#include "platform/common/OCAppRegistry.h"
#include "platform/common/ResString.h"
#include "platform/testing/ScratchFolder.h"

#include <cstdlib>

struct FilterTestRegistry {
    static constexpr UINT kSectionId = 16533;
    static constexpr const char* kSection = "Preferences\\Fragment";

    FilterTestRegistry()
    {
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        OCStringTable::Instance().Install({{kSectionId, kSection}});
    }
    ~FilterTestRegistry() { OCAppRegistry::ExitInstance(); }
    OCRegistry& Get() { return *OCAppRegistry::UserRegistry(); }

    ScratchFolder folder;
};
