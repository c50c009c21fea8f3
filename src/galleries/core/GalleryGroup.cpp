/*
 * Holds a group's items from the first BeginUse to the last EndUse and moves them between memory
 * and one file. Load picks the form by looking at the file's content, Save by the extension. The
 * archive form runs through SerializeHeader and SerializeItems, the property form through
 * SetProperties and GetProperties. Both clear m_modified as they start on the contents, so a write
 * that fails has to set it again; OnLastRelease relies on Save's answer to decide whether the
 * items may go.
 */
#include "src/galleries/core/GalleryGroup.h"

#include "platform/afx/Archive.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCCompressionFile.h"
#include "platform/common/OCFormatString.h"
#include "platform/kernel/ArchiveMaps.h"
#include "src/galleries/core/GalleryStrings.h"

#include <algorithm>
#include <cctype>
#include <system_error>

IMPLEMENT_DYNCREATE(CGalleryGroup, CObject)

namespace {

constexpr const char* kGroupFork = "PresetGroup";
constexpr UINT kCompressedBlockSize = 524288;
// The smallest stored item: its class tag and the base item's schema.
constexpr ULONGLONG kMinItemBytes = 6;

// The compressed file that answers which type it holds.
class CompFile : public OCCompressionFile {
public:
    CompFile() : OCCompressionFile(false, kCompressedBlockSize) {}
    using OCCompressionFile::DetermineType;
};

// A file of the archive form is no zip file: the quiet probe keeps its scan from reporting one.
bool IsPropertyFormFile(const std::filesystem::path& path)
{
    OCCompressionArchive archive;
    return OCCompressionArchive::IsArchiveFile(path) && archive.OpenArchive(path);
}

} // namespace

bool IsGalleryArchiveFormFile(const std::filesystem::path& path)
{
    // This file object is only for the probe; LoadFromFile opens the path anew and repeats the
    // type test, as it can also be called directly.
    CompFile file;
    return file.Open(path, CFile::modeRead | CFile::typeBinary) &&
           file.DetermineType() == OCCompressionFile::kTypeCompressed;
}

CGalleryGroup::CGalleryGroup() : m_itemNameBase(GalleryStrings::Text(GalleryStrings::IDS_ITEM)) {}

CGalleryGroup::~CGalleryGroup() = default;

void CGalleryGroup::BeginUse()
{
    if (m_useCount++ == 0) OnFirstUse();
}

void CGalleryGroup::EndUse()
{
    // Without this test the count would fall to -1, and the next BeginUse would no longer see 0
    // and would skip loading.
    if (m_useCount == 0) return;
    if (--m_useCount == 0) OnLastRelease();
}

void CGalleryGroup::OnFirstUse()
{
    // Items kept after a failed save are newer than the file; loading again would overwrite them.
    if (m_itemsHeld) return;
    Load();
    // Set whatever Load answers, so a new group without a file starts out empty but held.
    m_itemsHeld = true;
}

void CGalleryGroup::OnLastRelease()
{
    // A group that could not be saved keeps its items and stays modified for the next try.
    if (!Save()) return;
    // Save also answers true when there was nothing to write, so the items of unmodified and
    // read-only groups are let go here too.
    m_items.clear();
    m_itemsHeld = false;
}

CGalleryItem* CGalleryGroup::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[size_t(index)].get() : nullptr;
}

int CGalleryGroup::FindItem(const CGalleryItem* item) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[size_t(i)].get() == item) return i;
    return -1;
}

int CGalleryGroup::AppendItem(CGalleryItem* item)
{
    m_items.emplace_back(item);
    return GetItemCount() - 1;
}

int CGalleryGroup::InsertItem(int pos, CGalleryItem* item)
{
    // With three items, position 9 becomes 3 and -1 becomes 0; the caller gets back the position
    // really used.
    pos = std::clamp(pos, 0, GetItemCount());
    m_items.emplace(m_items.begin() + pos, item);
    return pos;
}

bool CGalleryGroup::RemoveItem(int index)
{
    if (index < 0 || index >= GetItemCount()) return false;
    m_items.erase(m_items.begin() + index);
    return true;
}

// Gaps are filled: if "Item 1" and "Item 3" exist, the result is "Item 2".
std::string CGalleryGroup::MakeItemName() const { return FirstFreeNumberedName(m_itemNameBase, m_items); }

// Works byte by byte and keeps the length: "Soft/Big.1" becomes "soft_big_1". Different names can
// share a stem, as "A?" and "A*" both give "a_"; MakeFileName then tells them apart by number.
std::string CGalleryGroup::FileStem(const std::string& name)
{
    // Characters that cannot stand in a file name (and "." so the name never climbs up).
    static constexpr std::string_view kReplaced = ".*%;:?/\\#\"";
    std::string base = name;
    for (char& c : base) {
        if (kReplaced.find(c) != std::string_view::npos || c == '\0') c = '_';
        // The cast is needed because tolower is undefined for negative char values.
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return base;
}

const std::filesystem::path& CGalleryGroup::MakeFileName()
{
    const std::string base = FileStem(m_name);
    std::filesystem::path path = m_folder / (base + "." + m_extension);
    std::error_code ec;
    // If "soft.qmo" is taken, "soft 001.qmo" is tried next. The symlink test catches a link whose
    // target is gone, for which exists() answers false. An error while asking counts as a free
    // name and ends the search.
    for (int n = 1; std::filesystem::exists(path, ec) || std::filesystem::is_symlink(path, ec); ++n)
        path = m_folder / (OCFormatString("%s %03d", base.c_str(), n).str() + "." + m_extension);
    m_path = path;
    return m_path;
}

bool CGalleryGroup::IsArchiveFormExtension(const std::string& extension)
{
    std::string lower = extension;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower == "hjz" || lower == "qzv";
}

bool CGalleryGroup::Load()
{
    if (m_path.empty()) return false;
    try {
        // Each probe looks at the content, so a file loads whatever its extension says. A file
        // that neither probe accepts leaves the present items alone.
        if (IsPropertyFormFile(m_path)) return LoadPropertyForm();
        if (IsGalleryArchiveFormFile(m_path)) return LoadFromFile(m_path);
    } catch (const std::exception&) {
        // A damaged file reads as no group (the scan skips it) and leaves no half of its items.
        m_items.clear();
    }
    return false;
}

bool CGalleryGroup::LoadPropertyForm()
{
    // Scanning reads the names of many files: those it cannot read are skipped without a word.
    if (m_headerOnly) {
        OCCompressionArchive archive;
        return archive.OpenArchive(m_path) && LoadFromArchive(archive);
    }
    return CompArchive::LoadFromFile(m_path);
}

bool CGalleryGroup::Save()
{
    // Groups of the shared folder are never written.
    if (!m_modified || !m_writable) return true;
    if (m_path.empty() && m_folder.empty()) return false; // no folder to write to
    if (m_path.empty()) {
        std::error_code ec;
        // An error here is not looked at; if the folder is still lacking, opening the file below
        // fails and is reported through the result.
        std::filesystem::create_directories(m_folder, ec);
        MakeFileName();
    }
    const bool saved = IsArchiveFormExtension(m_extension) ? SaveToFile(m_path) : CompArchive::SaveToFile(m_path);
    // The writers clear the flag before the data is out, so it is restored here for the next
    // release to try again.
    if (!saved) m_modified = true;
    return saved;
}

bool CGalleryGroup::SaveToFile(const std::filesystem::path& path)
{
    CompFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return false;
    try {
        CArchive ar(&file, CArchive::store);
        SerializeHeader(ar);
        SerializeItems(ar);
        // The archive is closed before the file, so that its buffered data still gets into the
        // compressed stream. Both closes stand inside the try because writing can fail as late as
        // here.
        ar.Close();
        file.Close();
    } catch (const std::exception&) {
        m_modified = true;
        return false;
    }
    return true;
}

bool CGalleryGroup::LoadFromFile(const std::filesystem::path& path)
{
    if (path.empty()) return false;
    CompFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary) ||
        file.DetermineType() != OCCompressionFile::kTypeCompressed)
        return false;
    // Must come before SerializeHeader, which takes the group's path from it.
    m_reading = path;
    CArchive ar(&file, CArchive::load);
    SerializeHeader(ar);
    if (!m_headerOnly) SerializeItems(ar);
    return true;
}

void CGalleryGroup::SerializeHeader(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(11) << m_name;
        return;
    }
    LONG schema = 0;
    ar >> schema >> m_name;
    // Headers of schema 10 carry one more LONG after the name. It is read and dropped so that the
    // items start at the right place.
    if (schema == 10) {
        LONG extra = 0;
        ar >> extra;
    }
    m_path = m_reading;
}

void CGalleryGroup::SerializeItems(CArchive& ar)
{
    m_modified = false;
    Persist::CArchiveMapsScope maps(ar);
    if (ar.IsStoring()) {
        // This schema number belongs to the item list and is separate from the 11 in the header.
        ar << LONG(10) << LONG(GetItemCount());
        for (int i = 0; i < GetItemCount(); ++i) {
            ar.WriteObject(m_items[size_t(i)].get());
            OnItemSaved(i);
        }
        return;
    }
    LONG schema = 0, count = 0;
    ar >> schema >> count;
    if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFile()->GetFilePath());
    // The count comes from the file, so it is checked before memory is reserved for it: 1000 items
    // need at least 6000 bytes.
    ar.EnsureAvailable(ULONGLONG(count), kMinItemBytes);
    m_items.clear();
    m_items.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Kernel::CPtr<CGalleryItem> item(static_cast<CGalleryItem*>(ar.ReadOwnedObject(RUNTIME_CLASS(CGalleryItem))));
        // An object that cannot be read ends the whole load here, whereas SetProperties skips it
        // and goes on.
        if (!item) AfxThrowArchiveException(CArchiveException::badClass, ar.GetFile()->GetFilePath());
        m_items.push_back(item);
        OnItemLoaded(i);
    }
}

bool CGalleryGroup::ReadProperties(OCClassPropertySession& session)
{
    IClassProperty* fork = session.OpenFork(kGroupFork, false);
    if (!fork) return false;
    m_path = session.GetFilePath();
    return SetProperties(*fork);
}

bool CGalleryGroup::WriteProperties(OCClassPropertySession& session)
{
    return GetProperties(*session.OpenFork(kGroupFork));
}

bool CGalleryGroup::GetProperties(IClassProperty& list)
{
    m_modified = false;
    // An empty name is normally left out; SetProperties reads a missing one back as empty.
    if (!m_name.empty() || list.WritesDefaults()) list.SetValue("Name", CVariant(m_name));
    for (int i = 0; i < GetItemCount(); ++i) {
        if (!list.AddChild("Preset")->WriteObject(*m_items[size_t(i)])) {
            // The flag was cleared above, so a failed item sets it again and the group still
            // counts as unsaved.
            m_modified = true;
            return false;
        }
        OnItemSaved(i);
    }
    return true;
}

bool CGalleryGroup::SetProperties(IClassProperty& list)
{
    m_modified = false;
    if (!ReadPropOrDefault<std::string>(list, "Name", m_name, std::string(), GetPropString)) return false;
    // Returns before the items are touched, so a scan gets the name without reading any preset.
    if (m_headerOnly) return true;
    m_items.clear();
    for (IClassProperty* preset : list.GetChildren("Preset")) {
        std::unique_ptr<CGalleryItem> item = preset->ReadObjectOf<CGalleryItem>();
        if (!item) continue; // not a gallery item: dropped, the rest loads
        // The unique_ptr gives the item up, leaving the group's reference as the owner; if both
        // kept it, it would be deleted twice.
        OnItemLoaded(AppendItem(item.release()));
    }
    return true;
}
