// The document's text engine root and the conversion of older plain text layers.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/doc/TextEngineEventRouter.h"
#include "src/document/text/TextLayer.h"
#include "src/document/text/TypeLayer.h"

Prosel::CRoot* CTavrinDoc::GetTextRoot() const { return m_textRoot.get(); }

std::unique_ptr<CLayer> CTavrinDoc::ConvertOldTextLayer(std::unique_ptr<CLayer> layer)
{
    const auto* plain = dynamic_cast<const CTextLayer*>(layer.get());
    if (!plain) return layer;
    return plain->ConvertToTypeLayer(*this);
}
