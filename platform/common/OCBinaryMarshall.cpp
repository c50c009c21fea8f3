/*
 * Gives each saved byte block an archive entry under a fresh numbered name and reads it back by
 * that name. The name SaveStream returns is the only key to the block, so the caller has to store
 * it.
 */
#include "platform/common/OCBinaryMarshall.h"

#include "platform/common/OCCompressionArchive.h"

namespace {

constexpr std::string_view kStreamFolder = "streams/";

} // namespace

std::string OCBinaryMarshall::SaveStream(std::span<const BYTE> bytes, std::string_view extension, bool packed)
{
    if (!m_archive) return {};
    std::string suffix = extension.empty() ? std::string() : "." + std::string(extension);
    std::string name;
    do {
        // The counter moves before it is used: a first block with extension "png" becomes
        // streams/1.png, or streams/2.png when that entry already exists.
        name = std::string(kStreamFolder) + std::to_string(++m_next) + suffix;
    } while (m_archive->HasFile(name)); // an archive opened to add to may hold earlier streams
    const bool added = packed ? m_archive->AddStoredFile(name, bytes, false) : m_archive->AddFile(name, bytes, false);
    return added ? name : std::string();
}

bool OCBinaryMarshall::LoadStream(std::string_view name, std::vector<BYTE>& bytes) const
{
    return m_archive && name.starts_with(kStreamFolder) && m_archive->Extract(name, bytes);
}
