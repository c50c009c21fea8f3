/*
 * Moves a settings object between memory and one binary registry value. Saving writes the object's
 * properties into an archive in a scratch file, then stores that file's bytes; loading puts the
 * bytes back into a scratch file and reads the properties from there. The detour is needed because
 * the archive is created and opened by path. Loading picks the reader by the first bytes of the
 * value, and when no reader succeeds it backs up the bytes, resets the object and saves it.
 */
#include "src/settings/ConfigurableFromRegistry.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"
#include "platform/afx/File.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/XMLForks.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// A file of its own in the temporary folder for the archive's bytes, removed when it goes.
class CConfigScratchFile {
public:
    // When no file can be made the path stays empty, which both users test before going on.
    CConfigScratchFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumvex-config-XXXXXX").string();
        const int descriptor = mkstemp(pattern.data());
        if (descriptor < 0) return;
        // Only the name is needed, since later steps open the file by path. The empty file stays
        // in place and keeps the name taken.
        close(descriptor);
        m_path = pattern;
    }
    ~CConfigScratchFile()
    {
        // The error_code form of remove does not throw on a file system error, which a destructor
        // must not let out.
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove(m_path, ignored);
    }
    // A copy would remove the file while the other object still uses it.
    CConfigScratchFile(const CConfigScratchFile&) = delete;
    CConfigScratchFile& operator=(const CConfigScratchFile&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    bool Write(const std::vector<BYTE>& bytes) const
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return bool(out);
    }
    std::vector<BYTE> Read() const
    {
        std::ifstream in(m_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path m_path;
};

// The local-file header that every compression archive starts with.
bool IsCompressionArchive(const std::vector<BYTE>& bytes)
{
    // The size test comes first, so a value under four bytes is never indexed past its end; it
    // counts as the older form.
    return bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' && bytes[2] == 3 && bytes[3] == 4;
}

} // namespace

std::vector<BYTE> CConfigurableFromRegistry::PackArchive() const
{
    // Declared before the archive, and so destroyed after it: the file is removed only once the
    // archive object has gone.
    CConfigScratchFile file;
    OCCompressionArchive archive;
    if (file.Path().empty() || !archive.CreateArchive(file.Path())) return {};
    OCBinaryMarshall marshall(&archive);
    Kernel::CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetMarshall(&marshall);
    session->SetMode(OCClassPropertySession::kModeSave);
    IClassProperty* root = session->OpenFork(kRootFork);
    const bool written = root->AddChild(GetOutputRuntimeClassName())->WriteObject(*this);
    // The sessions here keep no class list, so no "Class.List" entry is written.
    const bool saved = XMLSaveAllUsedForksToArchive(*session, archive, true) >= 0;
    // CloseArchive stands first so that it runs after a failed write as well, with true as its
    // argument in that case. Read has to follow it, as the archive is complete only once closed.
    if (!archive.CloseArchive(!(written && saved)) || !written || !saved) return {};
    return file.Read();
}

void CConfigurableFromRegistry::SaveConfiguration(std::string_view section)
{
    // Written even when the archive failed, as the registry is what the next load reads.
    if (OCRegistry* registry = OCAppRegistry::UserRegistry()) registry->Set(section, GetValueName(), PackArchive());
}

bool CConfigurableFromRegistry::UnpackArchive(const std::vector<BYTE>& bytes)
{
    CConfigScratchFile file;
    OCCompressionArchive archive;
    if (file.Path().empty() || !file.Write(bytes) || !archive.OpenArchive(file.Path())) return false;
    OCBinaryMarshall marshall(&archive);
    Kernel::CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetMarshall(&marshall);
    if (XMLLoadAllForksFromArchive(*session, archive) < 0) return false;
    session->SetMode(OCClassPropertySession::kModeLoad);
    IClassProperty* root = session->OpenFork(kRootFork);
    // The first child with an accepted class name decides the result, and later ones are not
    // tried. Without such a child the load fails and the caller keeps a backup.
    for (IClassProperty* child : root->GetChildren())
        if (IsValidClassName(child->GetObjectClassName())) return SetProperties(*child);
    return false;
}

bool CConfigurableFromRegistry::ReadLegacy(const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    // Framework archives report a short or damaged stream by throwing. Turning that into false
    // sends the load down its backup path; exceptions of other types still pass through.
    try {
        return SerializeLegacy(archive);
    } catch (const CException&) {
        return false;
    }
}

void CConfigurableFromRegistry::LoadConfiguration(std::string_view section)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    std::vector<BYTE> bytes;
    const bool stored = registry && registry->Get(section, GetValueName(), bytes);
    if (stored && (IsCompressionArchive(bytes) ? UnpackArchive(bytes) : ReadLegacy(bytes))) return;
    // This must come before SaveConfiguration, which overwrites the value. There is one backup
    // name, so a later failure replaces the earlier backup.
    if (stored) registry->Set(section, BackupValueName(GetValueName()), bytes);
    // The reset also clears whatever a failed read had already put into the object.
    ResetToDefaults();
    SaveConfiguration(section);
}
