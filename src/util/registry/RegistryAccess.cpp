/*
 * Reads and writes named registry values through four process-wide records, and packs whole
 * objects into binary values as archives. A read opens the record's own key first and then follows
 * m_fallback until a value is found, while a write opens the record's own key alone. ReadObject
 * and WriteObject go through GetBinary and WriteBinary and so follow the same paths. Pointers from
 * GetRegistryAccess hold only until FreeRegistryAccess.
 */
#include "src/util/registry/RegistryAccess.h"

#include "platform/afx/Archive.h"

#include <array>
#include <memory>
#include <stdexcept>

namespace {

constexpr const char* kDefaultSection = "Misc";
constexpr const char* kCommonKey = "Software\\Ondix\\Common";
constexpr ULONGLONG kMaxBinaryBytes = 0x7FFFFFFF;

std::array<std::unique_ptr<RegistryAccess>, 4>& Records()
{
    static std::array<std::unique_ptr<RegistryAccess>, 4> records;
    return records;
}

} // namespace

RegistryAccess::RegistryAccess(OCRegistryRoot root, std::string keyPath, std::string defaultSection,
                               RegistryAccess* fallback)
    : m_root(root), m_keyPath(std::move(keyPath)), m_defaultSection(std::move(defaultSection)), m_fallback(fallback)
{
}

std::unique_ptr<OCRegistry> RegistryAccess::OpenKey() const
{
    return OCRegistry::Open(m_root, m_keyPath);
}

std::string RegistryAccess::Section(std::optional<std::string_view> section) const
{
    return section ? std::string(*section) : m_defaultSection;
}

bool RegistryAccess::GetString(std::optional<std::string_view> section, std::string_view name,
                               std::string& text) const
{
    // A key that does not open and a Get that fails are treated alike: the next record is tried.
    // Each record resolves the section itself, so nullopt means that record's own default.
    for (const RegistryAccess* record = this; record; record = record->m_fallback) {
        auto key = record->OpenKey();
        if (key && key->Get(record->Section(section), name, text)) return true;
    }
    return false;
}

bool RegistryAccess::GetBinary(std::optional<std::string_view> section, std::string_view name,
                               std::vector<BYTE>& bytes) const
{
    for (const RegistryAccess* record = this; record; record = record->m_fallback) {
        auto key = record->OpenKey();
        if (key && key->Get(record->Section(section), name, bytes)) return true;
    }
    return false;
}

bool RegistryAccess::WriteString(std::optional<std::string_view> section, std::string_view name,
                                 std::string_view text)
{
    auto key = OpenKey();
    return key && key->Set(Section(section), name, text);
}

bool RegistryAccess::WriteBinary(std::optional<std::string_view> section, std::string_view name, CMemFile& file)
{
    // Tested before Detach, so a refused file still has its bytes. 2147483647 bytes pass, one more
    // throws.
    if (file.GetLength() > kMaxBinaryBytes) throw std::length_error("bad cast");
    std::vector<BYTE> bytes = file.Detach();
    auto key = OpenKey();
    return key && key->Set(Section(section), name, bytes);
}

bool RegistryAccess::WriteObject(std::optional<std::string_view> section, std::string_view name,
                                 CObject& object)
{
    CMemFile file;
    {
        // The archive is closed before WriteBinary measures the file, because data still in its
        // buffer would be missing from the value.
        CArchive ar(&file, CArchive::store);
        ar << object.GetRuntimeClass()->StoredSchema();
        object.Serialize(ar);
        ar.Close();
    }
    return WriteBinary(section, name, file);
}

bool RegistryAccess::ReadObject(std::optional<std::string_view> section, std::string_view name, CObject& object) const
{
    std::vector<BYTE> bytes;
    if (!GetBinary(section, name, bytes)) return false;
    // Framework exceptions become false, but nothing restores the object: fields that Serialize
    // had already set keep their new values.
    try {
        CMemFile file(std::move(bytes));
        CArchive ar(&file, CArchive::load);
        WORD schema = 0;
        ar >> schema;
        const CRuntimeClass* cls = object.GetRuntimeClass();
        // A stored 3 against a class fixed at 2 ends here, before Serialize can touch the object.
        if (!cls->IsVersionable() && schema != cls->StoredSchema())
            AfxThrowArchiveException(CArchiveException::badSchema, cls->m_lpszClassName);
        ar.SetObjectSchema(schema);
        object.Serialize(ar);
        ar.Close();
        return true;
    } catch (const CException&) {
        return false;
    }
}

void InitRegistryAccess(std::string_view product, std::string_view version)
{
    std::string programKey = "Software\\Ondix\\" + std::string(product) + "\\" + std::string(version);
    auto& records = Records();
    auto make = [&](int index, OCRegistryRoot root, const std::string& key, int fallback) {
        // A filled slot is kept, so a second call with another product has no effect until
        // FreeRegistryAccess.
        if (!records[size_t(index)])
            records[size_t(index)] = std::make_unique<RegistryAccess>(
                root, key, kDefaultSection, fallback < 0 ? nullptr : records[size_t(fallback)].get());
    };
    // The machine records come first because the user records copy their raw pointers; made
    // earlier, records 0 and 1 would get null and lose their fallback.
    make(2, OCRegistryRoot::LocalMachine, programKey, -1);
    make(0, OCRegistryRoot::CurrentUser, programKey, 2);
    make(3, OCRegistryRoot::LocalMachine, kCommonKey, -1);
    make(1, OCRegistryRoot::CurrentUser, kCommonKey, 3);
}

RegistryAccess* GetRegistryAccess(int index)
{
    return index >= 0 && index < 4 ? Records()[size_t(index)].get() : nullptr;
}

void FreeRegistryAccess()
{
    // Slots go in index order, so user records 0 and 1 are destroyed before the machine records 2
    // and 3 they point to.
    for (auto& record : Records()) record.reset();
}
