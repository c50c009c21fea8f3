/*
 * Keeps a frame's items in one list and finds them by a linear search on the layer's id. Lookups,
 * visibility tests and additions go through that search, and AddItem uses it to give a layer no
 * second item. Reading a stored frame goes through AddReadItem, which checks positions and then
 * relies on AddItem. The walking cursor is a member, so two walks over the same frame disturb each
 * other.
 */
#include "src/document/frames/Frame.h"

#include "src/document/layer/CompositeLayer.h"

IMPLEMENT_SERIAL(CFrame, CObject, VERSIONABLE_SCHEMA | 1)

CFrame::~CFrame() = default;

FrameItem* CFrame::GetFirstItem()
{
    m_cursor = 0;
    return m_items.empty() ? nullptr : m_items.front().get();
}

FrameItem* CFrame::GetNextItem()
{
    // The cursor stops at the item count, so further calls keep answering null. With two items it
    // goes 0, 1, 2 and stays at 2.
    if (m_cursor < m_items.size()) ++m_cursor;
    return m_cursor < m_items.size() ? m_items[m_cursor].get() : nullptr;
}

int CFrame::FindItemIndex(const CLayer& layer) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->m_layerId == layer.GetId()) return int(i);
    return -1;
}

FrameItem* CFrame::GetItem(const CLayer& layer) const
{
    const int index = FindItemIndex(layer);
    return index < 0 ? nullptr : m_items[size_t(index)].get();
}

bool CFrame::IsLayerVisible(const CLayer& layer) const
{
    const FrameItem* item = GetItem(layer);
    if (!item || !item->m_visible) return false;
    // Only the outermost group is asked: if its item is hidden, the layer counts as hidden even
    // though its own item is visible.
    const CCompositeLayer* outermost = layer.GetOutermostGroup();
    const FrameItem* groupItem = outermost ? GetItem(*outermost) : nullptr;
    return !groupItem || groupItem->m_visible;
}

int CFrame::AddItem(const CLayer& layer, int x, int y, int opacity, int blendMode,
                    std::unique_ptr<CLayerEffects> effects, bool maskEnabled, bool maskLinked, CPoint maskPosition)
{
    // The existing item keeps its position, opacity and other values, and the effects passed in
    // are destroyed with the parameter.
    if (FrameItem* existing = GetItem(layer)) {
        existing->m_visible = true;
        return FindItemIndex(layer);
    }
    auto item = std::make_unique<FrameItem>();
    item->m_layerId = layer.GetId();
    item->m_position = CPoint(x, y);
    item->m_opacity = opacity;
    item->m_blendMode = blendMode;
    item->m_effects = std::move(effects);
    item->m_maskEnabled = maskEnabled;
    item->m_maskLinked = maskLinked;
    item->m_maskPosition = maskPosition;
    item->m_visible = true;
    m_items.push_back(std::move(item));
    return int(m_items.size()) - 1;
}

void CFrame::MarkItemAbsent(const CLayer& layer)
{
    if (FrameItem* item = GetItem(layer)) item->m_visible = false;
}

void CFrame::RemoveAllItems()
{
    m_items.clear();
    m_cursor = 0;
}

std::unique_ptr<CFrame> CFrame::Duplicate() const
{
    auto frame = std::make_unique<CFrame>();
    frame->CopyFrom(*this);
    return frame;
}

void CFrame::CopyFrom(const CFrame& other)
{
    // Without this test a self-copy would empty the list before reading from it.
    if (&other == this) return;
    RemoveAllItems();
    m_delay = other.m_delay;
    for (const auto& item : other.m_items) {
        auto copy = std::make_unique<FrameItem>();
        copy->Assign(*item);
        m_items.push_back(std::move(copy));
    }
}

bool CFrame::AddReadItem(const CLayer& layer, std::unique_ptr<FrameItem> values)
{
    // Tested before AddItem, so a refused item leaves the frame unchanged.
    for (CPoint p : {values->m_position, values->m_maskPosition})
        if (!CDrawObject::IsStoredCoordinate(p.x) || !CDrawObject::IsStoredCoordinate(p.y)) return false;
    const int index = AddItem(layer, values->m_position.x, values->m_position.y, values->m_opacity,
                              values->m_blendMode, std::move(values->m_effects), values->m_maskEnabled,
                              values->m_maskLinked, values->m_maskPosition);
    // AddItem makes the item visible, so a stored hidden state has to be put back afterwards.
    m_items[size_t(index)]->m_visible = values->m_visible;
    return true;
}
