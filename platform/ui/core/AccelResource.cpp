#include "platform/ui/core/AccelResource.h"

#include <map>

namespace {

std::map<UINT, std::vector<ACCEL>>& Tables()
{
    static std::map<UINT, std::vector<ACCEL>> tables;
    return tables;
}

} // namespace

void InstallAcceleratorResource(UINT id, std::vector<ACCEL> entries) { Tables()[id] = std::move(entries); }

std::span<const ACCEL> LoadAcceleratorResource(UINT id)
{
    auto it = Tables().find(id);
    if (it == Tables().end()) return {};
    return it->second;
}
