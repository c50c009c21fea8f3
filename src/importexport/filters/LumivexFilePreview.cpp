// Thumbnails of picture files and of documents for lists of files.
#include "src/importexport/filters/LumivexFilterManager.h"

#include "platform/common/OCCompressionArchive.h"
#include "platform/gdi/filters/FileBytes.h"
#include "platform/gdi/filters/QuietImport.h"
#include "platform/raster/Resampler.h"
#include "src/corvane/engine/FilterRAW.h"

#include <algorithm>

namespace {

// The previews a document archive may carry, the still one first.
constexpr const char* kArchivePreviews[] = {"preview.jpg", "preview.gif"};
// No preview entry is larger than a thumbnail needs.
constexpr unsigned long long kMaxArchivePreviewBytes = 16ull << 20;

// The preview a camera raw file embeds, fitted into maximum; none for other files.
Kernel::CPtr<OndixGDI::CBitmap> EmbeddedRawPreview(const OndixGDI::FilterManager& manager,
                                                   const std::filesystem::path& path, CSize maximum)
{
    const auto* raw = dynamic_cast<const OndixCorvane::FilterRAW*>(manager.ImportFilterFromGuid(OndixCorvane::kRawImportFilter));
    std::vector<BYTE> bytes;
    if (!raw || !raw->HasExtension(path.extension().string()) || !OndixGDI::ReadFileBytes(path, bytes)) return nullptr;
    return raw->GetPreview(bytes.data(), bytes.size(), maximum);
}

} // namespace

Kernel::CPtr<OndixGDI::CLtBitmap> CLumivexFilterManager::CreateFilePreview(const std::filesystem::path& path,
                                                                           CSize maximum)
{
    if (maximum.cx < 1 || maximum.cy < 1) return nullptr;
    Kernel::CPtr<OndixGDI::CBitmap> picture;
    OCCompressionArchive archive;
    if (OCCompressionArchive::IsArchiveFile(path) && archive.OpenArchive(path)) {
        for (const char* entry : kArchivePreviews) {
            std::vector<BYTE> bytes;
            if (!archive.Extract(entry, bytes, kMaxArchivePreviewBytes)) continue;
            OndixGDI::ImageInfo info;
            if (GetInfo(bytes.data(), bytes.size(), info))
                picture = Load(bytes.data(), bytes.size(), info.filterGuid, OndixGDI::Filter::tagImportInfo());
            break;
        }
        archive.CloseArchive(true);
    } else if (!(picture = EmbeddedRawPreview(*this, path, maximum))) {
        // A preview shows no window, so a raw file without a preview of its own is developed directly.
        const OndixGDI::tagQuietImportInfo quiet;
        picture = Load(path, nullptr, &quiet, nullptr);
    }
    if (!picture || !picture->HasPixels()) return nullptr;

    Kernel::CPtr<OndixGDI::CLtBitmap> preview(new OndixGDI::CLtBitmap);
    if (!preview->CreateFromBaseBitmap(*picture)) return nullptr;
    const double scale = std::min({1.0, double(maximum.cx) / picture->Width(), double(maximum.cy) / picture->Height()});
    if (scale < 1.0) {
        const int width = std::max(1, int(picture->Width() * scale + 0.5));
        const int height = std::max(1, int(picture->Height() * scale + 0.5));
        if (!preview->Resize(width, height, ResampleMode::Bilinear)) return nullptr;
    }
    return preview;
}
