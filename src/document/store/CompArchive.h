#pragma once
// CompArchive: saves an object to, and loads it from, a compression archive of property
// forks, as a file of its own (brush-tool settings, preset gallery groups). Saving to a file
// replaces the target atomically: the archive is written to a temporary file made beside the
// target and renamed over it, so a failed save leaves the target byte for byte as it was and
// removes its temporary file. Errors are reported once, with string 989 and the path.
#include "platform/common/OCCloakroom.h"
#include "platform/win/HResult.h"

#include <filesystem>
#include <string>

class OCClassPropertySession;
class OCCompressionArchive;
struct CompSaveContext;

class CompArchive {
public:
    static constexpr UINT IDS_FAILED_TO_SAVE = 989;    // "Failed to save %=DocNameLower%:\n\n%s"
    static constexpr UINT IDS_RESOURCES_MISSING = 1775; // a load warning
    static constexpr UINT IDS_LOAD_WARNINGS = 1776;     // the warnings of a load, shown once

    virtual ~CompArchive() = default;

    // Writes the object's forks into an open archive; without a save context one is made for
    // the object's cloakroom and ended here. The archive's error code.
    HRESULT SaveToArchive(OCCompressionArchive& archive, CompSaveContext* context = nullptr);
    // Writes the object as a new archive file at path (with verify, opened again to check it);
    // on an error the file is removed.
    HRESULT WriteFile(const std::filesystem::path& path, CompSaveContext& context, bool verify);
    // Saves to path by atomic replacement; false (after reporting the error) on failure.
    bool SaveToFile(const std::filesystem::path& path);
    // Reads the object from an open archive. Load warnings (such as referred files that are
    // missing) are shown once and do not stop the load; a damaged fork, properties that do
    // not fit the object and a framework exception raised while reading answer false.
    bool LoadFromArchive(OCCompressionArchive& archive);
    // False for an empty path, and (after reporting the error) for a file that cannot be read.
    bool LoadFromFile(const std::filesystem::path& path);
    // Why the last load answered false, in the user's words: the archive's error or the
    // message of the exception that stopped the reading. Empty after a load that succeeded,
    // and when the properties merely did not fit the object.
    const std::string& GetLoadError() const { return m_loadError; }

    OCCloakroom* GetCloakroom() const { return m_cloakroom.get(); }

protected:
    // The object's own properties, read from and written into the session's forks. False, or
    // a framework exception, fails the load or save.
    virtual bool ReadProperties(OCClassPropertySession& session) = 0;
    virtual bool WriteProperties(OCClassPropertySession& session) = 0;

private:
    Kernel::CPtr<OCCloakroom> m_cloakroom;
    std::string m_loadError;
};
