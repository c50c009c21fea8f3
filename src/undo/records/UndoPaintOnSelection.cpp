/*
 * Exchanges the document's quick-mask mode with the recorded one, with the overlay's look read
 * from the preferences at undo time and not stored in the record.
 */
#include "src/undo/records/UndoPaintOnSelection.h"

#include "platform/schema/OCFF.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

IMPLEMENT_SERIAL(CUndoPaintOnSelection, CUndoEvent, VERSIONABLE_SCHEMA | 10)

CTavrinDoc::QuickMaskLook PaintToSelectLook()
{
    const CPreferences& preferences = GetPreferences();
    return {preferences.GetPaintToSelectColour(), preferences.GetPaintToSelectOpacity(),
            preferences.GetPaintToSelectMode() == 1};
}

CUndoPaintOnSelection::CUndoPaintOnSelection(CTavrinDoc* document)
    : CUndoEvent(document, 0), m_quickMask(document && document->IsQuickMask())
{
}

Kernel::CPtr<CUndoEvent> CUndoPaintOnSelection::Undo()
{
    if (!m_document) return nullptr;
    // Created before SetQuickMask, because the new record's constructor reads the mode the
    // document is in at that moment.
    Kernel::CPtr<CUndoEvent> inverse = CUndoFactory::CreateUndoEvent(m_document, UndoType::PaintOnSelection);
    m_document->SetQuickMask(m_quickMask, PaintToSelectLook());
    // The hint covers the whole canvas, since the overlay is not confined to one layer, and asks
    // for no layer cache to be invalidated.
    const CRect canvas = m_document->GetCanvasRect();
    CDocumentRect hint(&canvas);
    hint.m_throughLayerEffects = false;
    hint.m_updateNow = false;
    hint.m_invalidateLayerCaches = false;
    m_document->SetModifiedAndUpdateAll(Hint::PixelsChanged, &hint);
    return inverse;
}

void CUndoPaintOnSelection::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    OCFF::Serialize(ar, m_quickMask);
}
