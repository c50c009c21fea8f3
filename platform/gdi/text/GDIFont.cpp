/*
 * Turns a LOGFONTW into the face and em size that text is shaped and scaled with.
 */
#include "platform/gdi/text/GDIFont.h"

#include "platform/win/Unicode.h"

#include <cmath>

namespace OndixGDI {

bool CGDIFont::SetFont(const LOGFONTW& font)
{
    m_logFont = font;
    std::u16string face;
    for (char16_t c : font.lfFaceName) {
        if (!c) break;
        face.push_back(c);
    }
    m_face = CFontFace::Find(Utf16ToUtf8(face), font.lfWeight >= 600, font.lfItalic != 0);
    if (!m_face) return false;
    const double height = std::abs(double(font.lfHeight));
    // With ascent plus descent at 1.25, height 40 gives an em of 32, and -40 gives 40.
    m_emSize = font.lfHeight < 0 ? height : height / std::max(0.01, m_face->GetAscent() + m_face->GetDescent());
    return true;
}

} // namespace OndixGDI
