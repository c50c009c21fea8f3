/*
 * Copies one layer's frame state field by field; the effects are copy-constructed so each item
 * owns its own, and null effects clear the target's.
 */
#include "src/document/frames/FrameItem.h"

void FrameItem::Assign(const FrameItem& other)
{
    if (&other == this) return;
    m_layerId = other.m_layerId;
    m_position = other.m_position;
    m_opacity = other.m_opacity;
    m_visible = other.m_visible;
    m_maskEnabled = other.m_maskEnabled;
    m_maskLinked = other.m_maskLinked;
    m_maskPosition = other.m_maskPosition;
    m_effects = other.m_effects ? std::make_unique<CLayerEffects>(*other.m_effects) : nullptr;
    m_blendMode = other.m_blendMode;
}
