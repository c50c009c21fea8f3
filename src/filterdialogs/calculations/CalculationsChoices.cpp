/*
 * Builds the rows for the Calculations dialog's lists from the open documents and a document's
 * layers. Nothing is stored apart from one constant table, so the lists reflect the moment of the
 * call.
 */
#include "src/filterdialogs/calculations/CalculationsChoices.h"

#include "src/document/doc/FindLayersVisitor.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"

namespace Fds = FilterDialogStrings;

namespace CalculationsChoices {

namespace {
// The layer state flag of a layer that has transparency.
constexpr DWORD kTransparentState = 0x8;
} // namespace

// Keeps the order of the open documents and skips null entries; the target itself is included when
// it is among them.
std::vector<CTavrinDoc*> SourceDocuments(const std::vector<CTavrinDoc*>& open, const CTavrinDoc& target)
{
    std::vector<CTavrinDoc*> same;
    for (CTavrinDoc* document : open)
        if (document && document->GetSize() == target.GetSize()) same.push_back(document);
    return same;
}

std::vector<CLayer*> SourceLayers(CTavrinDoc& document)
{
    std::vector<CLayer*> entries;
    if (document.GetLayerCount() > 1) entries.push_back(nullptr);
    std::vector<CLayer*> found;
    CFindLayersVisitor visitor(found, CFindLayersVisitor::AllLayers);
    document.AcceptVisitor(visitor);
    for (CLayer* layer : found)
        if (!layer->IsGroup() && !layer->IsAdjustmentLayer()) entries.push_back(layer);
    return entries;
}

std::vector<Entry> Channels(bool source, const CLayer* layer)
{
    std::vector<Entry> channels = {{Fds::IDS_RGB, 0}, {Fds::IDS_RED, 1}, {Fds::IDS_GREEN, 2}, {Fds::IDS_BLUE, 3}};
    // The null test comes first because it guards GetState. A target gets no such entry, even when
    // its layer is transparent.
    if (source && (!layer || (layer->GetState() & kTransparentState))) channels.push_back({Fds::IDS_TRANSPARENCY, -1});
    return channels;
}

const std::vector<Entry>& BlendModes()
{
    // Each row pairs a name with its mode id, so rows can be reordered without touching the
    // dialog: row 2 shows text 259 and yields mode 4.
    static const std::vector<Entry> modes = {
        {252, 0},  {266, 1},  {259, 4},  {267, 14}, {263, 11}, {264, 12}, {257, 2},
        {258, 3},  {255, 5},  {256, 6},  {265, 9},  {254, 10}, {862, 25}, {863, 26},
    };
    return modes;
}

} // namespace CalculationsChoices
