#pragma once
// The engine's rendering walk over a composed column: lines, then pieces of each line that
// share one attribute set and one direction (and, with the selection switch, one selection
// state), then the characters of each piece. A renderer overrides the hooks.
#include "platform/prosel/Prosel.h"

namespace Prosel {

class CVisitorGlyph {
public:
    virtual ~CVisitorGlyph() = default;
    virtual void VisitChar(const CGlyphChar& glyph, const CLogGlyphState& state) = 0;
};

class CVisitorLayout {
public:
    virtual ~CVisitorLayout() = default;
    virtual void VisitColumn(CColumn* column) = 0;
    virtual void VisitLine(CLinePart* line) = 0;
};

class CVRenderer : public CVisitorLayout, public CVisitorGlyph {
public:
    // Composes the column and visits each line.
    void VisitColumn(CColumn* column) override;
    // Visits the line's glyph states.
    void VisitLine(CLinePart* line) override;

protected:
    // Cuts the states into pieces that cross no change of attribute set or direction and,
    // when splitAtSelection is set, no selection boundary.
    virtual void VisitLine(CLinePart* line, const CLayGlyphState* first, const CLayGlyphState* end);
    virtual void VisitLineRun(CLinePart* line, const CLayGlyphState* first, const CLayGlyphState* end) = 0;
    bool IsSelected(const CLinePart* line, const CLayGlyphState& state) const;
    // Passes a glyph state to the glyph visitor.
    void Accept(const CLayGlyphState& state) { VisitChar(CGlyphChar{}, state); }

    CColumn* m_column = nullptr;
    bool m_splitAtSelection = true;
};

} // namespace Prosel
