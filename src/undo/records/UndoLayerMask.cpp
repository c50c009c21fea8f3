/*
 * Undoes the adding and removing of a layer's mask or height map by passing ownership of the
 * region between layer and record. SetLayer on a remove record detaches the region, so creating
 * the inverse of an add record is also what performs the removal. Undo on a remove record moves
 * the region back into the layer and leaves an add record that holds just the layer's id. If the
 * layer can't be found, Undo returns null and changes nothing.
 */
#include "src/undo/records/UndoLayerMask.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/SelectEditChannel.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CUndoAddLayerMask, CUndoLayerRecord, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoRemoveLayerMask, CUndoLayerRecord, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoAddLayerHeightMap, CUndoLayerRecord, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoRemoveLayerHeightMap, CUndoLayerRecord, VERSIONABLE_SCHEMA | 10)

namespace {
std::int64_t RegionBytes(const std::unique_ptr<CRegion>& region)
{
    // A remove record holds no region before SetLayer or after Undo, and then counts as its fixed
    // size alone.
    return region ? region->GetMemoryUsage() : 0;
}
} // namespace

void CUndoAddLayerMask::SetLayer(const CLayer& layer)
{
    m_layerId = layer.GetId();
}

Kernel::CPtr<CUndoEvent> CUndoAddLayerMask::Undo()
{
    CLayer* layer = FindLayer();
    if (!layer) return nullptr;
    const Kernel::CPtr<CUndoRemoveLayerMask> inverse =
        CreateUndoRecord<CUndoRemoveLayerMask>(m_document, UndoType::RemoveLayerMask);
    // SetLayer detaches the mask into the inverse, so the mask must be deleted here only when
    // there is no inverse to keep it.
    if (inverse)
        inverse->SetLayer(*layer);
    else
        layer->DeleteMask();
    // Done once the mask is gone, and whatever the edit target was; the height map record below
    // tests the target first.
    SelectEditChannel(*m_document, EditTarget::LayerPixels, true);
    m_document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    return inverse;
}

// The constructors and the destructor are defined here because the header only declares CRegion,
// and destroying the unique_ptr needs the complete type.
CUndoRemoveLayerMask::CUndoRemoveLayerMask() = default;
CUndoRemoveLayerMask::CUndoRemoveLayerMask(CTavrinDoc* document) : CUndoLayerRecord(document) {}
CUndoRemoveLayerMask::~CUndoRemoveLayerMask() = default;

void CUndoRemoveLayerMask::SetLayer(CLayer& layer)
{
    m_layerId = layer.GetId();
    // The flag is read while the layer still has its mask, before DetachMask takes it away.
    m_maskEnabled = layer.IsMaskEnabled();
    m_mask = layer.DetachMask();
}

Kernel::CPtr<CUndoEvent> CUndoRemoveLayerMask::Undo()
{
    CLayer* layer = FindLayer();
    if (!layer) return nullptr;
    const Kernel::CPtr<CUndoAddLayerMask> inverse =
        CreateUndoRecord<CUndoAddLayerMask>(m_document, UndoType::AddLayerMask);
    if (inverse) inverse->SetLayer(*layer);
    // This empties m_mask, so the record can give the mask back once.
    layer->SetMask(std::move(m_mask));
    // Set after the mask is in place, so that the recorded flag has the last word.
    layer->SetMaskEnabled(m_maskEnabled);
    m_document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    return inverse;
}

std::int64_t CUndoRemoveLayerMask::GetMemorySize() const
{
    return 72 + RegionBytes(m_mask);
}

void CUndoRemoveLayerMask::Serialize(CArchive& ar)
{
    SerializeLayerPart(ar);
    OCFF::SerializeAsBool(ar, m_maskEnabled);
    UndoArchive::SerializeOwned(ar, m_mask);
}

void CUndoAddLayerHeightMap::SetLayer(const CLayer& layer)
{
    m_layerId = layer.GetId();
}

Kernel::CPtr<CUndoEvent> CUndoAddLayerHeightMap::Undo()
{
    CLayer* layer = FindLayer();
    if (!layer) return nullptr;
    const Kernel::CPtr<CUndoRemoveLayerHeightMap> inverse =
        CreateUndoRecord<CUndoRemoveLayerHeightMap>(m_document, UndoType::RemoveLayerHeightMap);
    // As with the mask, SetLayer on the inverse already takes the height map out of the layer.
    if (inverse)
        inverse->SetLayer(*layer);
    else
        layer->DeleteHeightMap();
    if (m_document->GetEditTarget() == EditTarget::HeightMap)
        SelectEditChannel(*m_document, EditTarget::LayerPixels, true);
    m_document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    return inverse;
}

CUndoRemoveLayerHeightMap::CUndoRemoveLayerHeightMap() = default;
CUndoRemoveLayerHeightMap::CUndoRemoveLayerHeightMap(CTavrinDoc* document) : CUndoLayerRecord(document) {}
CUndoRemoveLayerHeightMap::~CUndoRemoveLayerHeightMap() = default;

void CUndoRemoveLayerHeightMap::SetLayer(CLayer& layer)
{
    m_layerId = layer.GetId();
    m_heightMap = layer.DetachHeightMap();
}

Kernel::CPtr<CUndoEvent> CUndoRemoveLayerHeightMap::Undo()
{
    CLayer* layer = FindLayer();
    if (!layer) return nullptr;
    const Kernel::CPtr<CUndoAddLayerHeightMap> inverse =
        CreateUndoRecord<CUndoAddLayerHeightMap>(m_document, UndoType::AddLayerHeightMap);
    if (inverse) inverse->SetLayer(*layer);
    layer->SetHeightMap(std::move(m_heightMap));
    m_document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    return inverse;
}

std::int64_t CUndoRemoveLayerHeightMap::GetMemorySize() const
{
    return 64 + RegionBytes(m_heightMap);
}

void CUndoRemoveLayerHeightMap::Serialize(CArchive& ar)
{
    SerializeLayerPart(ar);
    UndoArchive::SerializeOwned(ar, m_heightMap);
}
