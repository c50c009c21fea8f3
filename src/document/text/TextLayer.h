#pragma once
// CTextLayer: the plain text layer of older documents (a string, a font and a few attributes
// on an ordinary layer). It exists only between reading such a document and its conversion
// into a text layer.
#include "src/document/layer/Layer.h"
#include "src/document/text/PlainText.h"

#include <memory>

class CTypeLayer;

class CTextLayer : public CLayer {
    DECLARE_SERIAL(CTextLayer)
public:
    static constexpr int kSchema = 15;

    // The layer base's record, then the text, the font record, point size, colour, alignment,
    // a deformer (none) and the anti-aliased flag.
    void Serialize(CArchive& ar) override;
    CLayer& CopyFrom(const CLayer& other) override;
    bool IsTextLayer() const override { return true; }
    bool IsRasterLayer() const override { return false; }

    // A new text layer of the document showing this layer's text where this layer showed it.
    std::unique_ptr<CTypeLayer> ConvertToTypeLayer(ILayerDocument& document) const;

    CPlainText& Plain() { return m_plain; }
    const CPlainText& Plain() const { return m_plain; }
    bool IsAntialiased() const { return m_antialiased != 0; }
    void SetAntialiased(bool on) { m_antialiased = on ? 1 : 0; }

private:
    CPlainText m_plain;
    LONG m_antialiased = 1;
};
