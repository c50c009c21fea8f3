/*
 * Shifts layers back by relative offsets, so a layer's absolute position is never stored. Undo
 * negates each offset, hands the negated value to the inverse and applies it to the layer.
 */
#include "src/undo/records/UndoMove.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CUndoMove, CUndoEvent, VERSIONABLE_SCHEMA | 10)

void CUndoMove::AddLayer(const CLayer& layer, CSize offset)
{
    m_moves.push_back({layer.GetId(), offset});
}

Kernel::CPtr<CUndoEvent> CUndoMove::Undo()
{
    if (!m_document) return nullptr;
    CTavrinDoc& document = *m_document;
    const Kernel::CPtr<CUndoMove> inverse = CreateUndoRecord<CUndoMove>(m_document, UndoType::Move);
    CDocumentLayer hint;
    for (const Moved& moved : m_moves) {
        CLayer* layer = document.FindLayerById(moved.id);
        if (!layer) continue;
        // An offset of (5, -3) gives (-5, 3). The inverse stores that value, and its own Undo
        // negates it again to (5, -3), which repeats the command's move.
        const CSize back(-moved.offset.cx, -moved.offset.cy);
        if (inverse) inverse->AddLayer(*layer, back);
        layer->Offset(CPoint(back.cx, back.cy));
        // In an animated document the current frame, if there is one, is applied to the layers
        // again after each shift.
        if (document.IsAnimated())
            if (const CFrame* current = document.GetCurrentFrame()) document.ApplyFrameToLayers(*current);
        hint.AddLayer(layer);
    }
    document.SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    return inverse;
}

void CUndoMove::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    m_moves.resize(UndoArchive::SerializeCount(ar, m_moves.size(), 24));
    for (Moved& moved : m_moves) {
        OCFF::Serialize(ar, moved.id);
        OCFF::Serialize(ar, moved.offset);
    }
}
