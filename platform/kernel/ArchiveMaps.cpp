/*
 * Keeps, per open archive, a nesting depth and the counted references to its objects. Register and
 * Keep do nothing unless the archive has been opened.
 */
#include "platform/kernel/ArchiveMaps.h"

namespace Persist {

CArchiveMaps& CArchiveMaps::Instance()
{
    static CArchiveMaps instance;
    return instance;
}

void CArchiveMaps::OpenArchive(CArchive& ar) { ++m_archives[&ar].depth; }

void CArchiveMaps::CloseArchive(CArchive& ar)
{
    auto it = m_archives.find(&ar);
    // Erasing the entry releases its references. It also matters because the key is an address,
    // which a later archive could reuse and then find old objects.
    if (it != m_archives.end() && --it->second.depth <= 0) m_archives.erase(it);
}

void CArchiveMaps::Register(CArchive& ar, const std::string& key, Kernel::CRefCount* object)
{
    auto it = m_archives.find(&ar);
    if (it != m_archives.end()) it->second.objects[key] = object;
}

void CArchiveMaps::Keep(CArchive& ar, Kernel::CRefCount* object)
{
    auto it = m_archives.find(&ar);
    if (it != m_archives.end() && object) it->second.kept.emplace_back(object);
}

Kernel::CRefCount* CArchiveMaps::Find(const CArchive& ar, const std::string& key) const
{
    auto it = m_archives.find(&ar);
    if (it == m_archives.end()) return nullptr;
    auto found = it->second.objects.find(key);
    return found == it->second.objects.end() ? nullptr : found->second.get();
}

} // namespace Persist
