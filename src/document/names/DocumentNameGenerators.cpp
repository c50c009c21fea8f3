/*
 * Supplies what the shared naming code in CNameGenerator asks for: a base name from a string
 * resource, and the names now in use. The lists are gathered afresh on each call, so a generator
 * sees items added since it was made.
 */
#include "src/document/names/DocumentNameGenerators.h"

#include "platform/common/ResString.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/FindLayersVisitor.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/LayerStrings.h"
#include "src/document/names/NameStrings.h"

namespace {
// These must match the entries in NameStrings::Module.
constexpr UINT kIdsLayer = 789;
constexpr UINT kIdsGroup = 1060;
constexpr UINT kIdsAlpha = 61238;
} // namespace

std::string CLayerNameGenerator::GetBaseName() const
{
    // Any non-zero value selects the group name.
    return OCResString(m_group ? kIdsGroup : kIdsLayer, NameStrings::Module()).str();
}

void CLayerNameGenerator::GetExistingNames(std::vector<std::string>& names) const
{
    // Layers and groups are listed together; the prefix test in GenerateName later drops those
    // with another base name.
    std::vector<CLayer*> layers;
    CFindLayersVisitor visitor(layers, CFindLayersVisitor::AllLayers);
    m_document->AcceptVisitor(visitor);
    for (const CLayer* layer : layers) names.push_back(layer->GetName());
}

std::string AlphaChannelNameGenerator::GetBaseName() const
{
    return OCResString(kIdsAlpha, NameStrings::Module()).str();
}

void AlphaChannelNameGenerator::GetExistingNames(std::vector<std::string>& names) const
{
    for (int i = 0; i < m_document->GetChannelCount(); ++i) names.push_back(m_document->GetChannel(i)->GetName());
}

std::string FilterGroupNameGenerator::GetBaseName() const
{
    // This text comes from the layer module, not from NameStrings.
    return OCResString(LayerStrings::kFilterGroupName, LayerStrings::Module()).str();
}

void FilterGroupNameGenerator::GetExistingNames(std::vector<std::string>& names) const
{
    for (int i = 0; i < m_layer.GetFilterGroupCount(); ++i) names.push_back(m_layer.GetFilterGroup(i)->GetName());
}
