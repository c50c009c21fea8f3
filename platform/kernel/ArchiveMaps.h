#pragma once
// Persist::CArchiveMaps brackets every framework-archive read or write that holds shared
// (reference-counted) objects: inside the bracket, objects registered under a key are
// written once and found again by their key, and objects kept stay alive; closing the
// outermost bracket forgets them.
#include "platform/kernel/RefCount.h"

#include <map>
#include <string>
#include <vector>

class CArchive;

namespace Persist {

class CArchiveMaps {
public:
    static CArchiveMaps& Instance();

    void OpenArchive(CArchive& ar);
    void CloseArchive(CArchive& ar);
    bool IsOpen(const CArchive& ar) const { return m_archives.contains(&ar); }

    // Shared objects of one open archive.
    void Register(CArchive& ar, const std::string& key, Kernel::CRefCount* object);
    Kernel::CRefCount* Find(const CArchive& ar, const std::string& key) const;
    // Holds an object read from the open archive until the bracket closes: the archive's load
    // table names every object it read, so a later reference in the stream must find an
    // object alive even when the reader that took it first has dropped it.
    void Keep(CArchive& ar, Kernel::CRefCount* object);

private:
    struct Entry {
        int depth = 0;
        std::map<std::string, Kernel::CPtr<Kernel::CRefCount>> objects;
        std::vector<Kernel::CPtr<Kernel::CRefCount>> kept;
    };
    std::map<const CArchive*, Entry> m_archives;
};

// Opens the archive's maps for a scope and closes them on every way out.
class CArchiveMapsScope {
public:
    explicit CArchiveMapsScope(CArchive& ar) : m_ar(ar) { CArchiveMaps::Instance().OpenArchive(ar); }
    ~CArchiveMapsScope() { CArchiveMaps::Instance().CloseArchive(m_ar); }
    CArchiveMapsScope(const CArchiveMapsScope&) = delete;
    CArchiveMapsScope& operator=(const CArchiveMapsScope&) = delete;

private:
    CArchive& m_ar;
};

} // namespace Persist
