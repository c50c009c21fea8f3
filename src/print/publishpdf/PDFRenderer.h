#pragma once
// CPDFRenderer: draws a document into a render context as one picture: its visible layers
// flattened onto opaque white, placed at the document's pixel rectangle under the context's
// transform.
#include "platform/gdi/render/RenderContext.h"

class CTavrinDoc;

class CPDFRenderer : public OndixGDI::CRenderer {
public:
    explicit CPDFRenderer(CTavrinDoc& document) : m_document(document) {}
    void Render(OndixGDI::CRenderContext& rc) override;

private:
    CTavrinDoc& m_document;
};
