/*
 * Recovers an archive's layer document by a dynamic_cast, which gives null for other objects.
 */
#include "src/document/layer/LayerDocument.h"

#include "platform/afx/Archive.h"

ILayerDocument* ILayerDocument::FromArchive(const CArchive& ar)
{
    return dynamic_cast<ILayerDocument*>(static_cast<CObject*>(ar.m_pDocument));
}
