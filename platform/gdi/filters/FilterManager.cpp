/*
 * Holds one list of import filters and one of export filters, and finds the one to use by guid, by
 * extension or by asking which recognises the bytes. Loading a file reads it once into memory,
 * picks a filter and decodes those same bytes; saving looks up the export filter by guid and lets
 * it encode. List order matters: the first match wins, and the file dialog texts follow it. Loads
 * and saves of files clear the noted failure first, so that a reason found afterwards belongs to
 * the latest call.
 */
#include "platform/gdi/filters/FilterManager.h"

#include "platform/gdi/filters/SupportedFormat.h"

#include "platform/afx/Archive.h"
#include "platform/common/ResString.h"
#include "platform/gdi/filters/CodecStrings.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/gdi/filters/FileBytes.h"
#include "platform/gdi/filters/LibBMP.h"

#include <algorithm>

namespace OndixGDI {

FilterManager* FilterManager::m_pInstance = nullptr;
bool FilterManager::s_bAllowSupersample = true;

namespace {

void NoteFailure(UINT reasonId)
{
    OndixIMG::ImportLib::NoteFailure(OCResString(reasonId, CodecStrings::Module()).str());
}

// Description and wildcards, both closed by a bar as MFC file dialogs expect: "JPEG
// (*.jpg;*.jpeg)|*.jpg;*.jpeg|".
std::string FilterEntry(const Filter& filter)
{
    return filter.GetExtDescription() + "|" + filter.GetWildcardsOrdered() + "|";
}

// The filters in order without those whose entry equals an earlier one's (a second filter
// of the same format).
std::vector<const Filter*> DistinctFilters(const FilterManager::FilterList& filters)
{
    // Filters with different guids count as one when their description and extensions agree, and
    // the first in the list stands for them. The pointers belong to the list and do not outlive
    // its entries.
    std::vector<const Filter*> distinct;
    std::vector<std::string> entries;
    for (const auto& filter : filters)
        if (const std::string entry = FilterEntry(*filter); std::find(entries.begin(), entries.end(), entry) == entries.end()) {
            entries.push_back(entry);
            distinct.push_back(filter.get());
        }
    return distinct;
}

std::vector<std::string> FilterEntryList(const FilterManager::FilterList& filters)
{
    std::vector<std::string> entries;
    for (const Filter* filter : DistinctFilters(filters)) entries.push_back(FilterEntry(*filter));
    return entries;
}

// The wildcards of every list ("*.a;*.b"), each once, in order.
std::string AllWildcards(const std::vector<std::string>& lists)
{
    std::vector<std::string> seen;
    std::string all;
    for (const std::string& list : lists)
        for (size_t start = 0; start < list.size();) {
            // The lists "*.jpg;*.jpeg" and "*.png;*.jpg" give "*.jpg;*.jpeg;*.png". Comparison is
            // by exact text, so "*.JPG" would be added as well.
            const size_t end = std::min(list.find(';', start), list.size());
            const std::string wildcard = list.substr(start, end - start);
            if (!wildcard.empty() && std::find(seen.begin(), seen.end(), wildcard) == seen.end()) {
                seen.push_back(wildcard);
                all += (all.empty() ? "" : ";") + wildcard;
            }
            start = end + 1;
        }
    return all;
}

std::string FilterEntries(const FilterManager::FilterList& filters)
{
    std::string text;
    for (const std::string& entry : FilterEntryList(filters)) text += entry;
    return text;
}

} // namespace

FilterManager::FilterManager() : m_import(CreateLibraryFilters(Filter::kImport)), m_export(CreateLibraryFilters(Filter::kExport))
{
}

FilterManager::~FilterManager()
{
    // Another manager may be the registered one, and it must stay reachable when this one goes.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Takes out the first filter with the guid. Pointers to it handed out earlier, such as those of
// GetExportFormats, must not be used afterwards.
bool FilterManager::Remove(FilterList& list, const GUID& guid)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f->GetGuid() == guid; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void FilterManager::RemoveImportVectorFilters()
{
    std::erase_if(m_import, [](const auto& f) { return f->IsVector(); });
}

// Sorting also changes which filter RecognisingFilter asks first and the positions
// IndexFromImportFilter gives, so positions taken earlier no longer fit. Capitals come before
// small letters in this comparison; filters of equal description keep their order.
void FilterManager::OrderImportFilters()
{
    std::stable_sort(m_import.begin(), m_import.end(),
                     [](const auto& a, const auto& b) { return a->GetDescription() < b->GetDescription(); });
}

Filter* FilterManager::FilterFromGuid(const FilterList& list, const GUID& guid)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f->GetGuid() == guid; });
    return it == list.end() ? nullptr : it->get();
}

Filter* FilterManager::ExportFilterFromExtn(const std::string& extension) const
{
    const auto it = std::find_if(m_export.begin(), m_export.end(), [&](const auto& f) { return f->HasExtension(extension); });
    return it == m_export.end() ? nullptr : it->get();
}

GUID FilterManager::GetGuidFromExtn(const std::string& extension) const
{
    const Filter* filter = ExportFilterFromExtn(extension);
    return filter ? filter->GetGuid() : GUID_NULL;
}

// Stops at the first filter that accepts the bytes, which describes them in info. CanRecognise is
// tested first, so filters that do not recognise files are never asked.
const Filter* FilterManager::RecognisingFilter(const BYTE* data, std::size_t size, ImageInfo& info) const
{
    for (const auto& filter : m_import)
        if (filter->CanRecognise() && filter->GetMemoryInfo(data, size, info)) return filter.get();
    return nullptr;
}

bool FilterManager::GetInfo(const BYTE* data, std::size_t size, ImageInfo& info) const
{
    return RecognisingFilter(data, size, info) != nullptr;
}

const Filter* FilterManager::RecognisingFileFilter(const std::filesystem::path& path, std::vector<BYTE>& bytes,
                                                   ImageInfo& info) const
{
    OndixIMG::ImportLib::ClearFailure();
    if (!ReadFileBytes(path, bytes)) return nullptr;
    // Filters of the file's extension are asked first: formats built on another (camera raw
    // files are TIFF files) are then read by their own filter.
    const std::string extension = path.extension().string();
    // The extension gives precedence, not proof: GetMemoryInfo must still accept the bytes, and a
    // file with a wrong extension falls through to the pass over the whole import list.
    if (!extension.empty())
        for (const auto& filter : m_import)
            if (filter->CanRecognise() && filter->HasExtension(extension) && filter->GetMemoryInfo(bytes.data(), bytes.size(), info))
                return filter.get();
    if (const Filter* filter = RecognisingFilter(bytes.data(), bytes.size(), info)) return filter;
    // An empty file is read successfully, so it is told apart here from one that no filter knows.
    NoteFailure(bytes.empty() ? OndixIMG::ImportLib::IDS_FAILURE_EMPTY_FILE : OndixIMG::ImportLib::IDS_FAILURE_UNKNOWN_FORMAT);
    return nullptr;
}

bool FilterManager::GetInfo(const std::filesystem::path& path, ImageInfo& info) const
{
    std::vector<BYTE> bytes;
    return GetInfo(path, info, bytes);
}

// The bytes stay with the caller, who can pass them with info to LoadRecognised and save a second
// read.
bool FilterManager::GetInfo(const std::filesystem::path& path, ImageInfo& info, std::vector<BYTE>& bytes) const
{
    if (!RecognisingFileFilter(path, bytes, info)) return false;
    info.fileName = path;
    return true;
}

Kernel::CPtr<CBitmap> FilterManager::LoadThrough(const Filter& filter, const std::vector<BYTE>& bytes,
                                                 const Filter::tagImportInfo& settings, bool* cancelled)
{
    Kernel::CPtr<CBitmap> loaded = filter.LoadFromMemory(bytes.data(), bytes.size(), settings, cancelled);
    // Cancelling also gives no picture but is not damage, so it notes no reason. Without a flag
    // every missing picture counts as damage. Callers clear the flag beforehand, as a leftover
    // true would hide a real failure.
    if (!loaded && !(cancelled && *cancelled)) NoteFailure(OndixIMG::ImportLib::IDS_FAILURE_DAMAGED);
    return loaded;
}

// Picks the decoder by info.filterGuid without asking the filters again, so info must come from
// GetInfo on these same bytes. An unknown guid gives no picture.
Kernel::CPtr<CBitmap> FilterManager::LoadRecognised(const std::vector<BYTE>& bytes, const ImageInfo& info, bool* cancelled)
{
    if (cancelled) *cancelled = false;
    OndixIMG::ImportLib::ClearFailure();
    const Filter* filter = ImportFilterFromGuid(info.filterGuid);
    return filter ? LoadThrough(*filter, bytes, Filter::tagImportInfo(), cancelled) : nullptr;
}

Kernel::CPtr<CBitmap> FilterManager::Load(const std::filesystem::path& path, const GUID* preferred,
                                          const Filter::tagImportInfo* info, bool* cancelled)
{
    if (cancelled) *cancelled = false;
    const Filter::tagImportInfo defaults;
    // A reference, not a copy: filters look for subclasses of tagImportInfo by run-time type, and
    // copying would slice the caller's record down to the base.
    const Filter::tagImportInfo& settings = info ? *info : defaults;
    std::vector<BYTE> bytes;
    // A preferred format skips recognition: the bytes go to that filter whatever they look like. A
    // null guid counts as no preference.
    if (preferred && !preferred->IsNull()) {
        OndixIMG::ImportLib::ClearFailure();
        return ReadFileBytes(path, bytes) ? Load(bytes.data(), bytes.size(), *preferred, settings) : nullptr;
    }
    ImageInfo found;
    const Filter* filter = RecognisingFileFilter(path, bytes, found);
    return filter ? LoadThrough(*filter, bytes, settings, cancelled) : nullptr;
}

Kernel::CPtr<CBitmap> FilterManager::Load(const BYTE* data, std::size_t size, const GUID& format,
                                          const Filter::tagImportInfo& info)
{
    const Filter* filter = ImportFilterFromGuid(format);
    return filter && data ? filter->LoadFromMemory(data, size, info, nullptr) : nullptr;
}

bool FilterManager::LoadAnimation(const std::filesystem::path& path, std::vector<Kernel::CPtr<CBitmap>>& frames,
                                  ImageInfo& info, const Filter::tagImportInfo* importInfo)
{
    std::vector<BYTE> bytes;
    const Filter* filter = RecognisingFileFilter(path, bytes, info);
    if (!filter) return false;
    info.fileName = path;
    const Filter::tagImportInfo defaults;
    if (filter->LoadFramesFromMemory(bytes.data(), bytes.size(), importInfo ? *importInfo : defaults, frames)) return true;
    NoteFailure(OndixIMG::ImportLib::IDS_FAILURE_DAMAGED);
    return false;
}

// Goes straight to LibBMP, so it does not depend on which filters are left in the import list.
Kernel::CPtr<CBitmap> FilterManager::LoadDIB(const BYTE* data, std::size_t size)
{
    if (!data) return nullptr;
    Kernel::CPtr<CLtBitmap> bitmap(new CLtBitmap);
    if (!OndixIMG::LibBMP::Load(data, size, *bitmap, {}, true)) return nullptr;
    return Kernel::CPtr<CBitmap>(bitmap.get());
}

// For an unknown guid the record still carries that guid, with compression limits of 0.
Filter::tagExportInfo FilterManager::GetDefaultExportInfo(const GUID& guid) const
{
    const Filter* filter = ExportFilterFromGuid(guid);
    if (filter) return filter->GetExportInfo();
    Filter::tagExportInfo info;
    info.filterGuid = guid;
    return info;
}

OndixIMG::ImportLib::ExportCaps FilterManager::GetExportCaps(const GUID& guid) const
{
    const Filter* filter = ExportFilterFromGuid(guid);
    return filter ? filter->GetExportCaps() : OndixIMG::ImportLib::ExportCaps{};
}

bool FilterManager::LoadMetaData(const std::filesystem::path& path, Filter::tagExportInfo& info) const
{
    ImageInfo source;
    if (!GetInfo(path, source)) return false;
    if (source.xResolution > 0.0) {
        info.xResolution = source.xResolution;
        // Where the file gives a horizontal resolution alone, the vertical one is marked -1, so
        // that no value already in info is paired with it.
        info.yResolution = source.yResolution > 0.0 ? source.yResolution : -1.0;
    }
    // A lossy file is written again in its own format at no lower quality, with its colour
    // detail kept as fine; its quality means nothing to another format's compression (a PNG
    // would take it as its highest level).
    if (source.quality > 0 && source.filterGuid == info.filterGuid) {
        // With info at 75, a source of quality 90 raises it to 90 and one of 60 leaves 75. The
        // caller must have set info.filterGuid to the target format for the comparison above to
        // mean anything.
        info.compression = std::max(info.compression, source.quality);
        info.chromaSubsampling = source.chromaSubsampled;
    }
    return true;
}

bool FilterManager::Save(const Kernel::CBaseBitmap& bitmap, const std::filesystem::path& path, const GUID& guid,
                         const Filter::tagExportInfo& info)
{
    OndixIMG::ImportLib::ClearFailure();
    const Filter* filter = ExportFilterFromGuid(guid);
    return filter && filter->Save(path, bitmap, info);
}

bool FilterManager::Save(const Kernel::CBaseBitmap& bitmap, std::vector<BYTE>& out, const GUID& guid, int bitsPerPixel,
                         int compression, bool exact)
{
    const Filter* filter = ExportFilterFromGuid(guid);
    if (!filter) return false;
    Filter::tagExportInfo info = filter->GetExportInfo();
    info.bitsPerPixel = bitsPerPixel;
    info.exactCompression = exact;
    // Requests outside the filter's limits are pulled in, so 150 on a range of 1 to 100 saves at
    // 100; exact passes the number on untouched. The lowest limit must not exceed the highest, or
    // clamp is undefined.
    info.compression = exact ? compression : std::clamp(compression, info.compressionLowest, info.compressionHighest);
    return Save(*filter, out, bitmap, info);
}

bool FilterManager::Save(const Filter& filter, std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap,
                         const Filter::tagExportInfo& info)
{
    return filter.Save(out, bitmap, info);
}

bool FilterManager::SaveAnimation(const std::filesystem::path& path, const std::vector<const Kernel::CBaseBitmap*>& frames,
                                  const GUID& guid, const Filter::tagExportInfo& info)
{
    OndixIMG::ImportLib::ClearFailure();
    const Filter* filter = ExportFilterFromGuid(guid);
    std::vector<BYTE> bytes;
    // bytes is taken by reference, so WriteEncodedFile sees what SaveAnimation encoded whichever
    // argument is evaluated first.
    return filter && WriteEncodedFile(path, filter->SaveAnimation(bytes, frames, info), bytes);
}

bool FilterManager::AddImageProperty(IClassProperty& store, std::string_view group, const Kernel::CBaseBitmap& bitmap,
                                     const GUID& format, int bitsPerPixel, int compression)
{
    std::vector<BYTE> encoded;
    // Encoding comes first so that a failure leaves the store unchanged.
    if (!Save(bitmap, encoded, format, bitsPerPixel, compression, false)) return false;
    const Filter* filter = ExportFilterFromGuid(format);
    IClassProperty* node = store.GetChild(group);
    if (!node) node = store.AddChild(group);
    // GetImageProperty needs this guid to find the decoder; it does not read bitDepth.
    node->SetValue("Format", format);
    CP_SaveBlob(*node, "Image", encoded, filter ? filter->GetDefaultExtension() : std::string());
    node->SetValue("bitDepth", bitsPerPixel);
    return true;
}

Kernel::CPtr<CBitmap> FilterManager::GetImageProperty(const IClassProperty& store, std::string_view group,
                                                      const Filter::tagImportInfo& info)
{
    const IClassProperty* node = store.GetChild(group);
    GUID format;
    std::vector<BYTE> encoded;
    if (!node || !GetPropGuid(*node, "Format", format) || !CP_LoadBlob(*node, "Image", encoded)) return nullptr;
    return Load(encoded.data(), encoded.size(), format, info);
}

bool FilterManager::SerializeImage(CArchive& ar, Kernel::CPtr<CBitmap>& image, const GUID& format)
{
    if (ar.IsStoring()) {
        // The picture is stored at the format's own depth, alpha kept even where every pixel is
        // opaque: the readers of archives take it back in that layout.
        const Filter::tagExportInfo defaults = GetDefaultExportInfo(format);
        const int bits = Kernel::BitsPerPixel(DWORD(defaults.pixelFormat));
        std::vector<BYTE> encoded;
        // Encoding happens before anything is written, so a failure here adds nothing to the
        // archive. Having no image is valid: it is stored as a length of 0, which loads back as no
        // image and success.
        if (image && !Save(*image, encoded, format, bits > 0 ? bits : -1, defaults.compressionDefault, false))
            return false;
        // The length is stored as a DWORD; a larger size would be cut, and the reader would lose
        // its place in the archive.
        if (encoded.size() > 0xFFFFFFFFu) return false;
        ar << DWORD(encoded.size());
        ar.Write(encoded.data(), UINT(encoded.size()));
        return true;
    }
    DWORD length = 0;
    ar >> length;
    image = nullptr;
    if (length == 0) return true;
    ar.EnsureAvailable(length);
    std::vector<BYTE> encoded(length);
    ar.ReadExact(encoded.data(), length);
    // The archive holds no guid of the format, so the caller must pass the one used for storing.
    image = Load(encoded.data(), encoded.size(), format, Filter::tagImportInfo());
    return image != nullptr;
}

// Entries come in the order all pictures, extra, import filters. The texts in extra must not
// contain a bar, since it separates the fields.
std::string FilterManager::GetImportFilterString(const std::vector<std::pair<std::string, std::string>>& extra,
                                                bool allPicturesFirst) const
{
    std::string text;
    if (allPicturesFirst) {
        std::vector<std::string> lists;
        for (const auto& entry : extra) lists.push_back(entry.second);
        for (const Filter* filter : DistinctFilters(m_import)) lists.push_back(filter->GetWildcardsOrdered());
        const std::string all = AllWildcards(lists);
        text += OCResString(IDS_ALL_PICTURES, CodecStrings::Module()).str() + " (" + all + ")|" + all + "|";
    }
    for (const auto& [description, wildcards] : extra) text += description + "|" + wildcards + "|";
    return text + FilterEntries(m_import);
}

std::string FilterManager::GetExportFilterString() const { return FilterEntries(m_export); }

std::vector<const Filter*> FilterManager::GetExportFormats() const { return DistinctFilters(m_export); }

int FilterManager::IndexFromImportFilter(const GUID& guid) const
{
    const Filter* filter = ImportFilterFromGuid(guid);
    if (!filter) return -1;
    const std::vector<std::string> entries = FilterEntryList(m_import);
    // Counted among the import filters alone: after an all-pictures entry and two extra ones,
    // position 0 is the dialog's fourth entry. The search is by text, so a filter dropped as a
    // duplicate gets the position of the one listed for it.
    return int(std::find(entries.begin(), entries.end(), FilterEntry(*filter)) - entries.begin());
}

} // namespace OndixGDI
