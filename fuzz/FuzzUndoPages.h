#pragma once
// Undo pages: the records the history writes to a page file when it pages them out (a count,
// then each record as an object), read back and written for the document they belong to.
#include "src/undo/core/UndoEvent.h"

#include <cstdint>
#include <span>
#include <vector>

class CTavrinDoc;

namespace Fuzz {

// Pages hold no more records than a history keeps steps.
inline constexpr long kMostPagedRecords = 1000;

using UndoRecords = std::vector<Kernel::CPtr<CUndoEvent>>;
// The records of a page; false when it is refused.
bool ReadUndoPage(std::span<const std::uint8_t> bytes, CTavrinDoc& document, UndoRecords& records);
std::vector<BYTE> WriteUndoPage(const UndoRecords& records, CTavrinDoc& document);

} // namespace Fuzz
