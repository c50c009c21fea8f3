/*
 * Undoes a pixel edit by XORing a stored difference into the layer's plane. The same step serves
 * undo and redo, so the inverse carries the same difference and rectangle. The layer is found by
 * id, and the rectangle is in the coordinates of the plane's bounds.
 */
#include "src/undo/records/UndoChannelEdit.h"

#include "platform/afx/Archive.h"
#include "platform/common/Assert.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/PlaneBitmaps.h"
#include "src/undo/records/UndoFactory.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(UndoChannelEdit, CUndoEvent, VERSIONABLE_SCHEMA | 10)

UndoChannelEdit::UndoChannelEdit() = default;
UndoChannelEdit::UndoChannelEdit(CTavrinDoc* document) : CUndoEvent(document, 0) {}
UndoChannelEdit::~UndoChannelEdit() = default;

void UndoChannelEdit::SetDifference(const GUID& layerId, int editTarget, int groupIndex, LockedBitmap* difference,
                                    const CRect& rect)
{
    m_layerId = layerId;
    m_editTarget = editTarget;
    m_groupIndex = groupIndex;
    m_difference = difference;
    m_rect = rect;
}

Kernel::CPtr<CUndoEvent> UndoChannelEdit::Undo()
{
    if (!m_document) return nullptr;
    const Kernel::CPtr<UndoChannelEdit> inverse =
        CreateUndoRecord<UndoChannelEdit>(m_document, UndoType::ChannelEdit);
    CLayer* layer = m_document->FindLayerById(m_layerId);
    // Other edit targets have no plane here, so they answer null with nothing changed, as does a
    // missing layer or bitmap.
    const bool knownPlane = m_editTarget == LayerPlane::Pixels || m_editTarget == LayerPlane::Mask ||
                            m_editTarget == LayerPlane::HeightMap;
    LockedBitmap* plane = layer && knownPlane ? layer->GetBitmap(m_editTarget) : nullptr;
    if (!plane) return nullptr;
    const CRect planeBounds = layer->GetPlaneBounds(m_editTarget);
    // Only the part still inside the plane is changed; an empty overlap counts as done in
    // XorBitmapRect.
    const CRect area = m_rect & planeBounds;
    // Each rectangle is shifted to its own bitmap's origin: with the plane starting at column 4
    // and the record at 10, plane column 6 meets difference column 0.
    if (!m_difference || !XorBitmapRect(*plane, area - planeBounds.TopLeft(), *m_difference, area - m_rect.TopLeft()))
        OCAssertFailed("Verify failed", "Tavrin", "UndoChannelEdit", kVerifyLine);
    // The bitmap itself is passed on, not a copy, and its pixels must stay unchanged for the
    // inverse to work.
    if (inverse) inverse->SetDifference(m_layerId, m_editTarget, m_groupIndex, m_difference.get(), m_rect);
    m_document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    return inverse;
}

void UndoChannelEdit::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    OCFF::Serialize(ar, m_layerId);
    OCFF::Serialize(ar, m_editTarget);
    OCFF::Serialize(ar, m_groupIndex);
    OCFF::Serialize(ar, m_rect);
    // The bitmap comes last, after the fixed fields, and reading must follow the same order.
    if (ar.IsStoring())
        ar.WriteObject(m_difference.get());
    else
        m_difference = static_cast<LockedBitmap*>(ar.ReadOwnedObject(RUNTIME_CLASS(LockedBitmap)));
}
