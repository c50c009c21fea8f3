/*
 * Resolves colours that may be defined as a tint of a named parent, and keeps the named ones in a
 * table. Colours refer to each other by name only: GetColour looks parents up in the global table
 * at each call, so a changed entry shows at once in the colours derived from it. MakeAbsolute ends
 * that link by storing the resolved value. Tables own their entries and clone them when assigned
 * from another table.
 */
#include "src/util/bitmap/RefColour.h"

#include "platform/afx/Archive.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

IMPLEMENT_SERIAL(CRefColour, CObject, 1)
IMPLEMENT_SERIAL(CColourTable, CObject, 1)

namespace {

// Nothing here deletes this table. While it is null, colours resolve to their own value and tint.
CColourTable* g_globalTable = nullptr;

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which plain char can give for bytes
               // above 127; hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const CRefColour* TableColour(const std::string& name)
{
    const CColourTable* table = CColourTable::GetGlobal();
    // An empty name means no colour, even if the table holds an unnamed entry.
    if (!table || name.empty()) return nullptr;
    const int index = table->Find(name);
    return index < 0 ? nullptr : &table->GetAt(index);
}

bool Visited(const std::vector<std::string>& visited, const std::string& name)
{
    return std::any_of(visited.begin(), visited.end(),
                       [&](const std::string& v) { return SameNameIgnoringCase(v, name); });
}

} // namespace

DWORD ApplyTint(DWORD colour, int tint)
{
    if (tint == 0) return colour;
    // Tints read from files may lie anywhere; beyond 100 either way every byte is already at its end.
    tint = std::clamp(tint, -100, 100);
    // Starting from zero drops the top byte of the colour; only tint 0, returned above, keeps it.
    DWORD out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int c = int((colour >> shift) & 0xFF);
        // Negative tints scale towards black, positive ones shrink the distance to white. For a
        // byte of 100, tint -50 gives 50 * 100 / 100 = 50, and tint 50 gives 255 - 155 * 50 / 100
        // = 178.
        const int v = tint < 0 ? (tint + 100) * c / 100 : 255 - (255 - c) * (100 - tint) / 100;
        out |= DWORD(std::clamp(v, 0, 255)) << shift;
    }
    return out;
}

std::unique_ptr<CRefColour> CRefColour::CloneColour(const CRefColour& other)
{
    auto colour = std::make_unique<CRefColour>();
    colour->Assign(other);
    return colour;
}

bool CRefColour::IsEqual(const CRefColour& other) const
{
    return m_name == other.m_name && m_parentName == other.m_parentName && m_colour == other.m_colour &&
           m_tint == other.m_tint;
}

DWORD CRefColour::GetColour() const
{
    std::vector<std::string> visited;
    return Resolve(visited);
}

DWORD CRefColour::Resolve(std::vector<std::string>& visited) const
{
    if (m_parentName.empty() || !CColourTable::GetGlobal()) return ApplyTint(m_colour, m_tint);
    // A name met twice closes a cycle of parents: stop at this colour's own value.
    if (Visited(visited, m_parentName)) return ApplyTint(m_colour, m_tint);
    // Recording both names stops cycles. If A has parent B and B has parent A, resolving A records
    // both; B then finds A in the list and returns its own tinted value, to which A's tint is
    // applied.
    if (!m_name.empty()) visited.push_back(m_name);
    visited.push_back(m_parentName);
    const CRefColour* parent = TableColour(m_parentName);
    // A derived colour takes its parent's resolved value and its own tint, or becomes 0 when the
    // parent isn't in the table.
    if (m_parentName != m_name) return parent ? ApplyTint(parent->Resolve(visited), GetTint()) : 0;
    // With equal names the colour refers to a table entry and adds a tint. The entry's tint is
    // already in its resolved value, so m_tint is used rather than GetTint, which would return the
    // entry's again. An untinted entry 0x646464 with m_tint -50 gives 0x323232.
    return ApplyTint(parent ? parent->Resolve(visited) : 0, m_tint);
}

int CRefColour::GetTint() const
{
    const CRefColour* own = TableColour(m_name);
    // The table entry of the same name wins, so a tint changed there reaches other objects
    // carrying that name.
    return own ? own->m_tint : m_tint;
}

const CRefColour* CRefColour::GetParent() const
{
    return TableColour(m_parentName);
}

bool CRefColour::IsDerivedFrom(const std::string& name) const
{
    if (m_name == name) return true;
    // A colour without a name counts as derived from nothing, even when it has a parent.
    if (m_name.empty()) return false;
    std::vector<std::string> visited{m_name};
    const CRefColour* current = this;
    while (!current->m_parentName.empty()) {
        // Compared before the lookup, so a parent matches even if the table has no entry for it.
        if (current->m_parentName == name) return true;
        // A repeated name means the chain has closed without meeting the one sought; without this
        // test the loop would not end.
        if (Visited(visited, current->m_parentName)) return false;
        visited.push_back(current->m_parentName);
        current = TableColour(current->m_parentName);
        if (!current) return false;
    }
    return false;
}

void CRefColour::MakeAbsolute()
{
    // Resolving must come first, while names and tint are still set. The tint is then part of the
    // colour, and leaving it would apply it twice.
    m_colour = GetColour();
    m_tint = 0;
    m_name.clear();
    m_parentName.clear();
}

void CRefColour::OnColourRenamed(const std::string& oldName, const std::string& newName)
{
    if (m_parentName == oldName) m_parentName = newName;
    if (m_name == oldName) m_name = newName;
}

void CRefColour::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name << m_parentName << LONG(m_colour) << LONG(m_tint);
        return;
    }
    LONG colour = 0, tint = 0;
    ar >> m_name >> m_parentName >> colour >> tint;
    m_colour = DWORD(colour);
    m_tint = tint;
}

bool CRefColour::GetProperties(IClassProperty& list) const
{
    // Empty names are left out unless the list wants defaults; SetProperties uses an empty string
    // as their default.
    if (!m_name.empty() || list.WritesDefaults()) list.SetValue("Name", CVariant(m_name));
    if (!m_parentName.empty() || list.WritesDefaults()) list.SetValue("ParentName", CVariant(m_parentName));
    list.SetValue("Colour", CVariant(unsigned(m_colour)));
    list.SetValue("Tint", CVariant(m_tint));
    return true;
}

bool CRefColour::SetProperties(IClassProperty& list)
{
    ReadPropOrDefault(list, "Name", m_name, std::string(), GetPropString);
    ReadPropOrDefault(list, "ParentName", m_parentName, std::string(), GetPropString);
    CVariant colour;
    // A value that isn't an unsigned integer is treated like a missing one: the colour becomes 0
    // if the list resets missing values, else it stays.
    if (list.GetValue("Colour", colour) && colour.AsUInt()) m_colour = *colour.AsUInt();
    else if (list.ResetsMissing()) m_colour = 0;
    ReadPropOrDefault(list, "Tint", m_tint, 0, GetPropInt);
    return true;
}

void CColourTable::Assign(const CColourTable& other)
{
    // Clear would otherwise empty the source before it is copied.
    if (&other == this) return;
    Clear();
    for (const auto& colour : other.m_colours) Add(CRefColour::CloneColour(*colour));
}

int CColourTable::Find(const std::string& name) const
{
    // The first match wins when several entries share a name.
    for (size_t i = 0; i < m_colours.size(); ++i)
        if (SameNameIgnoringCase(m_colours[i]->GetName(), name)) return int(i);
    return -1;
}

const CRefColour& CColourTable::GetAt(int index) const
{
    if (index < 0 || size_t(index) >= m_colours.size()) throw std::out_of_range("colour table index");
    return *m_colours[size_t(index)];
}

void CColourTable::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(m_colours.size());
        for (const auto& colour : m_colours) ar.WriteObject(colour.get());
        return;
    }
    Clear();
    DWORD count = 0;
    ar >> count;
    ar.EnsureAvailable(count, 2); // each element takes at least a class reference
    for (DWORD i = 0; i < count; ++i) {
        auto* colour = static_cast<CRefColour*>(ar.ReadObject(RUNTIME_CLASS(CRefColour)));
        // Null references are skipped, so the table can end up shorter than count.
        if (!colour) continue;
        // A stream may refer to one colour twice; the table owns each object once.
        const bool owned = std::any_of(m_colours.begin(), m_colours.end(),
                                       [colour](const auto& c) { return c.get() == colour; });
        // Two unique_ptrs to one object would delete it twice, so a repeated reference is added as
        // a clone.
        Add(owned ? CRefColour::CloneColour(*colour) : std::unique_ptr<CRefColour>(colour));
    }
}

CColourTable* CColourTable::GetGlobal()
{
    return g_globalTable;
}

void CColourTable::SetGlobal(CColourTable* table)
{
    g_globalTable = table;
}
