#pragma once
// The content of one settings file behind OCRegistry: a tree of keys holding typed values,
// shared by every OCRegistry open on the same file in this process. The file is read again
// when it changes on disk and rewritten atomically on every change.
//
// File form (XML):
//   <registry>
//     <key name="Preferences">
//       <value name="Units" type="dword">7</value>
//       <value name="Screen" type="string">text</value>
//       <value name="Snap Grid" type="binary">0a1b2c</value>
//       <key name="FloodFill"> ... </key>
//     </key>
//   </registry>
#include "platform/win/WinTypes.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace OCRegistryDetail {

// Names of keys and values compare without regard to (ASCII) case.
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

bool EqualNoCase(std::string_view a, std::string_view b);

using Value = std::variant<std::string, DWORD, std::vector<BYTE>>;

struct Key {
    std::map<std::string, Value, NoCaseLess> values;
    std::map<std::string, std::unique_ptr<Key>, NoCaseLess> keys;
};

// The levels of a section path ("Preferences\FloodFill"); empty levels are skipped.
std::vector<std::string_view> SplitSection(std::string_view section);

class Store {
public:
    Store(std::filesystem::path file, bool readOnly) : m_file(std::move(file)), m_readOnly(readOnly) {}

    // The store of that file, shared while any registry holds it.
    static std::shared_ptr<Store> Get(const std::filesystem::path& file, bool readOnly);

    const std::filesystem::path& GetFile() const { return m_file; }
    bool IsReadOnly() const { return m_readOnly; }

    // Runs read on the key of the section (null when it does not exist).
    void Read(std::string_view section, const std::function<void(const Key*)>& read);
    // Runs change on the key of the section (created when create is set; null when absent
    // otherwise); when change answers true the file is rewritten. False when the store is
    // read-only or the file could not be written.
    bool Change(std::string_view section, bool create, const std::function<bool(Key*)>& change);
    // Removes a key and everything below it; false when it does not exist.
    bool Remove(std::string_view section);

private:
    struct Stamp {
        unsigned long long device = 0, inode = 0, size = 0;
        long long seconds = 0, nanoseconds = 0;
        bool exists = false;
        bool operator==(const Stamp&) const = default;
    };
    Stamp TakeStamp() const;
    void Refresh();
    bool Save();
    Key* Find(std::string_view section, bool create);

    std::filesystem::path m_file;
    bool m_readOnly;
    std::mutex m_mutex;
    Key m_root;
    Stamp m_stamp;
    bool m_loaded = false;
};

} // namespace OCRegistryDetail
