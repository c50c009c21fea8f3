#pragma once
// Registry access records: the program's key and the maker's common key, each under the
// current user and the local machine. A read through a user record that finds nothing falls
// back to the matching machine record, so values installed machine-wide serve every user
// until the user stores an own value; writes go only to the record addressed (machine
// records are read-only here). Records hold no open files between calls.
#include "platform/common/OCRegistry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CMemFile;
class CObject;

class RegistryAccess {
public:
    RegistryAccess(OCRegistryRoot root, std::string keyPath, std::string defaultSection, RegistryAccess* fallback);

    // A section of nullopt is the default section; an empty section is the key itself.
    bool GetString(std::optional<std::string_view> section, std::string_view name, std::string& text) const;
    bool GetBinary(std::optional<std::string_view> section, std::string_view name, std::vector<BYTE>& bytes) const;
    bool WriteString(std::optional<std::string_view> section, std::string_view name, std::string_view text);
    // The memory file's bytes; a file of 2 GB or more raises std::length_error.
    bool WriteBinary(std::optional<std::string_view> section, std::string_view name, CMemFile& file);
    // An object as a binary value holding a framework archive: its class's schema number
    // (16 bits), then what the object serialises.
    bool WriteObject(std::optional<std::string_view> section, std::string_view name, CObject& object);
    // False when there is no value, the stored schema does not fit a class that is not
    // versionable, or the archive is unreadable.
    bool ReadObject(std::optional<std::string_view> section, std::string_view name, CObject& object) const;

    OCRegistryRoot GetRoot() const { return m_root; }
    const std::string& GetKeyPath() const { return m_keyPath; }
    const RegistryAccess* GetFallback() const { return m_fallback; }

private:
    std::unique_ptr<OCRegistry> OpenKey() const;
    std::string Section(std::optional<std::string_view> section) const;

    OCRegistryRoot m_root;
    std::string m_keyPath;
    std::string m_defaultSection;
    RegistryAccess* m_fallback;
};

// The four records, by index: 0 the program's key of the current user (falling back to 2),
// 1 the common key of the current user (falling back to 3), 2 the program's key of the local
// machine, 3 the common key of the local machine. The program's key is
// Software\Ondix\<product>\<version>, the common key Software\Ondix\Common; each record's
// default section is "Misc".
void InitRegistryAccess(std::string_view product, std::string_view version);
// Null outside 0 to 3 and before InitRegistryAccess.
RegistryAccess* GetRegistryAccess(int index);
void FreeRegistryAccess();
