/*
 * Keeps the document's selection channels and works out which pixels an edit reads or writes.
 * Channels are owned in list order but looked up by id, and the current id leads to the active
 * channel. The edit target, the active layer, the quick mask and the selected filter item together
 * choose a region, bitmap or paint context. A separate set of active channels tells which colour
 * planes take part, and it holds either colour channels or one alpha channel.
 */
#include "src/document/doc/TavrinDoc.h"

#include "platform/afx/Exceptions.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/Layer.h"
#include "src/util/region/Region.h"

#include <algorithm>

CSelectionChannel* CTavrinDoc::GetChannel(int index) const
{
    // A bad index throws here, whereas the lookups by id and by name answer null.
    if (index < 0 || index >= GetChannelCount()) throw CInvalidArgException();
    return m_channels[size_t(index)].get();
}

CSelectionChannel* CTavrinDoc::FindChannelById(int id) const
{
    for (const auto& channel : m_channels)
        if (channel->GetChannelId() == id) return channel.get();
    return nullptr;
}

CSelectionChannel* CTavrinDoc::FindChannelByName(const std::string& name) const
{
    // Searches from the end, so among channels of the same name the one added last is found.
    for (auto it = m_channels.rbegin(); it != m_channels.rend(); ++it)
        if ((*it)->GetName() == name) return it->get();
    return nullptr;
}

void CTavrinDoc::AddChannel(std::unique_ptr<CSelectionChannel> channel)
{
    if (!channel) return;
    const int id = channel->GetChannelId();
    // An incoming id is kept if it is in the alpha range and unused. This must run before the
    // push, or the channel would find itself and count as a duplicate.
    if (!IsAlphaChannelId(id) || FindChannelById(id)) channel->SetChannelId(GetFreeChannelId());
    m_channels.push_back(std::move(channel));
}

// The caller takes ownership. The remaining channels keep their ids, so the gap can be filled by
// the next channel that needs a free id.
std::unique_ptr<CSelectionChannel> CTavrinDoc::RemoveChannel(const CSelectionChannel* channel)
{
    auto it = std::find_if(m_channels.begin(), m_channels.end(), [&](const auto& c) { return c.get() == channel; });
    if (it == m_channels.end()) return nullptr;
    std::unique_ptr<CSelectionChannel> removed = std::move(*it);
    m_channels.erase(it);
    return removed;
}

// Finds the lowest unused id. With kFirstChannelId as F and ids F, F+1 and F+3 in use, the
// candidate climbs to F+2 and the loop stops at F+3.
int CTavrinDoc::GetFreeChannelId() const
{
    std::vector<int> ids;
    for (const auto& channel : m_channels) ids.push_back(channel->GetChannelId());
    std::sort(ids.begin(), ids.end());
    int candidate = kFirstChannelId;
    for (int id : ids) {
        if (id > candidate) break;
        // Ids below the candidate, including repeats of one already counted, match neither test
        // and are passed over.
        if (id == candidate) ++candidate;
    }
    return candidate;
}

// Ids follow list order afterwards, so an id noted before the call may name another channel.
void CTavrinDoc::RenumberChannels()
{
    int id = kFirstChannelId;
    for (const auto& channel : m_channels) channel->SetChannelId(id++);
}

CSelectionChannel* CTavrinDoc::GetActiveChannel() const
{
    return FindChannelById(m_currentChannelId);
}

int CTavrinDoc::GetColourChannelCount() const
{
    switch (m_colourMode) {
    case ColourMode::RGB: return 3;
    case ColourMode::CMYK: return 4;
    case ColourMode::Greyscale: return 1;
    // The -1 makes loops over the colour channels run zero times, which gives an empty mask in
    // such modes.
    default: return -1;
    }
}

void CTavrinDoc::SelectChannel(int channel, bool add, bool replace)
{
    if (channel == kAllColourChannels) {
        m_activeChannels.clear();
        // Without add, this leaves no channel active at all, alpha channels included.
        if (add)
            for (int i = 0; i < GetColourChannelCount(); ++i) m_activeChannels.insert(i);
    } else if (!IsAlphaChannelId(channel)) {
        // Even when the other colour channels are kept, alpha ids must go, because the two kinds
        // are not active together.
        if (replace)
            m_activeChannels.clear();
        else
            std::erase_if(m_activeChannels, IsAlphaChannelId);
        if (add)
            m_activeChannels.insert(channel);
        else
            m_activeChannels.erase(channel);
    } else {
        // An alpha channel is selected alone, whatever add and replace say.
        m_activeChannels = {channel};
    }
}

bool CTavrinDoc::IsColourChannelActive(int index) const
{
    if (index != kAllColourChannels) return m_activeChannels.contains(index);
    for (int i = 0; i < GetColourChannelCount(); ++i)
        if (!m_activeChannels.contains(i)) return false;
    return true;
}

unsigned CTavrinDoc::GetActiveColourChannelMask() const
{
    // Bit i stands for colour channel i: channels 0 and 2 active give 1 + 4 = 5.
    unsigned mask = 0;
    for (int i = 0; i < GetColourChannelCount(); ++i)
        if (m_activeChannels.contains(i)) mask |= 1u << i;
    return mask;
}

int CTavrinDoc::GetEditColourMode() const
{
    // Masks hold one plane, so they are edited as greyscale whatever the document's mode.
    return EditTarget::IsMaskTarget(m_editTarget) ? int(ColourMode::Greyscale) : m_colourMode;
}

std::unique_ptr<CLayer> CTavrinDoc::CreateTargetLayer(const CLayer* layer, int target, int filterItem,
                                                      int channelId) const
{
    // An alpha channel belongs to the document, so the layer argument is not looked at here and
    // may be null.
    if (target == EditTarget::AlphaChannel) {
        const CSelectionChannel* channel = FindChannelById(channelId);
        return channel ? channel->CreateLayer() : nullptr;
    }
    return layer ? layer->CreatePlaneLayer(target, filterItem) : nullptr;
}

std::unique_ptr<CLayer> CTavrinDoc::CreateEditTargetLayer() const
{
    return CreateTargetLayer(GetActiveLayer(), m_editTarget, m_selectedFilterGroup, m_currentChannelId);
}

// Returns null for layer pixels, which have no region. The layer is the active one, so a quick
// mask layer takes the place of the current layer here.
CRegion* CTavrinDoc::GetEditTargetRegion() const
{
    if (m_editTarget == EditTarget::AlphaChannel) {
        const CSelectionChannel* channel = GetActiveChannel();
        return channel ? channel->GetRegion() : nullptr;
    }
    const CLayer* layer = GetActiveLayer();
    if (!layer) return nullptr;
    switch (m_editTarget) {
    case EditTarget::LayerMask: return layer->GetMask();
    case EditTarget::HeightMap: return layer->GetHeightMap();
    case EditTarget::FilterMask: return GetFilterMask(*layer);
    default: return nullptr;
    }
}

CRegion* CTavrinDoc::GetFilterMask(const CLayer& layer) const
{
    // The type test must come before the cast, since GetItemMask exists on filter layers.
    return layer.IsFilterLayer() ? static_cast<const CFilterLayer&>(layer).GetItemMask(m_selectedFilterGroup) : nullptr;
}

bool CTavrinDoc::RenderEditedFilterMask()
{
    CLayer* layer = GetActiveLayer();
    // A non-null filter mask also proves that the layer is a filter layer, which the cast below
    // relies on.
    if (m_editTarget != EditTarget::FilterMask || !layer || !GetFilterMask(*layer)) return false;
    return static_cast<CFilterLayer*>(layer)->UpdateFilteredBitmap();
}

LockedBitmap* CTavrinDoc::GetEditBitmap() const
{
    if (EditTarget::IsMaskTarget(m_editTarget)) {
        const CRegion* region = GetEditTargetRegion();
        return region ? region->GetBitmap() : nullptr;
    }
    const CLayer* layer = GetActiveLayer();
    return layer ? layer->GetBitmap(LayerPlane::Pixels) : nullptr;
}

// The order of the tests is the priority: the temporary layer if asked for, then the quick mask,
// then a mask target, and last the current layer. A quick mask without a mask region gives null
// and does not fall through to the layer.
WinPaintContext* CTavrinDoc::GetEditPaintContext(bool useTempLayer)
{
    if (useTempLayer && m_tempLayer) return m_tempLayer->GetPaintContext();
    if (m_quickMaskLayer) {
        CRegion* mask = m_quickMaskLayer->GetMask();
        return mask ? mask->GetPaintContext() : nullptr;
    }
    if (EditTarget::IsMaskTarget(m_editTarget)) {
        CRegion* region = GetEditTargetRegion();
        return region ? region->GetPaintContext() : nullptr;
    }
    return m_currentLayer ? m_currentLayer->GetPaintContext() : nullptr;
}

// Follows the same priority as GetEditPaintContext, without the temporary layer. A missing target
// gives an empty rectangle.
CRect CTavrinDoc::GetEditTargetBounds() const
{
    if (m_quickMaskLayer) {
        const CRegion* mask = m_quickMaskLayer->GetMask();
        return mask ? mask->GetBounds() : CRect();
    }
    if (EditTarget::IsMaskTarget(m_editTarget)) {
        const CRegion* region = GetEditTargetRegion();
        return region ? region->GetBounds() : CRect();
    }
    return m_currentLayer ? m_currentLayer->GetBounds() : CRect();
}
