/*
 * Holds a settings file as a tree of keys in memory and keeps the two in step. Read, Change and
 * Remove lock the store, call Refresh to reload the tree if the file's stamp differs, then walk to
 * the key by its path. Changes are made in the tree first, and Save then writes all of it out. Key
 * pointers are valid only under the lock, because a later Refresh replaces the tree, so callers
 * work through callbacks.
 */
#include "platform/common/OCRegistryStore.h"

#include "platform/common/OCReplacementFile.h"
#include "platform/win/Debug.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace OCRegistryDetail {

namespace {

// A settings file is small; anything larger is not one of ours and is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
// Bounds the recursion of ReadKey, so a deeply nested file cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// Folds ASCII letters only and ignores the locale, so bytes of UTF-8 sequences pass through and
// the order of names does not depend on the system's language.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string ToHex(const std::vector<BYTE>& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (BYTE b : bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Two digits make one byte, high half first: "0a1b" gives 0x0a, 0x1b. Empty text is a valid empty
// block. On false the output may be partly filled, and ParseValue drops it.
bool FromHex(std::string_view text, std::vector<BYTE>& bytes)
{
    if (text.size() % 2) return false;
    bytes.resize(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = BYTE(hi << 4 | lo);
    }
    return true;
}

bool ParseValue(std::string_view type, std::string_view text, Value& value)
{
    if (type == "string") {
        value = std::string(text);
        return true;
    }
    if (type == "dword") {
        DWORD number = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be a number that fits: "12x", "-1" and "4294967296" are refused.
        if (ec != std::errc() || end != text.data() + text.size()) return false;
        value = number;
        return true;
    }
    if (type == "binary") {
        std::vector<BYTE> bytes;
        if (!FromHex(text, bytes)) return false;
        value = std::move(bytes);
        return true;
    }
    return false;
}

// One unreadable value costs only itself, but nesting beyond the limit fails the whole read. When
// a value name occurs twice, the later one wins.
bool ReadKey(pugi::xml_node xml, Key& key, int depth)
{
    if (depth > kMaxDepth) return false;
    for (pugi::xml_node node : xml.children("value")) {
        Value value;
        std::string name = node.attribute("name").as_string();
        if (ParseValue(node.attribute("type").as_string(), node.text().as_string(), value))
            key.values.insert_or_assign(name, std::move(value));
        else
            OutputDebugString("Registry: unreadable value \"" + name + "\" skipped\n");
    }
    for (pugi::xml_node node : xml.children("key")) {
        // Sibling keys whose names differ only in case land in the same child, so their contents
        // merge.
        auto& child = key.keys[node.attribute("name").as_string()];
        if (!child) child = std::make_unique<Key>();
        if (!ReadKey(node, *child, depth + 1)) return false;
    }
    return true;
}

void WriteKey(const Key& key, pugi::xml_node xml)
{
    for (const auto& [name, value] : key.values) {
        pugi::xml_node node = xml.append_child("value");
        node.append_attribute("name") = name.c_str();
        std::string text;
        if (auto* s = std::get_if<std::string>(&value)) {
            node.append_attribute("type") = "string";
            text = *s;
        } else if (auto* n = std::get_if<DWORD>(&value)) {
            node.append_attribute("type") = "dword";
            text = std::to_string(*n);
        } else {
            node.append_attribute("type") = "binary";
            text = ToHex(std::get<std::vector<BYTE>>(value));
        }
        // Empty text gets no node; the reader then sees an empty string or empty block, so both
        // survive the round trip.
        if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
    }
    for (const auto& [name, child] : key.keys) {
        pugi::xml_node node = xml.append_child("key");
        node.append_attribute("name") = name.c_str();
        WriteKey(*child, node);
    }
}

} // namespace

// When one name is the start of the other, the shorter sorts first: "Snap" comes before "Snap
// Grid".
bool NoCaseLess::operator()(std::string_view a, std::string_view b) const
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char ca = Lower(a[i]), cb = Lower(b[i]);
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return !NoCaseLess()(a, b) && !NoCaseLess()(b, a);
}

// The views point into the argument, whose text must outlive them. Leading, trailing and doubled
// separators add no level, so "A\\B\" gives A and B.
std::vector<std::string_view> SplitSection(std::string_view section)
{
    std::vector<std::string_view> levels;
    while (!section.empty()) {
        size_t sep = section.find('\\');
        std::string_view level = section.substr(0, sep);
        if (!level.empty()) levels.push_back(level);
        if (sep == std::string_view::npos) break;
        section.remove_prefix(sep + 1);
    }
    return levels;
}

std::shared_ptr<Store> Store::Get(const std::filesystem::path& file, bool readOnly)
{
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<Store>> stores;
    // The prefix keeps read-only and writable stores of one file apart. Normalizing is purely
    // textual: "a/./b" and "a/b" share a store, but links are not resolved.
    std::string key = (readOnly ? "r:" : "w:") + file.lexically_normal().string();
    std::lock_guard lock(mutex);
    // Weak pointers let a store die with its last registry; an expired entry is filled again here.
    // Lookup and creation share one lock, so two threads cannot make two stores for the same key.
    std::shared_ptr<Store> store = stores[key].lock();
    if (!store) {
        store = std::make_shared<Store>(file, readOnly);
        stores[key] = store;
    }
    return store;
}

Store::Stamp Store::TakeStamp() const
{
    struct stat st {};
    // A failed stat yields the default stamp, whose exists flag is false, so the file counts as
    // missing.
    if (stat(m_file.c_str(), &st) != 0) return {};
    return {(unsigned long long)st.st_dev, (unsigned long long)st.st_ino, (unsigned long long)st.st_size,
            (long long)st.st_mtim.tv_sec, (long long)st.st_mtim.tv_nsec, true};
}

// The caller must hold m_mutex.
void Store::Refresh()
{
    Stamp stamp = TakeStamp();
    if (m_loaded && stamp == m_stamp) return;
    m_root = Key();
    // The stamp was taken before reading. If the file changes during the read, the next stamp
    // differs and the file is read again.
    m_stamp = stamp;
    m_loaded = true;
    if (!stamp.exists) return;
    if (stamp.size > kMaxFileBytes) {
        OutputDebugString("Registry: " + m_file.string() + " is too large to be a settings file\n");
        return;
    }
    std::ifstream in(m_file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > kMaxFileBytes) text.clear(); // grew since stat; treated as unreadable
    pugi::xml_document doc;
    // parse_ws_pcdata keeps text made only of spaces; without it such a string value would read
    // back as empty.
    pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata,
                        pugi::encoding_utf8);
    pugi::xml_node top = doc.child("registry");
    if (!parsed || !top || !ReadKey(top, m_root, 0)) {
        // Drops whatever was read before the failure, so callers do not see half a tree.
        m_root = Key();
        OutputDebugString("Registry: " + m_file.string() + " is damaged and reads as empty\n");
    }
}

bool Store::Save()
{
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    WriteKey(m_root, doc.append_child("registry"));
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);

    std::error_code ec;
    // The error code is not examined, because a missing folder makes the write below fail and
    // report it.
    std::filesystem::create_directories(m_file.parent_path(), ec);
    int error = 0;
    if (!OCReplaceFileAtomically(m_file, out.str(), &error)) {
        OutputDebugString("Registry: cannot write " + m_file.string() + ": " + std::strerror(error) + "\n");
        m_loaded = false; // the next access reads what the file really holds
        return false;
    }
    // Records the stamp of our own write, so the next access does not reload what is already in
    // memory.
    m_stamp = TakeStamp();
    return true;
}

// An empty section yields the root. With create set, missing levels are added in memory and reach
// the file only when Save runs.
Key* Store::Find(std::string_view section, bool create)
{
    Key* key = &m_root;
    for (std::string_view level : SplitSection(section)) {
        auto it = key->keys.find(level);
        if (it == key->keys.end()) {
            if (!create) return nullptr;
            it = key->keys.emplace(std::string(level), std::make_unique<Key>()).first;
        }
        key = it->second.get();
    }
    return key;
}

void Store::Read(std::string_view section, const std::function<void(const Key*)>& read)
{
    std::lock_guard lock(m_mutex);
    Refresh();
    // The callback runs under the lock and must not call back into this store: std::mutex is not
    // recursive, and the thread would block on itself.
    read(Find(section, false));
}

bool Store::Change(std::string_view section, bool create, const std::function<bool(Key*)>& change)
{
    if (m_readOnly) return false;
    std::lock_guard lock(m_mutex);
    // Reloading first keeps edits that another process saved since the last access, as the save
    // rewrites the whole file.
    Refresh();
    Key* key = Find(section, create);
    // An answer of false means nothing to save; the result then tells only whether the key exists.
    if (!change(key)) return key != nullptr;
    return Save();
}

bool Store::Remove(std::string_view section)
{
    std::vector<std::string_view> levels = SplitSection(section);
    // An empty section names the root, which has no parent map to be erased from, so it is
    // refused.
    if (m_readOnly || levels.empty()) return false;
    std::lock_guard lock(m_mutex);
    Refresh();
    std::string_view last = levels.back();
    levels.pop_back();
    // The walk stops one level short, since erasing needs the map that owns the key. For "A\B\C"
    // it ends at B and erases C there, and the owning pointers free everything below.
    Key* parent = &m_root;
    for (std::string_view level : levels) {
        auto it = parent->keys.find(level);
        if (it == parent->keys.end()) return false;
        parent = it->second.get();
    }
    auto it = parent->keys.find(last);
    if (it == parent->keys.end()) return false;
    parent->keys.erase(it);
    return Save();
}

} // namespace OCRegistryDetail
