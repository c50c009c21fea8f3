#pragma once
// Prosel: the text engine. A root (CRoot) holds text flows (CProsel: characters with their
// attribute sets, paragraphs with theirs); a flow is shown by layouts (CLayout), each with a
// selection and columns (CColumn) that compose the text into lines of glyph states inside
// their frame. Lengths are 1/32 pixel. Lines break at paragraph ends and, in a column with a
// width, at spaces; each paragraph is ordered by the Unicode bidi algorithm.
#include "platform/afx/Object.h"
#include "platform/prosel/GlyphAtts.h"
#include "platform/win/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace Prosel {

class CColumn;
class CLayout;
class CProsel;
class CRoot;
class CSelection;

// The shape a column composes into; the program's text layer is one.
class CFrame {
public:
    virtual ~CFrame() = default;
};

// A laid-out caret: the top and bottom of its line at the caret's place (layout points).
struct CLayPos {
    CPoint top;
    CPoint bottom;
};

// One character of a composed line.
struct CLayGlyphState {
    int charIndex = 0;
    char32_t ch = 0;
    CGlyphAtts* atts = nullptr; // held by the flow
    int advance = 0;            // the cluster's advance on its first character, 0 on the rest
    int x = 0;                  // left edge of the character's cluster
    int runX = 0;               // where a run starting here begins (a right-to-left piece: its left edge)
    int level = 0;              // bidi embedding level: odd is right to left
};
using CLogGlyphState = CLayGlyphState;

// The character of a glyph state, as drawn.
struct CGlyphChar {
    char32_t GetDisplayCharW(const CLogGlyphState& state, bool, bool) const { return state.ch; }
};

class CLinePart {
public:
    CPoint GetBaselinePos() const { return m_baseline; }
    CPoint GetGlyphPos(const CLayGlyphState& state) const { return CPoint(state.runX, m_baseline.y); }
    const std::vector<CLayGlyphState>& GetStates() const { return m_states; }

    CRect m_drawRect;      // the area a run of this line is rendered in
    CRect m_highlightBand; // top and bottom of the selection highlight
    CPoint m_baseline;
    int m_start = 0; // the line's characters [m_start, m_end)
    int m_end = 0;
    std::vector<CLayGlyphState> m_states; // logical order
};

class CColumn : public CObject, public Kernel::CRefCount {
    DECLARE_SERIAL(CColumn)
public:
    void SetArtisticOrigin(CPoint origin);
    CPoint GetArtisticOrigin() const { return m_origin; }
    void SetFrame(CFrame* frame) { m_frame = frame; }
    CFrame* GetFrame() const { return m_frame; }
    // A width above 0 wraps lines at spaces.
    void SetWidth(int width);
    void SetLayout(CLayout* layout) { m_layout = layout; Invalidate(); }
    CLayout* GetLayout() const { return m_layout; }

    // Lays the flow out again when it changed (or always when forced).
    void Compose(bool force);
    void Invalidate() { m_composed = false; }
    // The composed lines' bounds; empty without text.
    CRect GetBBox() const { return m_bbox; }
    const std::vector<CLinePart>& GetLines() const { return m_lines; }
    // The character position nearest a layout point (-1 without lines).
    int HitTest(CPoint point);
    // The start and end of the line holding a character position.
    std::pair<int, int> LineExtent(int position);
    // Where the caret before a character position stands: the leading edge of that
    // character (its right edge in right-to-left text), or the trailing edge of the line's
    // last one at the line's end. False without lines.
    bool GetCaretPosition(int position, CLayPos& caret);

    void Serialize(CArchive& ar) override;

private:
    CLayout* m_layout = nullptr;
    CFrame* m_frame = nullptr;
    CPoint m_origin;
    int m_width = 0;
    bool m_composed = false;
    std::vector<CLinePart> m_lines;
    CRect m_bbox;
};

// The editing selection of a layout: anchor and caret as character positions. Attributes
// given to an empty selection wait there for the next typed text.
class CSelection {
public:
    explicit CSelection(CLayout* layout) : m_layout(layout) {}
    CLayout* GetLayout() const { return m_layout; }
    CProsel* GetProsel() const;
    int GetStart() const { return std::min(m_anchor, m_caret); }
    int GetEnd() const { return std::max(m_anchor, m_caret); }
    int GetCaret() const { return m_caret; }
    int GetAnchor() const { return m_anchor; }
    bool IsEmpty() const { return m_anchor == m_caret; }
    // Positions are clamped to the text.
    void Set(int anchor, int caret);
    void SelectAll();
    // The attributes typed text takes at the caret.
    Kernel::CPtr<CGlyphAtts> GetTypingAtts() const;
    void SetPendingAtts(Kernel::CPtr<CGlyphAtts> atts) { m_pending = std::move(atts); }
    // The attributes over the selection; mixed reports each value that differs.
    AttMaps GetGlyphAttsRange(AttMaps* mixed) const;
    AttMaps GetParaAttsRange(AttMaps* mixed) const;

private:
    CLayout* m_layout;
    int m_anchor = 0;
    int m_caret = 0;
    Kernel::CPtr<CGlyphAtts> m_pending;
};

class CLayout : public CObject, public Kernel::CRefCount {
    DECLARE_SERIAL(CLayout)
public:
    CLayout();
    // A copy of the settings and selection (the flag: columns too), attached to no flow.
    CLayout(const CLayout& other, bool withColumns);
    ~CLayout() override;

    using iterator = std::vector<Kernel::CPtr<CColumn>>::iterator;
    iterator begin() { return m_columns.begin(); }
    iterator end() { return m_columns.end(); }
    void Insert(iterator at, CColumn* column);
    void Remove(CColumn* column);
    CColumn* GetFirstColumn() const { return m_columns.empty() ? nullptr : m_columns.front().get(); }

    void SetIsArtistic(bool on) { m_artistic = on; }
    bool IsArtistic() const { return m_artistic; }
    void SetArtisticAlignOveridesPara(bool on) { m_alignOverrides = on; }
    void SetAlignment(int alignment);
    int GetAlignment() const { return m_alignment; }

    CSelection* GetSelection() const { return m_selection.get(); }
    CProsel* GetProsel() const { return m_prosel; }
    void SetProsel(CProsel* prosel);

    // Called when an artistic column's bounds changed.
    virtual void OnArtisticFlowBoxChanged(CColumn* column);
    // Composes every column; reports changed bounds.
    void Recompose();
    virtual CLayout* BaseClone(bool withColumns) const { return new CLayout(*this, withColumns); }
    void Serialize(CArchive& ar) override;

private:
    CProsel* m_prosel = nullptr; // the flow owns its layouts
    std::vector<Kernel::CPtr<CColumn>> m_columns;
    std::unique_ptr<CSelection> m_selection;
    bool m_artistic = false;
    bool m_alignOverrides = false;
    int m_alignment = AlignLeft;
};

// A text flow. Each character has an attribute set; each paragraph (ended by a line feed) one.
class CProsel : public CObject, public Kernel::CRefCount {
    DECLARE_SERIAL(CProsel)
public:
    CProsel();
    ~CProsel() override;

    const std::u32string& GetText() const { return m_text; }
    CGlyphAtts* GetAtts(int index) const { return m_atts[size_t(index)].get(); }
    int GetParagraphCount() const { return int(m_paras.size()); }
    CParaAtts* GetParaAtts(int paragraph) const { return m_paras[size_t(paragraph)].get(); }
    // The paragraph a character position lies in.
    int ParagraphOf(int position) const;

    void SetActive(bool active) { m_active = active; }
    void SetRoot(CRoot* root) { m_root = root; }
    CRoot* GetRoot() const { return m_root; }
    void AddLayout(CLayout* layout);
    CLayout* GetFirstLayout() const { return m_layouts.empty() ? nullptr : m_layouts.front().get(); }
    // An independent copy of the text and attributes; with the flag, of the layouts too.
    Kernel::CPtr<CProsel> Clone(bool withLayouts) const;

    // Editing primitives; each composes the layouts again and tells the root.
    void Insert(int position, std::u32string_view text, const Kernel::CPtr<CGlyphAtts>& atts);
    void Erase(int from, int to);
    void ApplyGlyphDelta(int from, int to, const CGlyphAttsDelta& delta);
    void ApplyParaDelta(int fromParagraph, int toParagraph, const CParaAttsDelta& delta);
    void Changed();

    // The whole content, for undo.
    struct State {
        std::u32string text;
        std::vector<Kernel::CPtr<CGlyphAtts>> atts;
        std::vector<Kernel::CPtr<CParaAtts>> paras;
    };
    State GetState() const { return {m_text, m_atts, m_paras}; }
    void SetState(const State& state);

    void Serialize(CArchive& ar) override;

private:
    std::u32string m_text;
    std::vector<Kernel::CPtr<CGlyphAtts>> m_atts;
    std::vector<Kernel::CPtr<CParaAtts>> m_paras;
    std::vector<Kernel::CPtr<CLayout>> m_layouts;
    CRoot* m_root = nullptr;
    bool m_active = false;
};

// Events the engine sends to the program.
struct CDrawEvent {
    CLayout* layout = nullptr;
};
struct CShowCaretEvent {
    CLayPos position;
    bool show = false;
};

class CEventRouter {
public:
    virtual ~CEventRouter() = default;
    virtual void Draw(const CDrawEvent&) {}
    virtual void ShowCaret(const CShowCaretEvent&) {}
    virtual void OnChangeCaret(CSelection*) {}
    virtual void OnChangeProsel(CProsel*) {}
};

class CRoot {
public:
    CRoot() = default;
    ~CRoot();
    // The object factory.
    Kernel::CPtr<CProsel> NewProsel() const { return Kernel::CPtr<CProsel>(new CProsel); }
    Kernel::CPtr<CColumn> NewColumn() const { return Kernel::CPtr<CColumn>(new CColumn); }
    void Append(CProsel* prosel);
    void AddProsel(CProsel* prosel) { Append(prosel); }
    void SetCurrentSelection(CSelection* selection) { m_selection = selection; }
    CSelection* GetCurrentSelection() const { return m_selection; }
    void SetEventRouter(CEventRouter* router) { m_router = router; }
    CEventRouter* GetEventRouter() const { return m_router; }
    // Recomposes and redraws every flow.
    void FastUpdate();
    // Draw and caret events for a flow that changed.
    void NotifyChanged(CProsel& prosel);

private:
    std::vector<Kernel::CPtr<CProsel>> m_prosels;
    CSelection* m_selection = nullptr;
    CEventRouter* m_router = nullptr;
};

} // namespace Prosel
