#pragma once
// OndixGDI::CGDIFont: the font a render context draws text with, chosen by a LOGFONTW. The
// height is in the render context's logical units (negative: the em size; positive: the
// cell height, ascent plus descent); a weight of 600 or more is bold.
#include "platform/gdi/text/FontFace.h"
#include "platform/win/LogFont.h"

#include <memory>

namespace OndixGDI {

class CGDIFont {
public:
    // Answers false (and keeps no face) when no font can be found.
    bool SetFont(const LOGFONTW& font);
    const CFontFace* GetFace() const { return m_face.get(); }
    // The em size in logical units.
    double GetEmSize() const { return m_emSize; }
    const LOGFONTW& GetLogFont() const { return m_logFont; }

private:
    std::shared_ptr<const CFontFace> m_face;
    double m_emSize = 0;
    LOGFONTW m_logFont{};
};

} // namespace OndixGDI
