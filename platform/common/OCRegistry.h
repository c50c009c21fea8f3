#pragma once
// OCRegistry: typed values (string, DWORD, binary block) under named keys, kept in one
// settings file per application key. Sections are key paths below the application key with
// '\' between levels ("Preferences\FloodFill"); an empty section is the application key
// itself. Key and value names compare without regard to case. Every change rewrites the file
// atomically, so a crash never leaves a torn file. A registry may be read-only (the machine
// registry); its writes answer false.
//
// Files: the current user's registry of key "Software\Ondix\Lumivex\16.0" is
// $XDG_CONFIG_HOME/Ondix/Lumivex/16.0/settings.xml (~/.config when the variable is unset);
// the local machine's is the same path below the machine folder, which is the running
// program's folder unless SetMachineFolder names another.
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OCRegistryDetail {
class Store;
struct Key;
}

enum class OCRegistryRoot { CurrentUser, LocalMachine };

class OCRegistry {
public:
    // The registry of an application key under a root (writable for the current user,
    // read-only for the machine); null when the root's folder is unknown.
    static std::unique_ptr<OCRegistry> Open(OCRegistryRoot root, std::string_view keyPath);
    // The settings file of an application key; empty when the root's folder is unknown or the
    // key path holds "." or ".." levels.
    static std::filesystem::path FileFor(OCRegistryRoot root, std::string_view keyPath);
    static void SetMachineFolder(std::filesystem::path folder);

    OCRegistry(const std::filesystem::path& file, bool readOnly);
    ~OCRegistry();
    OCRegistry(const OCRegistry&) = delete;
    OCRegistry& operator=(const OCRegistry&) = delete;

    const std::filesystem::path& GetFilePath() const;
    bool IsReadOnly() const;

    // Reads answer false when the value is absent or of another type.
    bool Get(std::string_view section, std::string_view name, std::string& value) const;
    bool Get(std::string_view section, std::string_view name, DWORD& value) const;
    bool Get(std::string_view section, std::string_view name, std::vector<BYTE>& value) const;
    std::string GetString(std::string_view section, std::string_view name, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view section, std::string_view name, int defaultValue) const;
    bool GetBool(std::string_view section, std::string_view name, bool defaultValue) const;
    // Doubles are stored as their shortest exact text.
    double GetDouble(std::string_view section, std::string_view name, double defaultValue) const;
    // A point is a binary value of 8 bytes: x, then y, each 32-bit little-endian.
    bool Get(std::string_view section, std::string_view name, CPoint& value) const;

    // Writes create the section when needed; false when the file cannot be written.
    bool Set(std::string_view section, std::string_view name, std::string_view value);
    bool Set(std::string_view section, std::string_view name, const char* value)
    {
        return Set(section, name, std::string_view(value));
    }
    bool Set(std::string_view section, std::string_view name, DWORD value);
    bool Set(std::string_view section, std::string_view name, const std::vector<BYTE>& value);
    bool SetBool(std::string_view section, std::string_view name, bool value);
    bool SetDouble(std::string_view section, std::string_view name, double value);
    bool Set(std::string_view section, std::string_view name, CPoint value);

    // Removes a section with everything below it; false when it does not exist.
    bool DeleteKey(std::string_view section);
    // Removes one value; false when it does not exist.
    bool DeleteValue(std::string_view section, std::string_view name);
    // Names of the keys directly below a section, and of its values (sorted without regard to case).
    std::vector<std::string> GetKeyList(std::string_view section) const;
    std::vector<std::string> GetValueNameList(std::string_view section) const;

private:
    template <class T>
    bool GetTyped(std::string_view section, std::string_view name, T& value) const;
    template <class T>
    bool SetTyped(std::string_view section, std::string_view name, T value);
    template <class Map>
    std::vector<std::string> ListNames(std::string_view section, Map OCRegistryDetail::Key::*names) const;

    std::shared_ptr<OCRegistryDetail::Store> m_store;
};
