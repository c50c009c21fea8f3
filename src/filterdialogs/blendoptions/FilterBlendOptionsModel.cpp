/*
 * Keeps the mode and opacity being edited beside the pair the dialog opened with. The setters just
 * store a value and compare it with the last one, so the layer stays untouched until Preview hands
 * it both values together. Restore returns to the opening state, and both finish by telling the
 * document's views that the layer changed.
 */
#include "src/filterdialogs/blendoptions/FilterBlendOptionsModel.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/FilterLayer.h"
#include "src/util/bitmap/LockedBitmap.h"

CFilterBlendOptionsModel::CFilterBlendOptionsModel(CTavrinDoc* document, CFilterLayer* layer, int group, int item,
                                                   int blendMode, int opacity)
    : m_document(document), m_layer(layer), m_group(group), m_item(item), m_blendMode(blendMode), m_opacity(opacity),
      m_initialBlendMode(blendMode), m_initialOpacity(opacity)
{
    // Cloned before the first preview, because Preview works on the layer's own bitmap.
    if (m_layer && m_layer->GetBitmap()) m_saved = m_layer->GetBitmap()->Clone();
}

CFilterBlendOptionsModel::~CFilterBlendOptionsModel() = default;

bool CFilterBlendOptionsModel::SetBlendMode(int blendMode)
{
    const bool changed = blendMode != m_blendMode;
    m_blendMode = blendMode;
    return changed;
}

bool CFilterBlendOptionsModel::SetOpacity(int opacity)
{
    const bool changed = opacity != m_opacity;
    m_opacity = opacity;
    return changed;
}

void CFilterBlendOptionsModel::Preview()
{
    if (!m_layer) return;
    m_layer->SetBlendOptions(m_group, m_item, m_blendMode, m_opacity, true);
    UpdateViews();
}

void CFilterBlendOptionsModel::Restore()
{
    if (!m_layer) return;
    if (m_saved) m_layer->SetBitmapCopy(m_saved.get());
    // With the saved pixels back in place the last argument is false; without a clone it is true,
    // as in Preview.
    m_layer->SetBlendOptions(m_group, m_item, m_initialBlendMode, m_initialOpacity, !m_saved);
    m_blendMode = m_initialBlendMode;
    m_opacity = m_initialOpacity;
    UpdateViews();
}

void CFilterBlendOptionsModel::UpdateViews()
{
    if (!m_document) return;
    CDocumentLayer hint;
    hint.AddLayer(m_layer);
    m_document->UpdateAllViews(nullptr, Hint::LayerChanged, &hint);
}
