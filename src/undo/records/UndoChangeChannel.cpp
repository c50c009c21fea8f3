/*
 * Puts back a recorded edit target and answers a record of the target it replaced. Only the target
 * is set; channel selection is not touched.
 */
#include "src/undo/records/UndoChangeChannel.h"

#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CUndoChangeChannel, CUndoEvent, VERSIONABLE_SCHEMA | 10)

CUndoChangeChannel::CUndoChangeChannel(CTavrinDoc* document)
    : CUndoEvent(document, 0), m_editTarget(document ? document->GetEditTarget() : -1)
{
}

Kernel::CPtr<CUndoEvent> CUndoChangeChannel::Undo()
{
    if (!m_document) return nullptr;
    // The constructor reads the document's present target, so the inverse has to be made before
    // that changes.
    Kernel::CPtr<CUndoEvent> inverse = CUndoFactory::CreateUndoEvent(m_document, UndoType::ChangeChannel);
    m_document->SetEditTarget(m_editTarget);
    m_document->SetModifiedAndUpdateAll(Hint::EditTargetChanged);
    return inverse;
}

void CUndoChangeChannel::Serialize(CArchive& ar)
{
    int schema = 10;
    OCFF::SerializeSchema(ar, schema);
    CUndoEvent::Serialize(ar);
    // The target travels as unsigned: -1 is written as 0xFFFFFFFF and turns back into -1 on
    // reading.
    std::uint32_t target = std::uint32_t(m_editTarget);
    OCFF::Serialize(ar, target);
    m_editTarget = int(target);
}
