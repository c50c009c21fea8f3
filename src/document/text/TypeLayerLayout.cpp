/*
 * Ties an engine layout to the text layer that owns it, and passes the engine's reflow and drawing
 * events on to that layer, whose cached bitmap is then dropped.
 */
#include "src/document/text/TypeLayerLayout.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/text/TypeLayer.h"

// The engine's layout class lives in its namespace, which the run-time class macros cannot name.
CObject* CTypeLayerLayout::CreateObject() { return new CTypeLayerLayout; }
const CRuntimeClass CTypeLayerLayout::classCTypeLayerLayout("CTypeLayerLayout", VERSIONABLE_SCHEMA | CTypeLayerLayout::kSchema,
                                                            CTypeLayerLayout::CreateObject, Prosel::CLayout::GetThisClass());
const CRuntimeClass* CTypeLayerLayout::GetRuntimeClass() const { return RUNTIME_CLASS(CTypeLayerLayout); }

void CTypeLayerLayout::Serialize(CArchive& ar)
{
    int schema = 0;
    OCFF::SerializeSchema(ar, schema);
    Prosel::CLayout::Serialize(ar);
    if (ar.IsStoring())
        ar.WriteObject(m_owner);
    else
        m_owner = static_cast<CTypeLayer*>(ar.ReadReference(RUNTIME_CLASS(CTypeLayer)));
}

// The clone keeps the same owner pointer, so whoever gives it to another layer must call
// SetOwnerLayer; CTypeLayer::CopyText does.
Prosel::CLayout* CTypeLayerLayout::BaseClone(bool withColumns) const { return new CTypeLayerLayout(*this, withColumns); }

void CTypeLayerLayout::OnArtisticFlowBoxChanged(Prosel::CColumn*)
{
    // The owner can be null: the default constructor sets none, and the layer's destructor clears
    // it.
    if (m_owner) m_owner->DiscardBitmap();
}

void CTypeLayerLayout::OnLayoutDrawn()
{
    if (!m_owner) return;
    m_owner->DiscardBitmap();
    m_owner->InvalidateEffects();
}
