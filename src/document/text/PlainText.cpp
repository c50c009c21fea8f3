/*
 * Turns old plain-text data into a type layer. ReadOldFontRecord reads the font from an archive in
 * either of two layouts, and FillFromPlainText replays font, text, alignment and leading as
 * commands on the layer's selection. The layer must be initialised first, since that selection
 * belongs to its layout.
 */
#include "src/document/text/PlainText.h"

#include "platform/afx/Archive.h"
#include "platform/prosel/Commands.h"
#include "platform/win/Unicode.h"
#include "src/document/layer/LayerDocument.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"

#include <cmath>
#include <cstring>

namespace {
constexpr float kOldLeading = 0.875f;

std::u32string Utf8ToUtf32(const std::string& text)
{
    const std::u16string wide = Utf8ToUtf16(text);
    std::u32string out;
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A half
        // without its partner passes through unchanged.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
        // Carriage returns are dropped, so a CR LF pair leaves one line feed.
        if (c != U'\r') out.push_back(c);
    }
    return out;
}

std::string FaceOf(const LOGFONTW& font)
{
    std::u16string face;
    for (char16_t c : font.lfFaceName) {
        if (!c) break;
        face.push_back(c);
    }
    return Utf16ToUtf8(face);
}
} // namespace

void ReadOldFontRecord(CArchive& ar, LOGFONTW& font)
{
    WORD length = 0;
    ar >> length;
    font = LOGFONTW{};
    // The stored length tells the narrow record from the wide one; any other length throws before
    // the record is read.
    if (length == sizeof(LOGFONTA)) {
        LOGFONTA narrow;
        ar.ReadExact(&narrow, sizeof narrow);
        // Both layouts agree up to the face name, so that part is copied as it is.
        std::memcpy(&font, &narrow, offsetof(LOGFONTA, lfFaceName));
        const std::string face(narrow.lfFaceName, strnlen(narrow.lfFaceName, LF_FACESIZE));
        const std::u16string wide = Utf8ToUtf16(Cp1252ToUtf8(face));
        // At most 31 units are copied into the zeroed record, which keeps the name terminated.
        std::memcpy(font.lfFaceName, wide.data(), std::min<size_t>(wide.size(), LF_FACESIZE - 1) * 2);
    } else if (length == sizeof(LOGFONTW)) {
        ar.ReadExact(&font, sizeof font);
        font.lfFaceName[LF_FACESIZE - 1] = 0;
    } else {
        throw CArchiveException(CArchiveException::genericException);
    }
}

int OldAlignment(int code) { return code == 1 || code == 2 ? code : 0; }

int GlyphSizeOf(LONG pointSize, const ILayerDocument* document)
{
    const double resolution = document ? document->GetResolution() : 96.0;
    // Glyph sizes are in 1/32 pixel: 12 points at 96 dpi give 12 * 96 * 32 / 72 = 512, or 16
    // pixels.
    return int(std::lround(double(pointSize) * resolution * 32 / 72));
}

void FillFromPlainText(CTypeLayer& layer, const CPlainText& plain, const ILayerDocument* document, bool withStyle)
{
    layer.InitProsel(document ? document->GetTextRoot() : nullptr, GlyphSizeOf(plain.pointSize, document), plain.colour);
    Prosel::CSelection* selection = layer.GetLayout()->GetSelection();
    Prosel::CCmdApplyGlyphDelta(selection, Prosel::Delta(Prosel::CRtfFont{FaceOf(plain.font), plain.font.lfCharSet,
                                                                           plain.font.lfPitchAndFamily})).Do();
    // Only a weight of exactly FW_BOLD counts as bold; other weights add no style.
    if (withStyle && (plain.font.lfItalic || plain.font.lfWeight == FW_BOLD)) {
        Prosel::CGlyphAttsDelta style;
        style.values.bools[Prosel::GlyphBoolItalic] = plain.font.lfItalic != 0;
        style.values.bools[Prosel::GlyphBoolBold] = plain.font.lfWeight == FW_BOLD;
        Prosel::CCmdApplyGlyphDelta(selection, style).Do();
    }
    // Inserted after the glyph settings so that the text takes them on; the paragraph settings
    // follow once there is text to format.
    Prosel::CCmdInsertText(selection, Utf8ToUtf32(plain.text)).Do();
    Prosel::CCmdFormatLayout(selection, OldAlignment(plain.alignment), true).Do();
    Prosel::CParaAttsDelta leading;
    leading.values.ints[Prosel::ParaIntKind] = 0;
    leading.values.floats[Prosel::ParaFloatLeading] = kOldLeading;
    Prosel::CCmdApplyParaDelta(selection, leading, true).Do();
}
