/*
 * Converts a flood seed between document pixels and a recorded unit, and finds the region that a
 * flood covers. A command stores FromPixels' result, turns it back with ToPixels when it runs, and
 * passes that pixel to BuildFloodArea. The area is searched on a source bitmap from the flattener
 * and then cut down to the selection.
 */
#include "src/commands/edit/paint/FloodArea.h"

#include "platform/common/OCMessage.h"
#include "platform/common/ResString.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/Cmd.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"
#include "src/util/units/UnitTable.h"

namespace {
constexpr UINT kIdsNoMemoryForFlood = 535;
constexpr int kIntersectArea = 3;
constexpr int kAllColourChannelsForFlood = 7;
} // namespace

RecordedSeed RecordedSeed::FromPixels(const CCmd& command, CPoint seed)
{
    RecordedSeed recorded;
    recorded.unit = DWORD(GetPreferences().GetPrintLayoutPageUnits());
    // The unit is stored next to the converted point, so a later change of the preference does not
    // alter what the numbers mean.
    const O2DDblPoint stored = command.ConvertPoint(O2DDblPoint(seed.x, seed.y), kBaseUnit, int(recorded.unit));
    recorded.x = stored.x;
    recorded.y = stored.y;
    return recorded;
}

CPoint RecordedSeed::ToPixels(const CCmd& command) const
{
    // Rounding absorbs small errors from the conversion: a seed that comes back as 99.9998 is
    // pixel 100 again, where cutting off the fraction would give 99.
    return command.ConvertPoint(O2DDblPoint(x, y), int(unit), kBaseUnit).Round();
}

std::unique_ptr<CRegion> BuildFloodArea(CTavrinDoc& document, CPoint seed, int tolerance, bool antialiased, bool contiguous,
                                        bool sampleMerged)
{
    const Kernel::CPtr<LockedBitmap> source = CDocumentFlattener(&document).GetSourceBitmap(sampleMerged);
    if (!source) {
        OCShowMessage(OCMessageKind::Error, OCResString(kIdsNoMemoryForFlood).str());
        return nullptr;
    }
    const CRect canvas = document.GetCanvasRect();
    auto area = std::make_unique<CRegion>(8);
    // The extent is set to the canvas before the search, and the same rectangle is given to the
    // wand as its limit.
    area->SetExtent(canvas);
    area->MagicWand(seed, tolerance, antialiased, contiguous, source.get(), canvas, canvas.Size(), 255,
                    document.GetBitsPerChannel(), kAllColourChannelsForFlood);
    // The selection is applied after the search, so a connected area may run through unselected
    // pixels and return into the selection. An empty selection sets no limit. The result can be
    // empty, which callers must tell apart from null.
    if (const CRegion* selection = document.GetSelectionRegion(); selection && !selection->IsEmpty())
        area->Combine(*selection, kIntersectArea);
    return area;
}
