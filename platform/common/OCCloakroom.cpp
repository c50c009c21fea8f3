/*
 * Keeps a duplicate-free list of outside files through a save or load, and a descriptor on the
 * file the cloakroom belongs to. For a save, StartSave empties the list, AddReference fills it,
 * and WriteReferences must run before SaveSucceed(false) or SaveFailed drops it. For a load,
 * StartLoad reads the list back and EndLoad judges it against the file system. The archive and
 * marshall pointers are borrowed and are let go when the operation ends.
 */
#include "platform/common/OCCloakroom.h"

#include "platform/common/OCCompressionArchive.h"

#include <pugixml.hpp>

#include <fcntl.h>
#include <sstream>
#include <unistd.h>
#include <unordered_set>

namespace {

// The list names files only; a larger entry is not one the cloakroom wrote.
constexpr unsigned long long kMaxListBytes = 4u << 20;

} // namespace

OCCloakroom::~OCCloakroom()
{
    Grip(false);
}

void OCCloakroom::StartSave(OCCompressionArchive* archive, OCBinaryMarshall* marshall, int mode)
{
    m_archive = archive;
    m_marshall = marshall;
    m_mode = mode;
    m_references.clear();
    m_referencesDamaged = false;
}

void OCCloakroom::SaveSucceed(bool remember)
{
    if (!remember) m_references.clear();
    m_archive = nullptr;
    m_marshall = nullptr;
}

void OCCloakroom::FinishSave(const std::filesystem::path& target)
{
    // Grip(true) does nothing while a descriptor is held, so the old file is released before the
    // path changes; otherwise the cloakroom would go on holding the previous file.
    Grip(false);
    m_file = target;
    Grip(true);
}

void OCCloakroom::SaveFailed()
{
    m_references.clear();
    m_archive = nullptr;
    m_marshall = nullptr;
}

void OCCloakroom::StartLoad(OCCompressionArchive* archive, int mode, CObject* owner)
{
    m_archive = archive;
    m_marshall = nullptr;
    m_owner = owner;
    m_mode = mode;
    m_references.clear();
    // An unreadable list is only noted here, so loading can go on; EndLoad reports it. Without an
    // archive there is no list to read, and the file held so far stays held.
    m_referencesDamaged = archive && !ReadReferences(*archive);
    if (archive) {
        Grip(false);
        m_file = archive->GetFilePath();
        Grip(true);
    }
}

bool OCCloakroom::EndLoad()
{
    m_archive = nullptr;
    return !m_referencesDamaged && GetMissingReferences().empty();
}

void OCCloakroom::Grip(bool hold)
{
    if (!hold) {
        if (m_grip >= 0) close(m_grip);
        m_grip = -1;
    } else if (m_grip < 0 && !m_file.empty()) {
        // O_CLOEXEC keeps the descriptor from passing to programs this process starts. If the open
        // fails, m_grip stays -1, IsGripping tells so, and a later Grip(true) tries again.
        m_grip = open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
    }
}

void OCCloakroom::AddReference(const std::string& file)
{
    for (const std::string& known : m_references)
        if (known == file) return;
    m_references.push_back(file);
}

bool OCCloakroom::IsAvailable(const std::string& file) const
{
    std::error_code ec;
    // The error_code form does not throw for file system errors: a path that cannot be examined,
    // for instance below a folder without search permission, counts as missing.
    return std::filesystem::exists(file, ec);
}

std::vector<std::string> OCCloakroom::GetMissingReferences() const
{
    std::vector<std::string> missing;
    for (const std::string& file : m_references)
        if (!IsAvailable(file)) missing.push_back(file);
    return missing;
}

bool OCCloakroom::WriteReferences(OCCompressionArchive& archive) const
{
    // No entry is written for an empty list, which is why ReadReferences takes an absent entry as
    // success and not as damage.
    if (m_references.empty()) return true;
    pugi::xml_document doc;
    pugi::xml_node list = doc.append_child("references");
    for (const std::string& file : m_references) list.append_child("file").append_attribute("path") = file.c_str();
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return archive.AddFile(kReferencesEntry, std::string_view(out.str()));
}

bool OCCloakroom::ReadReferences(OCCompressionArchive& archive)
{
    if (!archive.HasFile(kReferencesEntry)) return true;
    std::vector<BYTE> bytes;
    if (!archive.Extract(kReferencesEntry, bytes, kMaxListBytes)) return false;
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8)) return false;
    pugi::xml_node list = doc.child("references");
    if (!list) return false;
    // Known paths in a set alongside, so that a list of very many paths reads in linear time.
    std::unordered_set<std::string> known(m_references.begin(), m_references.end());
    for (pugi::xml_node file : list.children("file"))
        if (std::string path = file.attribute("path").as_string(); known.insert(path).second)
            m_references.push_back(std::move(path));
    return true;
}
