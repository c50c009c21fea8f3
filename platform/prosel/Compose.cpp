// Composing a column: shaping, bidi ordering and line breaking of its flow.
#include "platform/gdi/text/FontFace.h"
#include "platform/prosel/Prosel.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>

namespace Prosel {

namespace {
struct ComposeFont {
    std::shared_ptr<const OndixGDI::CFontFace> face;
    double em = 0;
};

// The size is held to at least 1, which keeps ShapeAdvances from dividing by zero when it turns an
// absolute width into a factor. The face can be null, and both users of the result test for that.
ComposeFont FontOf(const CGlyphAtts& atts)
{
    return {OndixGDI::CFontFace::Find(atts.GetString(GlyphStringFace), atts.GetBool(GlyphBoolBold), atts.GetBool(GlyphBoolItalic)),
            double(std::max(1, atts.GetInt(GlyphIntSize)))};
}

// Gives one embedding level per character: even runs left to right, odd right to left. The neutral
// base type lets FriBidi take the paragraph's direction from its text. If FriBidi fails by
// returning 0, the levels stay 0 and the paragraph is laid out left to right.
std::vector<int> BidiLevels(std::u32string_view text)
{
    const int n = int(text.size());
    std::vector<int> result(static_cast<size_t>(n), 0);
    if (n == 0) return result;
    std::vector<FriBidiCharType> types(static_cast<size_t>(n));
    std::vector<FriBidiBracketType> brackets(static_cast<size_t>(n));
    std::vector<FriBidiLevel> levels(static_cast<size_t>(n));
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) return result;
    for (int i = 0; i < n; ++i) result[size_t(i)] = levels[size_t(i)];
    return result;
}

// Advances of the characters [from, to) of the flow: pieces of one attribute set and one
// direction are shaped together; a cluster's advance goes to its first character.
std::vector<double> ShapeAdvances(const CProsel& prosel, int from, int to, const std::vector<int>& levels)
{
    // Text and attributes are indexed from the start of the flow, but levels and advances from the
    // paragraph's start, hence the repeated subtraction of from. Attribute sets are compared by
    // identity, so two equal sets held in separate objects are shaped as separate pieces.
    const std::u32string& text = prosel.GetText();
    std::vector<double> advances(size_t(to - from), 0);
    for (int start = from; start < to;) {
        int end = start + 1;
        while (end < to && prosel.GetAtts(end) == prosel.GetAtts(start) && levels[size_t(end - from)] == levels[size_t(start - from)]) ++end;
        const CGlyphAtts& atts = *prosel.GetAtts(start);
        const ComposeFont font = FontOf(atts);
        // Without a face the piece's advances stay 0, and the scaling below leaves them at 0.
        if (font.face) {
            const std::u32string_view piece(text.data() + start, size_t(end - start));
            for (const auto& g : font.face->Shape(piece, font.em, (levels[size_t(start - from)] & 1) != 0))
                advances[size_t(start - from + g.cluster)] += g.advance;
        }
        // An absolute width becomes a factor of the em: width 192 at size 384 gives 0.5. When the
        // flag is off or the width is not positive, the stored factor applies, which is 1 by
        // default.
        const double width = atts.GetInt(GlyphIntWidthAbsolute) == 1 && atts.GetInt(GlyphIntWidth) > 0
            ? double(atts.GetInt(GlyphIntWidth)) / font.em
            : atts.GetFloat(GlyphFloatWidth);
        // Relative spacing is a fraction of the em, so 0.1 at size 384 adds 38.4; otherwise the
        // spacing is a plain length.
        const double spacing = atts.GetBool(GlyphBoolRelativeSpacing) ? atts.GetFloat(GlyphFloatSpacing) * font.em
                                                                       : double(atts.GetInt(GlyphIntSpacing));
        for (int i = start; i < end; ++i) {
            double& a = advances[size_t(i - from)];
            // Characters that got no advance of their own, such as the later ones of a cluster,
            // are skipped, so a cluster receives its spacing once.
            if (a > 0) a = a * width + spacing;
        }
        start = end;
    }
    return advances;
}

// Reorders the pieces of one line from logical to visual order (rule L2 of the bidi algorithm).
std::vector<std::pair<int, int>> VisualPieces(const std::vector<int>& levels, int from, int to)
{
    std::vector<std::pair<int, int>> pieces; // [start, end) in paragraph indices
    for (int i = from; i < to;) {
        int j = i + 1;
        while (j < to && levels[size_t(j)] == levels[size_t(i)]) ++j;
        pieces.emplace_back(i, j);
        i = j;
    }
    // 255 stands above the levels in use, so a line with no odd level never enters the reversing
    // loop.
    int highest = 0, lowestOdd = 255;
    for (const auto& p : pieces) {
        const int l = levels[size_t(p.first)];
        highest = std::max(highest, l);
        if (l & 1) lowestOdd = std::min(lowestOdd, l);
    }
    // Each pass reverses every unbroken stretch of pieces at this level or higher. Pieces A, B, C,
    // D at levels 0, 1, 2, 1 are unchanged by the pass for 2, and the pass for 1 turns B C D
    // round, giving A D C B. Only whole pieces move; Compose places the characters inside a
    // right-to-left piece from its right edge.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < pieces.size();) {
            if (levels[size_t(pieces[i].first)] < level) { ++i; continue; }
            size_t j = i;
            while (j < pieces.size() && levels[size_t(pieces[j].first)] >= level) ++j;
            std::reverse(pieces.begin() + long(i), pieces.begin() + long(j));
            i = j;
        }
    }
    return pieces;
}
} // namespace

// Rebuilds the lines and bounding box unless m_composed says they are current. Each paragraph gets
// its levels and advances, is cut into lines, and each line is measured, aligned and filled piece
// by piece in visual order. The flag is set before the check for a flow, so a column without one
// counts as composed with no lines until the flag is cleared.
void CColumn::Compose(bool)
{
    if (m_composed) return;
    m_composed = true;
    m_lines.clear();
    m_bbox = CRect();
    const CProsel* prosel = m_layout ? m_layout->GetProsel() : nullptr;
    if (!prosel) return;
    const std::u32string& text = prosel->GetText();
    const int alignment = m_layout->GetAlignment();
    bool any = false;
    int top = m_origin.y;
    int paragraphStart = 0;
    for (int paragraph = 0; paragraph < prosel->GetParagraphCount(); ++paragraph) {
        int paragraphEnd = paragraphStart;
        while (paragraphEnd < int(text.size()) && text[size_t(paragraphEnd)] != U'\n') ++paragraphEnd;
        const std::u32string_view paraText(text.data() + paragraphStart, size_t(paragraphEnd - paragraphStart));
        const std::vector<int> levels = BidiLevels(paraText);
        const std::vector<double> advances = ShapeAdvances(*prosel, paragraphStart, paragraphEnd, levels);
        const double leading = prosel->GetParaAtts(paragraph)->GetFloat(ParaFloatLeading);

        // Lines: the paragraph, cut after spaces where a column width is exceeded.
        std::vector<std::pair<int, int>> lines;
        // With advances of 10 and a column width of 35, "ab cd" reaches 40 at the c; the last
        // break is 3, so [0, 3) becomes a line and the width restarts at 10 for the c. A word with
        // no break before it on its line is not cut and runs past the width. A column width of 0
        // or less turns wrapping off.
        int lineStart = 0;
        double width = 0;
        int lastBreak = -1;
        for (int i = 0; i < int(paraText.size()); ++i) {
            width += advances[size_t(i)];
            if (m_width > 0 && width > m_width && lastBreak > lineStart) {
                lines.emplace_back(lineStart, lastBreak);
                lineStart = lastBreak;
                width = 0;
                for (int k = lineStart; k <= i; ++k) width += advances[size_t(k)];
                lastBreak = -1;
            }
            // The break is noted after the width test, so a space can end a line only for the
            // characters that follow it. The space itself stays on the line it ends and counts
            // towards its width.
            if (paraText[size_t(i)] == U' ') lastBreak = i + 1;
        }
        // This is added even for an empty paragraph, which gives the caret a line to stand on.
        lines.emplace_back(lineStart, int(paraText.size()));

        for (const auto& [from, to] : lines) {
            // Line height from the largest font on the line (the typing size on an empty one).
            double ascent = 0, descent = 0;
            auto measure = [&](const CGlyphAtts& atts) {
                const ComposeFont font = FontOf(atts);
                const double a = font.face ? font.face->GetAscent() : 0.8, d = font.face ? font.face->GetDescent() : 0.2;
                ascent = std::max(ascent, a * font.em);
                descent = std::max(descent, d * font.em);
            };
            for (int i = from; i < to; ++i) measure(*prosel->GetAtts(paragraphStart + i));
            // Only an empty paragraph gives an empty line. It takes its height from the line feed
            // before it, or from the typing attributes at the very start of the flow.
            if (from == to) {
                const int at = paragraphStart + from;
                measure(at > 0 && at <= int(text.size()) ? *prosel->GetAtts(at - 1) : *m_layout->GetSelection()->GetTypingAtts());
            }
            CLinePart line;
            line.m_baseline = CPoint(m_origin.x, top + int(std::lround(ascent)));
            line.m_start = paragraphStart + from;
            line.m_end = paragraphStart + to;
            double lineWidth = 0;
            // Advances are rounded one by one, as they are when placed below, so the aligned width
            // equals the width drawn: two of 10.4 make 20, not 21.
            for (int i = from; i < to; ++i) lineWidth += std::lround(advances[size_t(i)]);
            int x = m_origin.x;
            if (alignment == AlignCentre) x -= int(std::lround(lineWidth / 2));
            else if (alignment == AlignRight) x -= int(lineWidth);
            const int lineLeft = x;
            line.m_baseline.x = lineLeft;
            // States are stored in logical order although x is assigned in visual order;
            // GetCaretPosition depends on this to index them by position.
            line.m_states.resize(size_t(to - from));
            for (const auto& [ps, pe] : VisualPieces(levels, from, to)) {
                const bool rtl = (levels[size_t(ps)] & 1) != 0;
                int pieceWidth = 0;
                for (int i = ps; i < pe; ++i) pieceWidth += int(std::lround(advances[size_t(i)]));
                // A right-to-left piece is filled from its right edge. At x 100 with advances 10
                // and 20, the pen starts at 130 and the characters land at 120 and 100.
                int pen = rtl ? x + pieceWidth : x;
                for (int i = ps; i < pe; ++i) {
                    CLayGlyphState& s = line.m_states[size_t(i - from)];
                    s.charIndex = paragraphStart + i;
                    s.ch = paraText[size_t(i)];
                    s.atts = prosel->GetAtts(s.charIndex);
                    s.advance = int(std::lround(advances[size_t(i)]));
                    s.level = levels[size_t(i)];
                    if (rtl) pen -= s.advance;
                    s.x = pen;
                    if (!rtl) pen += s.advance;
                    // Characters of a right-to-left piece share the piece's left edge here, while
                    // the others carry their own x.
                    s.runX = rtl ? x : s.x;
                }
                x += pieceWidth;
            }
            line.m_drawRect = CRect(lineLeft, top, x, top + int(std::lround(ascent + descent)));
            line.m_highlightBand = line.m_drawRect;
            // A line without width never starts the box or widens it; after a line with width it
            // only moves the bottom down. Empty lines at the top are therefore left out of the
            // box.
            if (x > lineLeft) {
                m_bbox = any ? CRect(std::min(m_bbox.left, lineLeft), m_bbox.top, std::max(m_bbox.right, x), line.m_drawRect.bottom)
                             : line.m_drawRect;
                any = true;
            } else if (any) {
                m_bbox.bottom = line.m_drawRect.bottom;
            }
            // Leading changes only the distance to the next line, not the height of this line's
            // rectangle.
            top += int(std::lround((ascent + descent) * leading));
            m_lines.push_back(std::move(line));
        }
        // Steps over the line feed: "a\nb" gives the paragraphs [0, 1) and [2, 3).
        paragraphStart = paragraphEnd + 1;
    }
}

} // namespace Prosel

namespace Prosel {

int CColumn::HitTest(CPoint point)
{
    Compose(true);
    if (m_lines.empty()) return -1;
    // A point above the column falls on the first line, one below it on the last, and one in a gap
    // between lines on the lower line.
    const CLinePart* line = &m_lines.back();
    for (const CLinePart& l : m_lines)
        if (point.y < l.m_drawRect.bottom) {
            line = &l;
            break;
        }
    // The caret goes to the nearer edge of the nearest character.
    int best = line->m_end;
    int bestDistance = INT32_MAX;
    for (const CLayGlyphState& s : line->m_states) {
        const bool rtl = s.level & 1;
        const int leading = rtl ? s.x + s.advance : s.x, trailing = rtl ? s.x : s.x + s.advance;
        // For a left-to-right character at x 20 with advance 10, a point at 26 is nearer to 30 and
        // gives the position after it; for a right-to-left one, 30 is the leading edge and gives
        // the position before it. On equal distances the earlier candidate in logical order stays.
        // A line without characters yields its end.
        for (const auto& [edge, position] : {std::pair{leading, s.charIndex}, std::pair{trailing, s.charIndex + 1}}) {
            const int distance = std::abs(point.x - edge);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = position;
            }
        }
    }
    return best;
}

// The first matching line wins, so at a wrap between [0, 3) and [3, 5) position 3 gives {0, 3},
// whereas GetCaretPosition picks the second line. A position in no line gives an empty extent.
std::pair<int, int> CColumn::LineExtent(int position)
{
    Compose(true);
    for (const CLinePart& line : m_lines)
        if (position >= line.m_start && position <= line.m_end) return {line.m_start, line.m_end};
    return {position, position};
}

bool CColumn::GetCaretPosition(int position, CLayPos& caret)
{
    Compose(true);
    if (m_lines.empty()) return false;
    // Inside a line's characters, that line; at a wrap the next line starts at the position,
    // so a line's end counts only when no later line holds it.
    const CLinePart* line = nullptr;
    for (const CLinePart& l : m_lines)
        if (position >= l.m_start && position <= l.m_end && (position < l.m_end || !line)) line = &l;
    // A position outside all lines uses the last line, and the caret then stands at that line's
    // end.
    if (!line) line = &m_lines.back();
    int x = line->m_baseline.x;
    if (position >= line->m_start && position < line->m_end) {
        const CLayGlyphState& s = line->m_states[size_t(position - line->m_start)];
        x = (s.level & 1) ? s.x + s.advance : s.x;
    } else if (!line->m_states.empty()) {
        // The end of a line is the trailing edge of its logically last character, which is the
        // left edge when that character runs right to left. A line without characters keeps its
        // aligned start.
        const CLayGlyphState& s = line->m_states.back();
        x = (s.level & 1) ? s.x : s.x + s.advance;
    }
    caret.top = CPoint(x, line->m_highlightBand.top);
    caret.bottom = CPoint(x, line->m_highlightBand.bottom);
    return true;
}

} // namespace Prosel
