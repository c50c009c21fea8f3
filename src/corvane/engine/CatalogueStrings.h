#pragma once
// Names of the built-in clans, families and filter panels in the library's string table.
#include "platform/common/ResString.h"

namespace OndixCorvane {

void InstallCatalogueStrings(OCStringTable& table);

} // namespace OndixCorvane
