#pragma once
// CFilterBlendOptionsModel: the rules of the Blend Options dialog of a filter layer's group
// (item -1) or filter. It previews a blend mode and opacity on the layer itself and, when
// cancelled, gives the layer back its pixels and the values it opened with.
#include "platform/kernel/RefCount.h"

class CFilterLayer;
class CTavrinDoc;
class LockedBitmap;

class CFilterBlendOptionsModel {
public:
    // Without a layer the previews do nothing.
    CFilterBlendOptionsModel(CTavrinDoc* document, CFilterLayer* layer, int group, int item, int blendMode, int opacity);
    ~CFilterBlendOptionsModel();

    int GetBlendMode() const { return m_blendMode; }
    int GetOpacity() const { return m_opacity; }
    // Each answers whether the value changed, so that a preview is due.
    bool SetBlendMode(int blendMode);
    bool SetOpacity(int opacity);

    // The layer takes the values and renders them; the views show it. The document is not
    // marked changed.
    void Preview();
    // The layer's pixels and values as they were when the model was made.
    void Restore();

private:
    void UpdateViews();

    CTavrinDoc* m_document;
    CFilterLayer* m_layer;
    int m_group;
    int m_item;
    int m_blendMode;
    int m_opacity;
    int m_initialBlendMode;
    int m_initialOpacity;
    Kernel::CPtr<LockedBitmap> m_saved;
};
