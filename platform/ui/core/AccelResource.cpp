/*
 * Keeps the accelerator tables in one map keyed by module and id, built at first use so that
 * installing during static initialisation works.
 */
#include "platform/ui/core/AccelResource.h"

#include <map>
#include <utility>

namespace {

using TableKey = std::pair<const OCResourceModule*, UINT>;

std::map<TableKey, std::vector<ACCEL>>& Tables()
{
    static std::map<TableKey, std::vector<ACCEL>> tables;
    return tables;
}

} // namespace

void InstallAcceleratorResource(UINT id, std::vector<ACCEL> entries, const OCResourceModule* module)
{
    Tables()[{module, id}] = std::move(entries);
}

// The span views the stored vector, so installing the same id again leaves earlier spans dangling.
std::span<const ACCEL> LoadAcceleratorResource(UINT id, const OCResourceModule* module)
{
    auto it = Tables().find({module, id});
    if (it == Tables().end()) return {};
    return it->second;
}
