#pragma once
// OndixGDI::Filter: one image file format as the filter manager offers it for import, export
// or both: its identifier, description and extensions, the per-call settings records, and the
// virtual loaders and savers that a format fills in.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/filters/ImageInfo.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"

#include <filesystem>
#include <string>
#include <vector>

namespace OndixGDI {

class Filter {
public:
    enum Kind { kImport = 1, kExport = 2 };

    // Settings of one import. Filters look for the subclasses they understand by run-time type.
    struct tagImportInfo : OndixIMG::ImportLib::ImportOptions {};

    // Settings of one export: the filter and output size, the codec's encoding choices, the
    // compression range of the filter, and what animations and web exports hand over.
    struct tagExportInfo : OndixIMG::ImportLib::ExportOptions {
        GUID filterGuid;
        // Lowest compression the manager's save accepts, the lowest restored from stored
        // settings, and the highest.
        int compressionLowest = 0;
        int compressionRestoreLowest = 0;
        int compressionHighest = 0;
        int compressionDefault = 0;
        bool exactCompression = false;
        bool mapPixels = false;
        int transparencyDither = 0;
        int pixelFormat = 0; // Kernel::SupportedFormat bits of the output
        int resampleOption = 2;
        int previewFrame = 0;
        std::vector<int> rowCuts;
        std::vector<int> columnCuts;

        CSize GetSize() const { return m_size; }
        void SetSize(CSize size) { m_size = size; }
        void SetToNoCompression() { compression = compressionLowest; }
        void SetToDefaultCompression() { compression = compressionDefault; }

    private:
        CSize m_size;
    };

    Filter() = default;
    virtual ~Filter() = default;
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    // Names the filter: its description, identifier, comma-separated extensions (the first is
    // the default one) and whether it imports or exports.
    void Init(const std::string& description, const GUID& guid, const std::string& extensions, Kind kind);

    const GUID& GetGuid() const { return m_guid; }
    const std::string& GetDescription() const { return m_description; }
    Kind GetKind() const { return m_kind; }
    const std::vector<std::string>& GetExtensions() const { return m_extensions; }
    std::string GetDefaultExtension() const { return m_extensions.empty() ? std::string() : m_extensions.front(); }
    // Whether the extension (with or without its dot, any case) is one of the filter's.
    bool HasExtension(const std::string& extension) const;
    // The description with the wildcards: "JPEG (*.jpg;*.jpeg)".
    std::string GetExtDescription() const;
    // The wildcards joined by ";", the given extension first when it is one of the filter's.
    std::string GetWildcardsOrdered(const std::string& firstExtension = {}) const;

    // Formats that hold several frames with delays.
    virtual bool IsAnimation() const { return false; }
    // Formats the manager never offers as vector imports.
    virtual bool IsVector() const { return false; }

    // The defaults of an export through this filter, and what it can write.
    virtual tagExportInfo GetExportInfo() const;
    virtual OndixIMG::ImportLib::ExportCaps GetExportCaps() const { return {}; }

    // Whether the bytes are of this format, with their description. False for filters that
    // do not recognise files themselves.
    virtual bool GetMemoryInfo(const BYTE* data, std::size_t size, ImageInfo& info) const;
    virtual bool GetFileInfo(const std::filesystem::path& path, ImageInfo& info) const;
    // Whether the manager may offer any file to this filter to recognise.
    virtual bool CanRecognise() const { return false; }

    // Decodes the first picture; none on failure. The cancel flag, when given, is cleared.
    virtual Kernel::CPtr<CBitmap> LoadFromMemory(const BYTE* data, std::size_t size, const tagImportInfo& info,
                                                 bool* cancelled) const;
    virtual Kernel::CPtr<CBitmap> LoadFromFile(const std::filesystem::path& path, const tagImportInfo& info,
                                               bool* cancelled) const;
    // Decodes every frame; a picture of one frame gives one.
    virtual bool LoadFramesFromMemory(const BYTE* data, std::size_t size, const tagImportInfo& info,
                                      std::vector<Kernel::CPtr<CBitmap>>& frames) const;

    // Encodes the bitmap; out is left alone on failure.
    virtual bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const tagExportInfo& info) const;
    // Writes the file through a replacement of the target, so a failure keeps the old file.
    virtual bool Save(const std::filesystem::path& path, const Kernel::CBaseBitmap& bitmap, const tagExportInfo& info) const;
    virtual bool SaveAnimation(std::vector<BYTE>& out, const std::vector<const Kernel::CBaseBitmap*>& frames,
                               const tagExportInfo& info) const;

private:
    std::string m_description;
    GUID m_guid;
    std::vector<std::string> m_extensions;
    Kind m_kind = kImport;
};

} // namespace OndixGDI
