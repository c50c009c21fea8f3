/*
 * Gives gallery items their stored name, once as an archive record and once as a property, and a
 * drawing method that paints nothing until a subclass overrides it.
 */
#include "src/galleries/core/GalleryItem.h"

#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CGalleryItem, CObject)

void CGalleryItem::DrawItem(IGalleryCanvas&, const CRect&, const CRect&) const {}

void CGalleryItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(10);
        Kernel::CRefCount::Serialize(ar);
        ar << m_name;
    } else {
        LONG schema = 0;
        ar >> schema; // every schema reads alike
        Kernel::CRefCount::Serialize(ar);
        ar >> m_name;
    }
}

bool CGalleryItem::GetProperties(IClassProperty& list) const
{
    // An empty name is written only if the list wants defaults.
    if (!m_name.empty() || list.WritesDefaults()) list.SetValue("Name", CVariant(m_name));
    return true;
}

bool CGalleryItem::SetProperties(IClassProperty& list)
{
    // The empty string is the fallback name.
    return ReadPropOrDefault<std::string>(list, "Name", m_name, std::string(), GetPropString);
}
