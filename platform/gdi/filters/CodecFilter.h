#pragma once
// The graphics library's own file filters: one CCodecFilter per format, each driving a codec
// through its functions. The identifiers are the formats' container identifiers.
#include "platform/gdi/filters/Filter.h"

#include <functional>
#include <memory>

namespace OndixGDI {

// The library's format identifiers.
inline constexpr GUID GUID_FilterPNG{0x1B7CFAF4, 0x713F, 0x473C, {0xBB, 0xCD, 0x61, 0x37, 0x42, 0x5F, 0xAE, 0xAF}};
inline constexpr GUID GUID_FilterJPEG{0x19E4A5AA, 0x5662, 0x4FC5, {0xA0, 0xC0, 0x17, 0x58, 0x02, 0x8E, 0x10, 0x57}};
inline constexpr GUID GUID_FilterGIF{0x35D43E18, 0xAE54, 0x4810, {0xAA, 0xFD, 0xE3, 0xCB, 0x5B, 0x7D, 0x91, 0xAF}};
inline constexpr GUID GUID_FilterBMP{0x0AF1D87E, 0xFCFE, 0x4188, {0xBD, 0xEB, 0xA7, 0x90, 0x64, 0x71, 0xCB, 0xE3}};
inline constexpr GUID GUID_FilterTIFF{0x163BCC30, 0xE2E9, 0x4F0B, {0x96, 0x1D, 0xA3, 0xE9, 0xFD, 0xB7, 0x88, 0xA3}};
// PSD: the library reads its merged image; the program's own filter reads and writes layers.
inline constexpr GUID GUID_FilterPSD{0x162B6503, 0x9B85, 0x4CE6, {0x92, 0x4F, 0x85, 0x62, 0x93, 0x98, 0x30, 0x23}};
// Paint Shop Pro: recognised here (size and depth); only the program's own filter reads it.
inline constexpr GUID GUID_FilterPSP{0xE0179D3A, 0x628A, 0x48ED, {0xA0, 0xEE, 0xDF, 0x7B, 0x12, 0x32, 0x22, 0xED}};

// String-table ids of the library's format descriptions.
constexpr UINT IDS_FILTER_PNG = 23001;
constexpr UINT IDS_FILTER_JPEG = 23002;
constexpr UINT IDS_FILTER_GIF = 23003;
constexpr UINT IDS_FILTER_BMP = 23004;
constexpr UINT IDS_FILTER_TIFF = 23005;
constexpr UINT IDS_FILTER_PSD = 114;
constexpr UINT IDS_FILTER_PSP = 115;
// The open dialog's entry of every format read.
constexpr UINT IDS_ALL_PICTURES = 23007;

// What a format's codec offers.
struct Codec {
    using Header = OndixIMG::ImportLib::ImageHeader;
    using ImportOptions = OndixIMG::ImportLib::ImportOptions;
    using ExportOptions = OndixIMG::ImportLib::ExportOptions;
    using NextTarget = std::function<Kernel::CBaseBitmap*(int frame)>;

    bool (*getInfo)(const BYTE*, std::size_t, Header&) = nullptr;
    bool (*load)(const BYTE*, std::size_t, Kernel::CBaseBitmap&, const ImportOptions&) = nullptr;
    bool (*save)(std::vector<BYTE>&, const Kernel::CBaseBitmap&, const ExportOptions&) = nullptr;
    // Animations only.
    bool (*loadFrames)(const BYTE*, std::size_t, const NextTarget&, const ImportOptions&) = nullptr;
    bool (*saveAnimation)(std::vector<BYTE>&, const std::vector<const Kernel::CBaseBitmap*>&, const ExportOptions&) = nullptr;
    OndixIMG::ImportLib::ExportCaps caps;
    // The output format an export asks for by default (Kernel::SupportedFormat).
    DWORD defaultFormat = 0;
    // Compression range and default of the format's export.
    int compressionLowest = 0;
    int compressionHighest = 0;
    int compressionDefault = 0;
};

class CCodecFilter : public Filter {
public:
    CCodecFilter(const Codec& codec, UINT descriptionId, const GUID& guid, const std::string& extensions, Kind kind);

    bool IsAnimation() const override { return m_codec.saveAnimation != nullptr; }
    tagExportInfo GetExportInfo() const override;
    OndixIMG::ImportLib::ExportCaps GetExportCaps() const override { return m_codec.caps; }
    bool CanRecognise() const override { return true; }
    bool GetMemoryInfo(const BYTE* data, std::size_t size, ImageInfo& info) const override;
    Kernel::CPtr<CBitmap> LoadFromMemory(const BYTE* data, std::size_t size, const tagImportInfo& info,
                                         bool* cancelled) const override;
    bool LoadFramesFromMemory(const BYTE* data, std::size_t size, const tagImportInfo& info,
                              std::vector<Kernel::CPtr<CBitmap>>& frames) const override;
    using Filter::Save;
    bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const tagExportInfo& info) const override;
    bool SaveAnimation(std::vector<BYTE>& out, const std::vector<const Kernel::CBaseBitmap*>& frames,
                       const tagExportInfo& info) const override;

private:
    Codec m_codec;
};

// The library's filters of one kind, in the order the manager registers them.
std::vector<std::unique_ptr<Filter>> CreateLibraryFilters(Filter::Kind kind);
// The codec of a library format; an empty one for another identifier.
Codec LibraryCodec(const GUID& format);
// The default export settings of a filter with that codec and identifier.
Filter::tagExportInfo CodecExportInfo(const Codec& codec, const GUID& guid);

} // namespace OndixGDI
