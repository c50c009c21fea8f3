/*
 * Holds a text flow as parallel stores that must stay in step: one attribute set per character,
 * and one paragraph set more than there are line feeds. Edits and SetState end in Changed, which
 * recomposes the layouts first and then has the root tell the event router, so listeners see
 * composed lines. A flow owns its layouts and they point back without owning it; selections reach
 * the text through that pointer and clamp to its length when set. Loading reads fields in the
 * order storing wrote them and throws on counts or ranges that do not fit.
 */
#include "platform/prosel/Prosel.h"

#include "platform/afx/Archive.h"

#include <algorithm>

namespace Prosel {

IMPLEMENT_SERIAL(CProsel, CObject, 1)
IMPLEMENT_SERIAL(CLayout, CObject, 1)
IMPLEMENT_SERIAL(CColumn, CObject, 1)

namespace {
constexpr DWORD kMaxStoredChars = 1u << 24;
// At 32 units per pixel this is 8,388,608 pixels. Seven such values still add up to less than the
// largest 32-bit LONG.
constexpr LONG kMaxStoredCoordinate = 1 << 28;

// Ends the load at once. Fields already read straight into members keep what was read.
[[noreturn]] void RefuseRecord() { throw CArchiveException(CArchiveException::genericException); }
} // namespace

// --- CSelection ---

CProsel* CSelection::GetProsel() const { return m_layout ? m_layout->GetProsel() : nullptr; }

// The anchor may lie after the caret; GetStart and GetEnd sort them. On a text of 5 characters
// Set(9, 2) gives anchor 5 and caret 2, so the range is [2, 5). Without a flow both become 0.
void CSelection::Set(int anchor, int caret)
{
    const int length = GetProsel() ? int(GetProsel()->GetText().size()) : 0;
    m_anchor = std::clamp(anchor, 0, length);
    m_caret = std::clamp(caret, 0, length);
    // Dropped even when the position stays the same, so pending attributes have to be given after
    // the selection is set.
    m_pending = nullptr;
}

void CSelection::SelectAll() { Set(0, GetProsel() ? int(GetProsel()->GetText().size()) : 0); }

Kernel::CPtr<CGlyphAtts> CSelection::GetTypingAtts() const
{
    if (m_pending) return m_pending;
    const CProsel* prosel = GetProsel();
    if (!prosel || prosel->GetText().empty()) return Kernel::CPtr<CGlyphAtts>(new CGlyphAtts);
    // Typed text continues the character before the selection: a start of 3 reads character 2. At
    // the start of the text, -1 is raised to 0 and the first character serves instead.
    const int at = std::clamp(GetStart() - 1, 0, int(prosel->GetText().size()) - 1);
    return Kernel::CPtr<CGlyphAtts>(prosel->GetAtts(at));
}

namespace {
// Folds one set into the running result. The first value seen for a key stays, and a later
// different one goes to mixed: bold false, then true, leaves false in the result and true in
// mixed. A key that only one side has is adopted without counting as mixed.
template <class Values>
void NoteMixed(AttMaps& first, const Values& next, AttMaps* mixed)
{
    auto note = [&](auto& into, const auto& from, auto& mixedInto) {
        for (const auto& [k, v] : from) {
            auto it = into.find(k);
            if (it == into.end()) into[k] = v;
            else if (!(it->second == v) && mixed) mixedInto[k] = v;
        }
    };
    // Gives the references below something to bind to when the caller passes no mixed map; nothing
    // is written to it.
    AttMaps dummy;
    AttMaps& m = mixed ? *mixed : dummy;
    note(first.ints, next.ints, m.ints);
    note(first.floats, next.floats, m.floats);
    note(first.bools, next.bools, m.bools);
    note(first.strings, next.strings, m.strings);
    if (!first.colour) first.colour = next.colour;
    else if (next.colour && *next.colour != *first.colour && mixed) m.colour = next.colour;
}

// Explicit values of a set, with defaults filled in for the attributes the program shows.
AttMaps GlyphValuesOf(const CGlyphAtts& a)
{
    AttMaps v = a.Values();
    // Without these entries a set that lacks bold and one that has it would not be compared, since
    // NoteMixed only reports keys present on both sides.
    v.ints[GlyphIntSize] = a.GetInt(GlyphIntSize);
    v.strings[GlyphStringFace] = a.GetString(GlyphStringFace);
    for (int b : {int(GlyphBoolItalic), int(GlyphBoolBold), int(GlyphBoolUnderline), int(GlyphBoolRelativeSpacing)}) v.bools[b] = a.GetBool(b);
    for (int i : {int(GlyphIntWidthAbsolute), int(GlyphIntWidth), int(GlyphIntSpacing), int(GlyphIntAdvance)}) v.ints[i] = a.GetInt(i);
    for (int f : {int(GlyphFloatWidth), int(GlyphFloatSpacing)}) v.floats[f] = a.GetFloat(f);
    return v;
}
} // namespace

// An empty selection answers with the typing attributes and leaves mixed untouched. The map is not
// cleared here, so the caller should pass an empty one. Character indices are not clamped, so the
// selection must fit the present text.
AttMaps CSelection::GetGlyphAttsRange(AttMaps* mixed) const
{
    const CProsel* prosel = GetProsel();
    if (!prosel || IsEmpty()) return GlyphValuesOf(*GetTypingAtts());
    AttMaps result;
    const CGlyphAtts* last = nullptr;
    for (int i = GetStart(); i < GetEnd(); ++i) {
        // Neighbours in a run share one set, so comparing pointers evaluates a run once, however
        // long it is.
        if (prosel->GetAtts(i) == last) continue;
        last = prosel->GetAtts(i);
        NoteMixed(result, GlyphValuesOf(*last), mixed);
    }
    return result;
}

AttMaps CSelection::GetParaAttsRange(AttMaps* mixed) const
{
    const CProsel* prosel = GetProsel();
    AttMaps result;
    if (!prosel) return result;
    // The end paragraph is included, even if the selection only touches its start: in "a\nb" the
    // range [0, 2) covers paragraphs 0 and 1. An empty selection reports the caret's paragraph.
    for (int p = prosel->ParagraphOf(GetStart()); p <= prosel->ParagraphOf(GetEnd()); ++p) {
        AttMaps v = prosel->GetParaAtts(p)->Values();
        v.floats[ParaFloatLeading] = prosel->GetParaAtts(p)->GetFloat(ParaFloatLeading);
        NoteMixed(result, v, mixed);
    }
    return result;
}

// --- CLayout ---

CLayout::CLayout() : m_selection(std::make_unique<CSelection>(this)) {}

// The bases are built afresh, so the copy does not inherit the other's reference count. Its
// selection starts at 0, 0.
CLayout::CLayout(const CLayout& other, bool withColumns)
    : CObject(), Kernel::CRefCount(), m_selection(std::make_unique<CSelection>(this)), m_artistic(other.m_artistic),
      m_alignOverrides(other.m_alignOverrides), m_alignment(other.m_alignment)
{
    if (!withColumns) return;
    for (const auto& column : other.m_columns) {
        Kernel::CPtr<CColumn> copy(new CColumn);
        copy->SetArtisticOrigin(column->GetArtisticOrigin());
        Insert(end(), copy.get());
    }
}

CLayout::~CLayout() = default;

void CLayout::Insert(iterator at, CColumn* column)
{
    if (!column) return;
    Remove(column);
    if (at < m_columns.begin() || at > m_columns.end()) at = m_columns.end();
    m_columns.insert(at, Kernel::CPtr<CColumn>(column));
    column->SetLayout(this);
}

void CLayout::Remove(CColumn* column)
{
    const auto it = std::find(m_columns.begin(), m_columns.end(), column);
    if (it == m_columns.end()) return;
    // Keeps the column alive past the erase, which may drop the last other reference, until its
    // layout pointer is cleared.
    Kernel::CPtr<CColumn> keep = *it;
    m_columns.erase(it);
    // A column that has since been given to another layout keeps that one.
    if (column->GetLayout() == this) column->SetLayout(nullptr);
}

// Only marks the columns stale; the lines move at the next Compose.
void CLayout::SetAlignment(int alignment)
{
    m_alignment = std::clamp(alignment, int(AlignLeft), int(AlignJustify));
    for (auto& column : m_columns) column->Invalidate();
}

// Sets the back pointer alone. AddLayout is what also puts the layout into the flow's list and so
// makes the flow own it.
void CLayout::SetProsel(CProsel* prosel)
{
    m_prosel = prosel;
    for (auto& column : m_columns) column->Invalidate();
    m_selection->Set(0, 0);
}

void CLayout::OnArtisticFlowBoxChanged(CColumn*) {}

void CLayout::Recompose()
{
    for (auto& column : m_columns) {
        // Taken before composing, because Compose replaces the bounds this is compared with.
        const CRect before = column->GetBBox();
        column->Invalidate();
        column->Compose(true);
        if (m_artistic && column->GetBBox() != before) OnArtisticFlowBoxChanged(column.get());
    }
}

void CLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The selection is stored sorted, so its direction is lost: anchor 5 and caret 2 come back
        // as anchor 2 and caret 5. Columns are not part of this record.
        ar << m_artistic << m_alignOverrides << LONG(m_alignment) << LONG(m_selection->GetStart()) << LONG(m_selection->GetEnd());
        return;
    }
    LONG alignment = 0, start = 0, end = 0;
    ar >> m_artistic >> m_alignOverrides >> alignment >> start >> end;
    if (alignment < AlignLeft || alignment > AlignJustify || start < 0 || end < start) RefuseRecord();
    m_alignment = alignment;
    // Set clamps to the attached flow's text, so the flow must be attached and filled first;
    // without one the selection becomes 0, 0.
    m_selection->Set(start, end);
}

// --- CColumn ---

void CColumn::SetArtisticOrigin(CPoint origin)
{
    m_origin = origin;
    Invalidate();
}

void CColumn::SetWidth(int width)
{
    m_width = std::max(0, width);
    Invalidate();
}

void CColumn::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_origin << LONG(m_width);
        return;
    }
    LONG width = 0;
    ar >> m_origin >> width;
    for (LONG v : {m_origin.x, m_origin.y, width})
        if (v < -kMaxStoredCoordinate || v > kMaxStoredCoordinate) RefuseRecord();
    // The limit above is symmetric and lets negative values through, which suit an origin but not
    // a width.
    if (width < 0) RefuseRecord();
    m_width = width;
    Invalidate();
}

// --- CProsel ---

CProsel::CProsel() : m_paras{Kernel::CPtr<CParaAtts>(new CParaAtts)} {}

// Layouts are reference counted and may outlive the flow, so their back pointers are cleared. One
// that now belongs to another flow is left alone.
CProsel::~CProsel()
{
    for (auto& layout : m_layouts)
        if (layout->GetProsel() == this) layout->SetProsel(nullptr);
}

// Counts the line feeds before the position, so a line feed belongs to the paragraph it ends. In
// "ab\ncd" positions 0 to 2 give 0 and 3 to 5 give 1. The result is a valid index into m_paras.
int CProsel::ParagraphOf(int position) const
{
    const int end = std::clamp(position, 0, int(m_text.size()));
    return int(std::count(m_text.begin(), m_text.begin() + end, U'\n'));
}

void CProsel::AddLayout(CLayout* layout)
{
    if (!layout) return;
    m_layouts.emplace_back(layout);
    layout->SetProsel(this);
}

Kernel::CPtr<CProsel> CProsel::Clone(bool withLayouts) const
{
    Kernel::CPtr<CProsel> copy(new CProsel);
    // Runs before layouts are added and without a root, so nothing is composed or announced. The
    // attribute sets are shared by pointer; the editing methods swap pointers, so an edit to one
    // flow does not show in the other.
    copy->SetState(GetState());
    copy->m_active = m_active;
    if (withLayouts)
        for (const auto& layout : m_layouts) copy->AddLayout(Kernel::CPtr<CLayout>(layout->BaseClone(true)).get());
    return copy;
}

void CProsel::Insert(int position, std::u32string_view text, const Kernel::CPtr<CGlyphAtts>& atts)
{
    position = std::clamp(position, 0, int(m_text.size()));
    // Found before the text changes. Inserting "x\ny" at 1 in "ab\ncd" finds paragraph 0 and one
    // line feed, so a second entry for paragraph 0 goes in at index 1, making three for
    // "ax\nyb\ncd".
    const int paragraph = ParagraphOf(position);
    const auto newParagraphs = std::count(text.begin(), text.end(), U'\n');
    // New paragraphs take the attributes of the one they are cut from.
    m_paras.insert(m_paras.begin() + paragraph + 1, size_t(newParagraphs), m_paras[size_t(paragraph)]);
    m_text.insert(size_t(position), text);
    // All inserted characters share one set, also when a default one is made here.
    m_atts.insert(m_atts.begin() + position, text.size(), atts ? atts : Kernel::CPtr<CGlyphAtts>(new CGlyphAtts));
    Changed();
}

// Each line feed removed joins two paragraphs, and the first one's attributes survive. Erase(1, 4)
// on "a\nb\nc" removes two line feeds, drops paragraph sets 1 and 2 and leaves "ac" with set 0.
// The counting must precede the text erase.
void CProsel::Erase(int from, int to)
{
    from = std::clamp(from, 0, int(m_text.size()));
    to = std::clamp(to, from, int(m_text.size()));
    const int first = ParagraphOf(from);
    const int joined = ParagraphOf(to) - first;
    m_paras.erase(m_paras.begin() + first + 1, m_paras.begin() + first + 1 + joined);
    m_text.erase(size_t(from), size_t(to - from));
    m_atts.erase(m_atts.begin() + from, m_atts.begin() + to);
    Changed();
}

void CProsel::ApplyGlyphDelta(int from, int to, const CGlyphAttsDelta& delta)
{
    from = std::clamp(from, 0, int(m_text.size()));
    to = std::clamp(to, from, int(m_text.size()));
    // One new set per old set, so runs of one set stay runs of one set.
    std::vector<std::pair<const CGlyphAtts*, Kernel::CPtr<CGlyphAtts>>> replaced;
    for (int i = from; i < to; ++i) {
        const CGlyphAtts* old = m_atts[size_t(i)].get();
        auto it = std::find_if(replaced.begin(), replaced.end(), [&](const auto& p) { return p.first == old; });
        if (it == replaced.end()) it = replaced.insert(replaced.end(), {old, delta.ApplyTo(*old)});
        // The character is pointed at the new set and the old one is left as it was, since
        // characters outside the range or a saved State may share it.
        m_atts[size_t(i)] = it->second;
    }
    Changed();
}

// Both ends are included, unlike the glyph range: (1, 1) changes one paragraph.
void CProsel::ApplyParaDelta(int fromParagraph, int toParagraph, const CParaAttsDelta& delta)
{
    fromParagraph = std::clamp(fromParagraph, 0, int(m_paras.size()) - 1);
    toParagraph = std::clamp(toParagraph, fromParagraph, int(m_paras.size()) - 1);
    for (int p = fromParagraph; p <= toParagraph; ++p) m_paras[size_t(p)] = delta.ApplyTo(*m_paras[size_t(p)]);
    Changed();
}

void CProsel::Changed()
{
    for (auto& layout : m_layouts) layout->Recompose();
    if (m_root) m_root->NotifyChanged(*this);
}

void CProsel::SetState(const State& state)
{
    // A state that does not fit together is ignored without notice. "ab\ncd" needs five character
    // sets and two paragraph sets.
    if (state.atts.size() != state.text.size() || state.paras.size() != size_t(std::count(state.text.begin(), state.text.end(), U'\n') + 1))
        return;
    m_text = state.text;
    m_atts = state.atts;
    m_paras = state.paras;
    for (auto& layout : m_layouts) {
        CSelection* selection = layout->GetSelection();
        // Setting the selection to its own range clamps it to the new text before listeners hear
        // of the change.
        selection->Set(selection->GetStart(), selection->GetEnd());
    }
    Changed();
}

void CProsel::Serialize(CArchive& ar)
{
    // The attribute sets once each, then each character's set by index.
    if (ar.IsStoring()) {
        std::vector<const CGlyphAtts*> sets;
        std::vector<DWORD> index;
        for (const auto& atts : m_atts) {
            // Sets are told apart by pointer, not by value. Characters using A, A, B give two sets
            // and the indices 0, 0, 1, which lets loading restore the sharing.
            auto it = std::find(sets.begin(), sets.end(), atts.get());
            if (it == sets.end()) it = sets.insert(sets.end(), atts.get());
            index.push_back(DWORD(it - sets.begin()));
        }
        ar << m_active << DWORD(m_text.size());
        for (char32_t c : m_text) ar << DWORD(c);
        ar << DWORD(sets.size());
        for (const CGlyphAtts* set : sets) {
            AttMaps values = set->Values();
            SerializeAttMaps(ar, values);
        }
        for (DWORD i : index) ar << i;
        ar << DWORD(m_paras.size());
        for (const auto& para : m_paras) {
            AttMaps values = para->Values();
            SerializeAttMaps(ar, values);
        }
        return;
    }
    // The content is gathered here and installed at the end, so a refused record leaves the flow's
    // text and attributes as they were.
    State state;
    DWORD length = 0;
    ar >> m_active >> length;
    if (length > kMaxStoredChars) RefuseRecord();
    // A count below the limit can still be more than the record holds, so the archive is asked
    // before the loop grows the text.
    ar.EnsureAvailable(length, 4);
    for (DWORD i = 0; i < length; ++i) {
        DWORD c = 0;
        ar >> c;
        // Accepts Unicode scalar values only: nothing above 0x10FFFF and no surrogates, which have
        // no meaning as single UTF-32 characters.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) RefuseRecord();
        state.text.push_back(char32_t(c));
    }
    DWORD setCount = 0;
    ar >> setCount;
    if (setCount > length + 1) RefuseRecord();
    std::vector<Kernel::CPtr<CGlyphAtts>> sets;
    for (DWORD i = 0; i < setCount; ++i) {
        AttMaps values;
        SerializeAttMaps(ar, values);
        sets.emplace_back(new CGlyphAtts(std::move(values)));
    }
    ar.EnsureAvailable(length, 4);
    for (DWORD i = 0; i < length; ++i) {
        DWORD index = 0;
        ar >> index;
        if (index >= sets.size()) RefuseRecord();
        state.atts.push_back(sets[index]);
    }
    DWORD paraCount = 0;
    ar >> paraCount;
    // SetState would drop a mismatch silently; testing here turns it into an exception.
    if (paraCount != DWORD(std::count(state.text.begin(), state.text.end(), U'\n') + 1)) RefuseRecord();
    for (DWORD i = 0; i < paraCount; ++i) {
        AttMaps values;
        SerializeAttMaps(ar, values);
        state.paras.emplace_back(new CParaAtts(std::move(values)));
    }
    SetState(state);
}

// --- CRoot ---

CRoot::~CRoot() = default;

void CRoot::Append(CProsel* prosel)
{
    // Appending a flow twice has no effect, so FastUpdate reaches it once.
    if (!prosel || std::find(m_prosels.begin(), m_prosels.end(), prosel) != m_prosels.end()) return;
    m_prosels.emplace_back(prosel);
    prosel->SetRoot(this);
}

void CRoot::FastUpdate()
{
    for (auto& prosel : m_prosels) prosel->Changed();
}

// The router hears of the text first, then of drawing, then of the caret. Only the first layout
// gets a draw event, and without a router nothing is sent.
void CRoot::NotifyChanged(CProsel& prosel)
{
    if (!m_router) return;
    m_router->OnChangeProsel(&prosel);
    if (CLayout* layout = prosel.GetFirstLayout()) m_router->Draw(CDrawEvent{layout});
    if (m_selection) m_router->OnChangeCaret(m_selection);
}

} // namespace Prosel
