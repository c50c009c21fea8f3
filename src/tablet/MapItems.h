#pragma once
// Map entries stored in a property list: each an item holding a "First" child whose value is
// the key and a "Second" child that holds the entry's value.
#include "platform/kernel/PropertyList.h"

#include <cstdint>
#include <optional>

inline constexpr const char* kMapFirstTag = "First";
inline constexpr const char* kMapSecondTag = "Second";

// Adds an item for the key to the list; answers the child the value goes into.
IClassProperty* AddMapItem(IClassProperty& list, std::uint32_t key);
// The item's key; none when it has no readable key.
std::optional<std::uint32_t> MapItemKey(const IClassProperty& item);
