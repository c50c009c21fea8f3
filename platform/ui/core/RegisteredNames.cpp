/*
 * Turns names into numbers through one process-wide table that window messages and clipboard
 * formats share, so the same text registered as either kind gets one number. A name is folded to
 * lower case, hashed to a starting slot and probed forward until it meets itself or a free slot.
 * The reverse lookup and the MIME type read that same table, and its mutex is held for each
 * registration and lookup.
 */
#include "platform/ui/core/RegisteredNames.h"

#include "platform/ui/core/WinMessages.h"

#include <cctype>
#include <map>
#include <mutex>

namespace {

// 0x10000 - 0xC000 = 0x4000, so there are 16384 slots and slot 0x3FFF becomes id 0xFFFF.
constexpr UINT kSlots = 0x10000 - WM_REGISTERED_FIRST;

std::string Folded(const char* name)
{
    std::string text(name);
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// FNV-1a: fixed across builds and machines, unlike std::hash.
UINT HashSlot(const std::string& folded)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : folded) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash % kSlots;
}

class NameTable {
public:
    static NameTable& Instance()
    {
        static NameTable table;
        return table;
    }

    UINT Register(const char* name)
    {
        if (!name || !*name) return 0;
        std::string folded = Folded(name);
        std::lock_guard lock(m_mutex);
        // A slot taken by another name moves on to the next one; the same names registered
        // in the same order therefore give the same numbers everywhere.
        UINT slot = HashSlot(folded);
        // Entries are never removed, so the first free slot proves that the name is not further
        // along. The step wraps from the last slot to 0, and the count ends the search when the
        // table is full.
        for (UINT tries = 0; tries < kSlots; ++tries, slot = (slot + 1) % kSlots) {
            UINT id = WM_REGISTERED_FIRST + slot;
            auto it = m_names.find(id);
            if (it == m_names.end()) {
                m_names.emplace(id, Entry{name, folded});
                return id;
            }
            // The entry keeps the spelling of its first registration; later spellings only find
            // the id.
            if (it->second.folded == folded) return id;
        }
        return 0;
    }

    std::string Name(UINT id)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_names.find(id);
        return it == m_names.end() ? std::string() : it->second.name;
    }

private:
    struct Entry {
        std::string name;
        std::string folded;
    };
    std::mutex m_mutex;
    std::map<UINT, Entry> m_names;
};

} // namespace

UINT RegisterWindowMessage(const char* name) { return NameTable::Instance().Register(name); }

UINT RegisterClipboardFormat(const char* name) { return NameTable::Instance().Register(name); }

std::string GetRegisteredName(UINT id) { return NameTable::Instance().Name(id); }

std::string ClipboardFormatMimeType(UINT format)
{
    std::string name = Folded(GetRegisteredName(format).c_str());
    if (name.empty()) return {};
    for (char& c : name) {
        // Dots stay, so "Data_2.0 Set" ends as "application/x-data-2.0-set".
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.') c = '-';
    }
    return "application/x-" + name;
}
