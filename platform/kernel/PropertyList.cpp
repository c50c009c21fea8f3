/*
 * Builds and searches trees of named values, text attributes and child nodes, and moves objects
 * into and out of them. Writing stamps a class name on the node and lets the object fill in its
 * values; reading creates an object from that name and lets it take the values back. A node owns
 * its children and keeps a plain pointer to its parent, which is how settings on the root reach
 * the whole tree. The typed getters at the end share one template that changes the output only on
 * success.
 */
#include "platform/kernel/PropertyList.h"

#include "platform/afx/Object.h"

#include <typeinfo>

std::string IPropHandler::GetRuntimeClassName() const
{
    // CObject is not a base of this interface, so the cast goes sideways and succeeds only when
    // the full object derives from both. The typeid text used otherwise is implementation-defined.
    if (auto* object = dynamic_cast<const CObject*>(this)) return object->GetRuntimeClass()->m_lpszClassName;
    return typeid(*this).name();
}

IClassProperty::IClassProperty(std::string name, IClassProperty* parent) : m_name(std::move(name)), m_parent(parent) {}

const IClassProperty& IClassProperty::Root() const
{
    // A node without a parent is its own root, so a tree still being built alone uses its own
    // switches.
    const IClassProperty* node = this;
    while (node->m_parent) node = node->m_parent;
    return *node;
}

void IClassProperty::SetValue(std::string_view name, CVariant value)
{
    m_values.Set(name, std::move(value));
}

bool IClassProperty::GetValue(std::string_view name, CVariant& value) const
{
    const CVariant* stored = m_values.Find(name);
    if (stored) value = *stored;
    return stored != nullptr;
}

bool IClassProperty::HasValue(std::string_view name) const
{
    return m_values.Find(name) != nullptr;
}

IClassProperty* IClassProperty::AddChild(std::string_view name)
{
    // Children are held by pointer, so the returned address survives growth of the vector. A
    // repeated name adds a second node.
    m_children.push_back(std::make_unique<IClassProperty>(std::string(name), this));
    return m_children.back().get();
}

IClassProperty* IClassProperty::AdoptChild(std::unique_ptr<IClassProperty> child)
{
    // Must come before the move, which empties child; child may not be null. From here Root()
    // climbs past this node, so switches set on it no longer count.
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

IClassProperty* IClassProperty::GetChild(std::string_view name) const
{
    // Among children that share a name, the first added wins.
    for (const auto& child : m_children)
        if (child->m_name == name) return child.get();
    return nullptr;
}

std::vector<IClassProperty*> IClassProperty::GetChildren(std::string_view name) const
{
    std::vector<IClassProperty*> out;
    for (const auto& child : m_children)
        if (child->m_name == name) out.push_back(child.get());
    return out;
}

std::vector<IClassProperty*> IClassProperty::GetChildren() const
{
    std::vector<IClassProperty*> out;
    for (const auto& child : m_children) out.push_back(child.get());
    return out;
}

void IClassProperty::AddAttribute(std::string_view name, std::string_view value)
{
    m_attributes.Set(name, std::string(value));
}

std::string IClassProperty::GetAttribute(std::string_view name) const
{
    const std::string* stored = m_attributes.Find(name);
    // An absent attribute and an empty one look the same to the caller; ReadObject takes both to
    // mean that no object is stored.
    return stored ? *stored : std::string();
}

bool IClassProperty::WriteObject(const IPropHandler& handler)
{
    AddAttribute(kClassAttribute, handler.GetOutputRuntimeClassName());
    return handler.GetProperties(*this);
}

bool IClassProperty::ReadObject(IPropHandler*& handler, const void*, void*& cookie)
{
    // Cleared first, so that a false return leaves both null.
    handler = nullptr;
    cookie = nullptr;
    std::string className = GetObjectClassName();
    if (className.empty()) return false;
    // Owns the new object until release() below, so each early return deletes it.
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(className));
    auto* created = dynamic_cast<IPropHandler*>(object.get());
    if (!created || !created->SetProperties(*this)) return false;
    handler = created;
    // The cookie is the CObject address, which can differ from the handler's address within the
    // same object.
    cookie = object.release();
    return true;
}

void IClassProperty::DiscardObject(void* cookie, IPropHandler*)
{
    // The cast must name CObject, the type the pointer had when ReadObject turned it into void*. A
    // null cookie does nothing.
    delete static_cast<CObject*>(cookie);
}

void CP_SaveBlob(IClassProperty& list, std::string_view name, const std::vector<BYTE>& data,
                 std::string_view extension)
{
    // This adds a child each time, while CP_FindBlob looks at the first of that name, so a list
    // should get each blob name once.
    IClassProperty* child = list.AddChild(name);
    child->AddAttribute("Extension", extension);
    child->SetValue(IClassProperty::VALUE_TAG, CVariant(data));
}

const std::vector<BYTE>* CP_FindBlob(const IClassProperty& list, std::string_view name)
{
    const IClassProperty* child = list.GetChild(name);
    const CVariant* value = child ? child->FindValue(IClassProperty::VALUE_TAG) : nullptr;
    return value ? value->AsBlob() : nullptr;
}

bool CP_LoadBlob(const IClassProperty& list, std::string_view name, std::vector<BYTE>& data)
{
    const std::vector<BYTE>* blob = CP_FindBlob(list, name);
    if (blob) data = *blob;
    return blob != nullptr;
}

namespace {

// conv points to a CVariant member whose result can be tested and dereferenced. A missing value
// and a failed conversion both return false with out untouched.
template <class T, class Conv>
bool ReadTyped(const IClassProperty& list, std::string_view name, T& out, Conv conv)
{
    CVariant value;
    if (!list.GetValue(name, value)) return false;
    auto converted = (value.*conv)();
    if (!converted) return false;
    out = T(*converted);
    return true;
}

} // namespace

// This and the getters below have the signature that ReadPropOrDefault expects of its reader.
bool GetPropInt(const IClassProperty& list, std::string_view name, int& out)
{
    return ReadTyped(list, name, out, &CVariant::AsInt);
}
bool GetPropBool(const IClassProperty& list, std::string_view name, bool& out)
{
    return ReadTyped(list, name, out, &CVariant::AsBool);
}
bool GetPropDouble(const IClassProperty& list, std::string_view name, double& out)
{
    return ReadTyped(list, name, out, &CVariant::AsDouble);
}
bool GetPropString(const IClassProperty& list, std::string_view name, std::string& out)
{
    return ReadTyped(list, name, out, &CVariant::AsString);
}
bool GetPropGuid(const IClassProperty& list, std::string_view name, GUID& out)
{
    return ReadTyped(list, name, out, &CVariant::AsGuid);
}
bool GetPropSize(const IClassProperty& list, std::string_view name, CSize& out)
{
    return ReadTyped(list, name, out, &CVariant::AsSize);
}
bool GetPropPoint(const IClassProperty& list, std::string_view name, CPoint& out)
{
    return ReadTyped(list, name, out, &CVariant::AsPoint);
}
