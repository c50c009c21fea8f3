#pragma once
// The text and font of older text records (plain text layers and the older form of a text
// layer), and their conversion into a text layer's flow.
#include "platform/win/LogFont.h"

#include <string>

class CArchive;
class CTypeLayer;
class ILayerDocument;

struct CPlainText {
    std::string text;
    LOGFONTW font{};
    LONG pointSize = 10;
    COLORREF colour = 0;
    int alignment = 0;
};

// Reads a 16-bit length and a font record of that length: 60 bytes are the 8-bit form (its
// face name in Windows-1252), 92 the 16-bit form; any other length is refused.
void ReadOldFontRecord(CArchive& ar, LOGFONTW& font);
// Alignment codes 1 and 2 stay; anything else is 0.
int OldAlignment(int code);
// The glyph size for a point size at the document's resolution (1/32 pixel).
int GlyphSizeOf(LONG pointSize, const ILayerDocument* document);
// Gives a new text layer a flow holding the text (carriage returns dropped) in the font,
// colour and alignment, with the older records' leading. withStyle adds italic and bold.
void FillFromPlainText(CTypeLayer& layer, const CPlainText& plain, const ILayerDocument* document, bool withStyle);
