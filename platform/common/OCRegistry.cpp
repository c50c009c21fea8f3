/*
 * Maps an application key to a settings file and converts typed values to and from the three kinds
 * the store holds: string, DWORD and binary. Open builds the path with FileFor and constructs a
 * registry on the shared Store of that file. Reads and writes funnel through GetTyped and
 * SetTyped, which pass a callback to the store; it runs before the call returns. Booleans,
 * integers, doubles and points are layered on those kinds, so each getter must match the form its
 * setter writes.
 */
#include "platform/common/OCRegistry.h"

#include "platform/common/OCRegistryStore.h"
#include "platform/common/OCUserFolders.h"

#include <charconv>
#include <mutex>

using OCRegistryDetail::Key;
using OCRegistryDetail::Store;
using OCRegistryDetail::Value;

namespace {

struct MachineFolderSetting {
    std::mutex mutex;
    std::filesystem::path folder;
};

MachineFolderSetting& TheMachineFolder()
{
    static MachineFolderSetting setting;
    return setting;
}

// Returns a copy made under the lock, so a concurrent SetMachineFolder cannot change the path
// while it is used.
std::filesystem::path MachineFolder()
{
    MachineFolderSetting& setting = TheMachineFolder();
    std::lock_guard lock(setting.mutex);
    return setting.folder.empty() ? OCProgramFolder() : setting.folder;
}

// "Software\Ondix\Lumivex\16.0" as folders below the root: Ondix/Lumivex/16.0.
bool AppendKeyPath(std::filesystem::path& folder, std::string_view keyPath)
{
    std::vector<std::string_view> levels = OCRegistryDetail::SplitSection(keyPath);
    // A leading "Software" is dropped in whatever case it is written; elsewhere in the path it is
    // an ordinary level.
    if (!levels.empty() && OCRegistryDetail::EqualNoCase(levels.front(), "Software")) levels.erase(levels.begin());
    for (std::string_view level : levels) {
        // Such levels could lead out of the root folder: ".." climbs up, and appending a level
        // that starts with '/' would replace the whole path. On false the folder may be partly
        // extended, so the caller must discard it.
        if (level == "." || level == ".." || level.find('/') != std::string_view::npos) return false;
        folder /= std::string(level);
    }
    return true;
}

} // namespace

// A key path without levels is accepted and puts the file directly in the root folder.
std::filesystem::path OCRegistry::FileFor(OCRegistryRoot root, std::string_view keyPath)
{
    std::filesystem::path folder = root == OCRegistryRoot::CurrentUser ? OCUserConfigFolder() : MachineFolder();
    if (folder.empty() || !AppendKeyPath(folder, keyPath)) return {};
    return folder / "settings.xml";
}

// Affects paths built afterwards; registries already open keep their file.
void OCRegistry::SetMachineFolder(std::filesystem::path folder)
{
    MachineFolderSetting& setting = TheMachineFolder();
    std::lock_guard lock(setting.mutex);
    setting.folder = std::move(folder);
}

// The file need not exist: a missing one reads as an empty registry.
std::unique_ptr<OCRegistry> OCRegistry::Open(OCRegistryRoot root, std::string_view keyPath)
{
    std::filesystem::path file = FileFor(root, keyPath);
    if (file.empty()) return nullptr;
    return std::make_unique<OCRegistry>(file, root == OCRegistryRoot::LocalMachine);
}

OCRegistry::OCRegistry(const std::filesystem::path& file, bool readOnly) : m_store(Store::Get(file, readOnly)) {}

OCRegistry::~OCRegistry() = default;

const std::filesystem::path& OCRegistry::GetFilePath() const
{
    return m_store->GetFile();
}

bool OCRegistry::IsReadOnly() const
{
    return m_store->IsReadOnly();
}

// The stored kind must be exactly T; a DWORD is not turned into text or the reverse. The caller's
// value is left untouched when false is returned, which lets callers preset a default.
template <class T>
bool OCRegistry::GetTyped(std::string_view section, std::string_view name, T& value) const
{
    bool found = false;
    m_store->Read(section, [&](const Key* key) {
        if (!key) return;
        auto it = key->values.find(name);
        if (it == key->values.end()) return;
        if (auto* typed = std::get_if<T>(&it->second)) {
            value = *typed;
            found = true;
        }
    });
    return found;
}

// Change is asked to create the section, so key is not null here. An existing value may be
// replaced by one of another kind, while its name keeps the spelling first stored, since the map
// ignores case.
template <class T>
bool OCRegistry::SetTyped(std::string_view section, std::string_view name, T value)
{
    return m_store->Change(section, true, [&](Key* key) {
        auto it = key->values.find(name);
        if (it != key->values.end()) {
            // Answering false here skips the save, yet Change still answers true because the key
            // exists.
            if (it->second == Value(value)) return false; // unchanged: nothing to write
            it->second = std::move(value);
        } else {
            key->values.emplace(std::string(name), std::move(value));
        }
        return true;
    });
}

bool OCRegistry::Get(std::string_view section, std::string_view name, std::string& value) const
{
    return GetTyped(section, name, value);
}

bool OCRegistry::Get(std::string_view section, std::string_view name, DWORD& value) const
{
    return GetTyped(section, name, value);
}

bool OCRegistry::Get(std::string_view section, std::string_view name, std::vector<BYTE>& value) const
{
    return GetTyped(section, name, value);
}

std::string OCRegistry::GetString(std::string_view section, std::string_view name,
                                  std::string_view defaultValue) const
{
    std::string value;
    return Get(section, name, value) ? value : std::string(defaultValue);
}

int OCRegistry::GetInt(std::string_view section, std::string_view name, int defaultValue) const
{
    DWORD value = 0;
    // The bits are reinterpreted, so a stored 4294967295 comes back as -1.
    return Get(section, name, value) ? int(value) : defaultValue;
}

bool OCRegistry::GetBool(std::string_view section, std::string_view name, bool defaultValue) const
{
    DWORD value = 0;
    return Get(section, name, value) ? value != 0 : defaultValue;
}

double OCRegistry::GetDouble(std::string_view section, std::string_view name, double defaultValue) const
{
    std::string text;
    if (!Get(section, name, text)) return defaultValue;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "1.5" is accepted, while "1.5x" and an empty string
    // give the default. from_chars ignores the locale, so the decimal point is the same
    // everywhere.
    return ec == std::errc() && end == text.data() + text.size() ? value : defaultValue;
}

bool OCRegistry::Get(std::string_view section, std::string_view name, CPoint& value) const
{
    std::vector<BYTE> bytes;
    if (!Get(section, name, bytes) || bytes.size() != 8) return false;
    auto word = [&](size_t at) {
        // Each byte is widened to DWORD before the shift, which keeps the top byte out of the sign
        // bit of an int. Bytes 02 01 00 00 give 2 + 256 = 258.
        return LONG(DWORD(bytes[at]) | DWORD(bytes[at + 1]) << 8 | DWORD(bytes[at + 2]) << 16 | DWORD(bytes[at + 3]) << 24);
    };
    value = CPoint(word(0), word(4));
    return true;
}

bool OCRegistry::Set(std::string_view section, std::string_view name, CPoint value)
{
    std::vector<BYTE> bytes;
    // Emits the lowest byte first, the order the CPoint getter expects. An x of 258 becomes 02 01
    // 00 00 and -1 becomes ff ff ff ff.
    for (LONG v : {LONG(value.x), LONG(value.y)})
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(BYTE(DWORD(v) >> shift));
    return Set(section, name, bytes);
}

bool OCRegistry::Set(std::string_view section, std::string_view name, std::string_view value)
{
    return SetTyped(section, name, std::string(value));
}

bool OCRegistry::Set(std::string_view section, std::string_view name, DWORD value)
{
    return SetTyped(section, name, value);
}

bool OCRegistry::Set(std::string_view section, std::string_view name, const std::vector<BYTE>& value)
{
    return SetTyped(section, name, value);
}

bool OCRegistry::SetBool(std::string_view section, std::string_view name, bool value)
{
    return Set(section, name, DWORD(value ? 1 : 0));
}

bool OCRegistry::SetDouble(std::string_view section, std::string_view name, double value)
{
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    return ec == std::errc() && Set(section, name, std::string_view(text, size_t(end - text)));
}

bool OCRegistry::DeleteKey(std::string_view section)
{
    return m_store->Remove(section);
}

bool OCRegistry::DeleteValue(std::string_view section, std::string_view name)
{
    // Change answers true for an existing key even if the value is missing, so a separate flag
    // records the removal. On a read-only store the callback does not run and the flag stays
    // false.
    bool removed = false;
    m_store->Change(section, false, [&](Key* key) {
        if (!key) return false;
        auto it = key->values.find(name);
        if (it == key->values.end()) return false;
        key->values.erase(it);
        return removed = true;
    });
    return removed;
}

// The member pointer selects the map to list, keys or values. Names are copied because the tree
// may be rebuilt once the store's lock is released.
template <class Map>
std::vector<std::string> OCRegistry::ListNames(std::string_view section, Map OCRegistryDetail::Key::*names) const
{
    std::vector<std::string> list;
    m_store->Read(section, [&](const Key* key) {
        if (key)
            for (const auto& entry : key->*names) list.push_back(entry.first);
    });
    return list;
}

std::vector<std::string> OCRegistry::GetKeyList(std::string_view section) const
{
    return ListNames(section, &Key::keys);
}

std::vector<std::string> OCRegistry::GetValueNameList(std::string_view section) const
{
    return ListNames(section, &Key::values);
}
