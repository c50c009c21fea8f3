#pragma once
// The display name of a filter kind by its type id. The filter factory, which lies above the
// document model, answers it; start-up installs the lookup. Without one the name is empty.
#include <string>

using FilterNameLookup = std::string (*)(int type);
void SetFilterNameLookup(FilterNameLookup lookup);
std::string GetFilterKindName(int type);
