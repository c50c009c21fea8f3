#pragma once
// CRefColour: a colour that the fills hold for each of their colours. Besides its RGB value it
// can carry a name, a parent colour's name and a tint, so that it can be a lighter or darker
// shade of a named colour of the process-wide CColourTable.
#include "platform/afx/Object.h"
#include "platform/kernel/PropertyList.h"

#include <memory>
#include <string>
#include <vector>

class CColourTable;

class CRefColour : public CObject, public IPropHandler {
    DECLARE_SERIAL(CRefColour)
public:
    static constexpr int kWhiteKind = 1;

    CRefColour() = default;
    // Kind 1 is white, any other kind black.
    explicit CRefColour(int kind) : m_colour(kind == kWhiteKind ? 0xFFFFFFu : 0u) {}
    CRefColour(DWORD colour, std::string name) : m_name(std::move(name)), m_colour(colour) {}
    CRefColour(const CRefColour&) = default;
    CRefColour& operator=(const CRefColour&) = default;

    static std::unique_ptr<CRefColour> CloneColour(const CRefColour& other);
    virtual void Assign(const CRefColour& other) { *this = other; }
    virtual bool IsEqual(const CRefColour& other) const;
    bool IsDifferent(const CRefColour& other) const { return !IsEqual(other); }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& GetParentName() const { return m_parentName; }
    void SetParentName(std::string name) { m_parentName = std::move(name); }
    DWORD GetStoredColour() const { return m_colour; }
    void SetColour(DWORD colour) { m_colour = colour; }
    void SetTint(int tint) { m_tint = tint; }

    // The resolved colour 0x00BBGGRR: the parent's (from the global table) tinted, or the
    // own value tinted. A chain of parents that comes back to a colour already visited ends
    // there with that colour's own value.
    DWORD GetColour() const;
    // The table colour of this colour's name's tint when there is one, else the own tint.
    int GetTint() const;
    // The global table's colour named by the parent name; none when absent.
    const CRefColour* GetParent() const;
    // True when the own name is name or a parent up the chain is named name.
    bool IsDerivedFrom(const std::string& name) const;
    // Stores the resolved colour and drops tint, name and parent.
    void MakeAbsolute();
    // A named colour was renamed: a parent name or own name equal to oldName becomes newName.
    void OnColourRenamed(const std::string& oldName, const std::string& newName);

    // Stream form: name, parent name, colour (int32), tint (int32).
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    DWORD Resolve(std::vector<std::string>& visited) const;

    std::string m_name;
    std::string m_parentName;
    DWORD m_colour = 0;
    int m_tint = 0;
};

// Tints a colour 0x00BBGGRR: negative towards black, positive towards white (-100..100).
DWORD ApplyTint(DWORD colour, int tint);

class CColourTable : public CObject {
    DECLARE_SERIAL(CColourTable)
public:
    CColourTable() = default;
    CColourTable(const CColourTable&) = delete;
    CColourTable& operator=(const CColourTable&) = delete;

    // Deep copy; assigning a table to itself does nothing.
    virtual void Assign(const CColourTable& other);
    // Index of the first colour named name, without regard to case; -1 when none.
    int Find(const std::string& name) const;
    void Clear() { m_colours.clear(); }
    void Add(std::unique_ptr<CRefColour> colour) { m_colours.push_back(std::move(colour)); }
    int GetSize() const { return int(m_colours.size()); }
    // The colour at an index; throws std::out_of_range outside the array.
    const CRefColour& GetAt(int index) const;

    // Stream form: the colour count, then each colour as an object of its class.
    void Serialize(CArchive& ar) override;

    // The process-wide table (none at start); the caller keeps ownership.
    static CColourTable* GetGlobal();
    static void SetGlobal(CColourTable* table);

private:
    std::vector<std::unique_ptr<CRefColour>> m_colours;
};
