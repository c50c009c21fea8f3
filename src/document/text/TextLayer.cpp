/*
 * Reads, stores and copies the plain text layer, and turns it into a text layer with a flow.
 * Serialize fills the plain record, normalising the older schemas as it goes, and
 * ConvertToTypeLayer later builds the new layer from that record. The conversion sets fill and
 * quality, then the text, and places the result last, because the placement depends on the
 * composed column's box.
 */
#include "src/document/text/TextLayer.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "platform/win/MulDiv.h"
#include "src/document/layer/LayerDocument.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/SolidFillByName.h"

IMPLEMENT_SERIAL(CTextLayer, CLayer, VERSIONABLE_SCHEMA | CTextLayer::kSchema)

namespace {
// Records of this schema keep the size in the font height, followed by 4 unused bytes.
constexpr int kSizeInFontSchema = 13;
constexpr int kAntialiasedSince = 14;
} // namespace

void CTextLayer::Serialize(CArchive& ar)
{
    CLayer::Serialize(ar);
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsStoring()) {
        ar << m_plain.text << WORD(sizeof(LOGFONTW));
        ar.Write(&m_plain.font, sizeof(LOGFONTW));
        ar << m_plain.pointSize << DWORD(m_plain.colour) << std::int16_t(m_plain.alignment);
        ar.WriteObject(nullptr);
        ar << m_antialiased;
        return;
    }
    if (schema > kSchema) throw CArchiveException(CArchiveException::badSchema);
    ar >> m_plain.text;
    ReadOldFontRecord(ar, m_plain.font);
    ar >> m_plain.pointSize;
    if (schema == kSizeInFontSchema) {
        // The size comes from the font height at 100 units to 72 points: a height of -50 gives
        // -36, negated to 36 points.
        m_plain.pointSize = -MulDiv(m_plain.font.lfHeight, 72, 100);
        LONG unused = 0;
        ar >> unused;
    }
    DWORD colour = 0;
    std::int16_t alignment = 0;
    ar >> colour >> alignment;
    m_plain.colour = colour;
    m_plain.alignment = alignment;
    // A deformer cannot be read here: one that is present refuses the file.
    if (std::unique_ptr<CObject> deformer{ar.ReadOwnedObject(nullptr)}) throw CArchiveException(CArchiveException::badClass);
    // Earlier records end before this flag, so the member keeps the value it had.
    if (schema >= kAntialiasedSince) ar >> m_antialiased;
}

CLayer& CTextLayer::CopyFrom(const CLayer& other)
{
    CLayer::CopyFrom(other);
    if (const auto* text = dynamic_cast<const CTextLayer*>(&other)) {
        m_plain = text->m_plain;
        m_antialiased = text->m_antialiased;
    }
    return *this;
}

std::unique_ptr<CTypeLayer> CTextLayer::ConvertToTypeLayer(ILayerDocument& document) const
{
    auto layer = std::make_unique<CTypeLayer>();
    layer->SetDocument(&document);
    layer->SetFill(NewSolidFill(m_plain.colour).get());
    layer->SetQuality(m_antialiased != 0 ? 1 : 0);
    FillFromPlainText(*layer, m_plain, &document, false);
    // Where the old layer showed its text, from the column box's top-left.
    const CRect box = layer->GetColumn()->GetBBox();
    // Steps apply in the order they are added: the box's corner goes to the origin, then the new
    // layer's own transform acts, then the shift to the old bounds.
    O2DLtGeneral placement = O2DLtTranslate(-box.left, -box.top);
    placement += layer->GetTransform();
    placement += O2DLtTranslate(GetBounds().left, GetBounds().top);
    layer->SetTransform(placement);
    layer->GetLayerEffects() = GetLayerEffects();
    layer->DiscardBitmap();
    return layer;
}
