#pragma once
// Property lists: objects write and read themselves as trees of named values and named
// child lists. IPropHandler is the object's side, IClassProperty one node of the tree.
// The tree's text form is XML (PropertyXml.h); a property fork is one such tree.
#include "platform/kernel/Variant.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class OCClassPropertySession;
class IClassProperty;

// Named entries in the order they were first set, found by name in constant time, so that a
// damaged file with very many names cannot make reading it quadratic.
template <class T>
class CNamedEntries {
public:
    // Setting a name again replaces its value.
    void Set(std::string_view name, T value)
    {
        if (T* stored = Find(name)) {
            *stored = std::move(value);
            return;
        }
        m_index.emplace(std::string(name), m_entries.size());
        m_entries.emplace_back(std::string(name), std::move(value));
    }
    const T* Find(std::string_view name) const
    {
        const auto at = m_index.find(name);
        return at == m_index.end() ? nullptr : &m_entries[at->second].second;
    }
    T* Find(std::string_view name) { return const_cast<T*>(std::as_const(*this).Find(name)); }
    const std::vector<std::pair<std::string, T>>& Entries() const { return m_entries; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::vector<std::pair<std::string, T>> m_entries;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> m_index;
};

class IPropHandler {
public:
    virtual ~IPropHandler() = default;
    // Writers and readers call their base's operation first and fail when it fails.
    virtual bool GetProperties(IClassProperty& list) const = 0;
    virtual bool SetProperties(IClassProperty& list) = 0;
    // The fork the object belongs to; empty for objects stored inside another one.
    virtual std::string GetFork() const { return {}; }
    // The class name of the object; by default its framework run-time class.
    virtual std::string GetRuntimeClassName() const;
    // The class name written for the object, by which it is created again.
    virtual std::string GetOutputRuntimeClassName() const { return GetRuntimeClassName(); }
    virtual bool IsValidClassName(std::string_view name) const { return name == GetRuntimeClassName(); }
};

class IClassProperty {
public:
    static constexpr const char* ITEM_TAG = "Item";
    static constexpr const char* VALUE_TAG = "Value";

    explicit IClassProperty(std::string name = {}, IClassProperty* parent = nullptr);
    IClassProperty(const IClassProperty&) = delete;
    IClassProperty& operator=(const IClassProperty&) = delete;

    const std::string& GetName() const { return m_name; }
    IClassProperty* GetParent() const { return m_parent; }

    // Values; setting a name again replaces its value.
    void SetValue(std::string_view name, CVariant value);
    bool GetValue(std::string_view name, CVariant& value) const;
    // The stored value itself, or null; valid until the value is set again.
    const CVariant* FindValue(std::string_view name) const { return m_values.Find(name); }
    bool HasValue(std::string_view name) const;
    const std::vector<std::pair<std::string, CVariant>>& Values() const { return m_values.Entries(); }

    // Child lists; several may share a name and keep their order.
    IClassProperty* AddChild(std::string_view name);
    // Makes a tree built on its own (as read from XML) the last child, without copying it.
    IClassProperty* AdoptChild(std::unique_ptr<IClassProperty> child);
    IClassProperty* GetChild(std::string_view name) const;
    std::vector<IClassProperty*> GetChildren(std::string_view name) const;
    std::vector<IClassProperty*> GetChildren() const;
    // The children that are list items (ITEM_TAG), in order.
    std::vector<IClassProperty*> GetItems() const { return GetChildren(ITEM_TAG); }

    // Attributes: plain text pairs that describe the node.
    void AddAttribute(std::string_view name, std::string_view value);
    std::string GetAttribute(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& Attributes() const { return m_attributes.Entries(); }

    // Objects. WriteObject stores the handler's properties in this node under its output class
    // name. ReadObject creates the stored object by class name and lets it read this node;
    // the caller checks its type and hands an object it does not take to DiscardObject.
    bool WriteObject(const IPropHandler& handler);
    bool ReadObject(IPropHandler*& handler, const void* reserved, void*& cookie);
    static void DiscardObject(void* cookie, IPropHandler* handler);
    std::string GetObjectClassName() const { return GetAttribute(kClassAttribute); }
    // Reads the stored object when it is a T; an object of another class is discarded.
    template <class T>
    std::unique_ptr<T> ReadObjectOf()
    {
        IPropHandler* handler = nullptr;
        void* cookie = nullptr;
        if (!ReadObject(handler, nullptr, cookie)) return nullptr;
        if (T* typed = dynamic_cast<T*>(handler)) return std::unique_ptr<T>(typed);
        DiscardObject(cookie, handler);
        return nullptr;
    }

    // Switches of the whole tree, set on its root.
    bool WritesDefaults() const { return Root().m_writesDefaults; }
    bool ResetsMissing() const { return Root().m_resetsMissing; }
    void SetWritesDefaults(bool on) { m_writesDefaults = on; }
    void SetResetsMissing(bool on) { m_resetsMissing = on; }

    // The session the tree belongs to (set on the root); null outside a session.
    OCClassPropertySession* GetSession() const { return Root().m_session; }
    void SetSession(OCClassPropertySession* session) { m_session = session; }

    static constexpr const char* kClassAttribute = "Class";

private:
    const IClassProperty& Root() const;

    std::string m_name;
    IClassProperty* m_parent;
    CNamedEntries<CVariant> m_values;
    std::vector<std::unique_ptr<IClassProperty>> m_children;
    CNamedEntries<std::string> m_attributes;
    bool m_writesDefaults = false;
    bool m_resetsMissing = false;
    OCClassPropertySession* m_session = nullptr;
};

// A byte block stored as a named property, with the file extension of its content.
void CP_SaveBlob(IClassProperty& list, std::string_view name, const std::vector<BYTE>& data,
                 std::string_view extension);
// The stored block itself, or null; valid while the list is unchanged.
const std::vector<BYTE>* CP_FindBlob(const IClassProperty& list, std::string_view name);
bool CP_LoadBlob(const IClassProperty& list, std::string_view name, std::vector<BYTE>& data);

// Typed readers used throughout: false when the value is absent or of the wrong kind.
bool GetPropInt(const IClassProperty& list, std::string_view name, int& out);
bool GetPropBool(const IClassProperty& list, std::string_view name, bool& out);
bool GetPropDouble(const IClassProperty& list, std::string_view name, double& out);
bool GetPropString(const IClassProperty& list, std::string_view name, std::string& out);
bool GetPropGuid(const IClassProperty& list, std::string_view name, GUID& out);
bool GetPropSize(const IClassProperty& list, std::string_view name, CSize& out);
bool GetPropPoint(const IClassProperty& list, std::string_view name, CPoint& out);

// Reads a value into a field following the tree's switches: a present value is taken; an
// absent one resets the field to its default only when the tree resets missing values.
// False when the value is present but unreadable.
template <class T>
bool ReadPropOrDefault(const IClassProperty& list, std::string_view name, T& field, const T& defaultValue,
                       bool (*reader)(const IClassProperty&, std::string_view, T&))
{
    if (!list.HasValue(name)) {
        if (list.ResetsMissing()) field = defaultValue;
        return true;
    }
    return reader(list, name, field);
}

// Writes a value unless it equals its default and the tree does not ask for defaults.
template <class T>
void WritePropUnlessDefault(IClassProperty& list, std::string_view name, const T& value, const T& defaultValue)
{
    if (list.WritesDefaults() || !(value == defaultValue)) list.SetValue(name, CVariant(value));
}
