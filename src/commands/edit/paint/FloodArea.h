#pragma once
// What the flood fill and flood erase commands share: the seed as a recorded step keeps it
// (in the preferences' measurement unit, so a macro replays it at the same distance in that
// unit), and the area of similar colour around it.
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

#include <memory>

class CCmd;
class CRegion;
class CTavrinDoc;

struct RecordedSeed {
    DWORD unit = 7; // pixels (CCmd::kPixelUnit)
    double x = 0, y = 0;

    // A seed in document pixels, in the preferences' unit, as the command converts units.
    static RecordedSeed FromPixels(const CCmd& command, CPoint seed);
    // The seed in document pixels.
    CPoint ToPixels(const CCmd& command) const;
};

// The area of colours within the tolerance of the seed's (connected to it, or anywhere when not
// contiguous), searched in the edit target or in what all visible layers show, limited to the
// selection. Null, after telling the user, when the pictures cannot be had.
std::unique_ptr<CRegion> BuildFloodArea(CTavrinDoc& document, CPoint seed, int tolerance, bool antialiased, bool contiguous,
                                        bool sampleMerged);
