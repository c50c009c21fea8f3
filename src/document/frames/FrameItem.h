#pragma once
// FrameItem: the state one layer has while an animation frame is shown: its position, opacity,
// visibility, blend mode, mask state and a copy of its layer effects.
#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"
#include "src/effects/LayerEffects.h"

#include <memory>

class FrameItem {
public:
    FrameItem() = default;
    FrameItem(const FrameItem&) = delete;
    FrameItem& operator=(const FrameItem&) = delete;
    virtual ~FrameItem() = default;

    // Copies every field, the effects as a copy of their own.
    virtual void Assign(const FrameItem& other);

    GUID m_layerId;
    CPoint m_position;       // top-left of the layer's bounds, document pixels
    int m_opacity = 100;     // percent
    bool m_visible = false;  // CFrame::AddItem makes new items visible
    bool m_maskEnabled = true;
    bool m_maskLinked = true;
    CPoint m_maskPosition;   // top-left of the mask's bounds
    std::unique_ptr<CLayerEffects> m_effects; // none: the frame has no effects for the layer
    int m_blendMode = 0;
};
