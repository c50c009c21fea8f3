#pragma once
// The undo records of a document's hotspots and slice grid, taken before a command moves,
// scales or crops them.
#include "platform/kernel/RefCount.h"

#include <vector>

#include "platform/win/Geometry.h"

class CCmd;
class CTavrinDoc;
class CUndoEvent;

// A hotspot record holding every hotspot and a slice-grid record (null entries when undo is
// off).
std::vector<Kernel::CPtr<CUndoEvent>> TakeWebMapRecords(CTavrinDoc& document);

// Crops the command's document's hotspots and slice lines to the rectangle, adding their
// records to the command: a hotspot outside it is removed, the others are clipped to it; a
// slice line outside it goes with its cells; what stays moves by minus its top-left.
void CropWebMaps(CCmd& command, const CRect& rect);
