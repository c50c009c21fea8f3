#pragma once
// OndixGDI::FilterManager: the import and export lists of image file filters. It recognises
// files, loads and saves bitmaps through the filters, stores encoded images in property trees
// and archives, and builds the file dialogs' filter strings. The process's manager is
// m_pInstance; a program installs its own subclass there.
#include "platform/gdi/filters/Filter.h"
#include "platform/kernel/PropertyList.h"

#include <memory>
#include <string_view>
#include <vector>

class CArchive;
namespace OndixCorvane {
class Session;
}

namespace OndixGDI {

class FilterManager {
public:
    using FilterList = std::vector<std::unique_ptr<Filter>>;

    static FilterManager* m_pInstance;
    // Whether filters may decode above the stored size; off in the program.
    static bool s_bAllowSupersample;

    // Both lists start with the library's filters.
    FilterManager();
    virtual ~FilterManager();
    FilterManager(const FilterManager&) = delete;
    FilterManager& operator=(const FilterManager&) = delete;

    // The lists own their filters.
    void AddImportFilter(std::unique_ptr<Filter> filter) { m_import.push_back(std::move(filter)); }
    void AddExportFilter(std::unique_ptr<Filter> filter) { m_export.push_back(std::move(filter)); }
    bool RemoveImportFilter(const GUID& guid) { return Remove(m_import, guid); }
    bool RemoveExportFilter(const GUID& guid) { return Remove(m_export, guid); }
    void RemoveImportVectorFilters();
    // Sorts the import list by description (the order of the open dialog).
    void OrderImportFilters();
    const FilterList& GetImportFilters() const { return m_import; }
    const FilterList& GetExportFilters() const { return m_export; }

    static Filter* FilterFromGuid(const FilterList& list, const GUID& guid);
    Filter* ImportFilterFromGuid(const GUID& guid) const { return FilterFromGuid(m_import, guid); }
    Filter* ExportFilterFromGuid(const GUID& guid) const { return FilterFromGuid(m_export, guid); }
    Filter* ExportFilterFromExtn(const std::string& extension) const;
    // The export filter's identifier for an extension; GUID_NULL when there is none.
    GUID GetGuidFromExtn(const std::string& extension) const;

    // Which import filter recognises the file or bytes, and what they hold. The overload with
    // bytes keeps the file's bytes for LoadRecognised, so that a file opened is read once.
    bool GetInfo(const std::filesystem::path& path, ImageInfo& info) const;
    bool GetInfo(const std::filesystem::path& path, ImageInfo& info, std::vector<BYTE>& bytes) const;
    bool GetInfo(const BYTE* data, std::size_t size, ImageInfo& info) const;

    // Loads the first picture of a file with the preferred filter, or with the filter that
    // recognises it when none is given; none when no filter can.
    virtual Kernel::CPtr<CBitmap> Load(const std::filesystem::path& path, const GUID* preferred,
                                       const Filter::tagImportInfo* info, bool* cancelled);
    // Loads the first picture of a file's bytes that GetInfo recognised, with the filter it
    // found, as Load of the file with no preferred filter does.
    Kernel::CPtr<CBitmap> LoadRecognised(const std::vector<BYTE>& bytes, const ImageInfo& info, bool* cancelled);
    // Decodes bytes with the import filter of the format.
    virtual Kernel::CPtr<CBitmap> Load(const BYTE* data, std::size_t size, const GUID& format,
                                       const Filter::tagImportInfo& info);
    // Loads every frame of a file; info describes the file (frame count, canvas, delays, loop).
    virtual bool LoadAnimation(const std::filesystem::path& path, std::vector<Kernel::CPtr<CBitmap>>& frames,
                               ImageInfo& info, const Filter::tagImportInfo* importInfo);
    // Decodes a packed DIB (a BMP without its file header).
    virtual Kernel::CPtr<CBitmap> LoadDIB(const BYTE* data, std::size_t size);

    // The export filter's default settings (a default record for an unknown identifier).
    Filter::tagExportInfo GetDefaultExportInfo(const GUID& guid) const;
    OndixIMG::ImportLib::ExportCaps GetExportCaps(const GUID& guid) const;
    // Copies what the source file says of itself into the export settings: its resolution and,
    // for a lossy file written in its own format, its chroma sampling, and its quality when
    // that is above the settings'.
    bool LoadMetaData(const std::filesystem::path& path, Filter::tagExportInfo& info) const;

    // Writes the file with the export filter of the identifier.
    virtual bool Save(const Kernel::CBaseBitmap& bitmap, const std::filesystem::path& path, const GUID& guid,
                      const Filter::tagExportInfo& info);
    // Encodes with the filter's defaults, the bits per pixel (-1: the bitmap's; 32 keeps alpha)
    // and the compression, clamped to the filter's range unless exact.
    virtual bool Save(const Kernel::CBaseBitmap& bitmap, std::vector<BYTE>& out, const GUID& guid, int bitsPerPixel,
                      int compression, bool exact);
    bool Save(const Filter& filter, std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap,
              const Filter::tagExportInfo& info);
    virtual bool SaveAnimation(const std::filesystem::path& path, const std::vector<const Kernel::CBaseBitmap*>& frames,
                               const GUID& guid, const Filter::tagExportInfo& info);

    // Stores the bitmap, encoded in the format, in the child group of the store: "Format"
    // (GUID), the blob "Image" and "bitDepth".
    bool AddImageProperty(IClassProperty& store, std::string_view group, const Kernel::CBaseBitmap& bitmap,
                          const GUID& format, int bitsPerPixel, int compression);
    // Decodes the image of the group with its stored format; none when absent or damaged.
    Kernel::CPtr<CBitmap> GetImageProperty(const IClassProperty& store, std::string_view group,
                                           const Filter::tagImportInfo& info);
    // Writes a length and the image encoded in the format, or reads them back (a length of 0
    // stands for no image). Reading throws the archive's exceptions for short data.
    bool SerializeImage(CArchive& ar, Kernel::CPtr<CBitmap>& image, const GUID& format);

    // A file dialog's filter string: the extra entries (description, wildcards) and then every
    // import filter, each as "description|wildcards|"; two filters of one format (the same
    // entry) are listed once. With allPicturesFirst an entry "All Pictures" with the wildcards
    // of all the others comes first.
    std::string GetImportFilterString(const std::vector<std::pair<std::string, std::string>>& extra = {},
                                      bool allPicturesFirst = false) const;
    std::string GetExportFilterString() const;
    // One export filter for each entry of the export filter string, in its order (the first
    // of the filters that share an entry).
    std::vector<const Filter*> GetExportFormats() const;
    // Position of the filter's entry among the import filters' entries; -1 when the filter is
    // not in the import list.
    int IndexFromImportFilter(const GUID& guid) const;

    // Called by a camera raw import filter right before it runs its development session, after
    // it has filled the session's settings, and right after the session, whatever its outcome
    // (loaded: whether a bitmap came of it). The library does nothing; a program shapes the
    // session and switches its own state around it.
    virtual void BeginCorvaneSession(OndixCorvane::Session& session, const GUID& filter)
    {
        (void)session;
        (void)filter;
    }
    virtual void EndCorvaneSession(OndixCorvane::Session& session, const GUID& filter, bool loaded)
    {
        (void)session;
        (void)filter;
        (void)loaded;
    }

private:
    static bool Remove(FilterList& list, const GUID& guid);
    const Filter* RecognisingFilter(const BYTE* data, std::size_t size, ImageInfo& info) const;
    // Reads the file and finds the filter that recognises it; none (with the reason noted,
    // ImportLib::GetFailure) when the file cannot be read or no filter knows it.
    const Filter* RecognisingFileFilter(const std::filesystem::path& path, std::vector<BYTE>& bytes, ImageInfo& info) const;
    // A file's bytes through the filter that recognised them; a failure not cancelled is noted
    // as damaged data.
    static Kernel::CPtr<CBitmap> LoadThrough(const Filter& filter, const std::vector<BYTE>& bytes,
                                             const Filter::tagImportInfo& settings, bool* cancelled);

    FilterList m_import;
    FilterList m_export;
};

} // namespace OndixGDI
