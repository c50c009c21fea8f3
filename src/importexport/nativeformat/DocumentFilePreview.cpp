/*
 * Collects a picture, size and depth from either kind of document file while decoding as little as
 * possible. In an archive the animation entry is tried before the still one, and since
 * PreviewEntryPicture answers null for every failure, a damaged GIF falls through to the JPEG. The
 * compound-file path leaves the parsing to COldNativeDocument and takes picture and header
 * separately, so one can be there without the other.
 */
#include "src/importexport/nativeformat/DocumentFilePreview.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/XMLForks.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/importexport/nativeformat/NativeDocument.h"
#include "src/importexport/nativeformat/NativeDocumentKeys.h"
#include "src/importexport/nativeformat/OldNativeDocument.h"

#include <span>
#include <string>
#include <vector>

namespace {

// A preview picture is small; a larger entry is no preview.
constexpr unsigned long long kMaxPreviewEntryBytes = 16ull << 20;
// Contents schemas below this one hold the older layouts.
constexpr int kCurrentLayoutsSince = 21;
// Every preview the program writes has alpha.
constexpr int kPreviewBitsPerPixel = 32;

// The first picture of an entry of the archive, and what the entry says of itself.
Kernel::CPtr<OndixGDI::CBitmap> PreviewEntryPicture(OCCompressionArchive& archive, const char* entry,
                                                    OndixGDI::ImageInfo& info)
{
    std::vector<BYTE> bytes;
    if (!archive.Extract(entry, bytes, kMaxPreviewEntryBytes)) return nullptr;
    CLumivexFilterManager* filters = CLumivexFilterManager::GetInstance();
    // GetInfo must succeed first, because Load picks its decoder by the filterGuid it fills in.
    // The info can be filled even when the result is null, so callers should use it only together
    // with a picture.
    if (!filters->GetInfo(bytes.data(), bytes.size(), info)) return nullptr;
    Kernel::CPtr<OndixGDI::CBitmap> picture =
        filters->Load(bytes.data(), bytes.size(), info.filterGuid, OndixGDI::Filter::tagImportInfo());
    return picture && picture->HasPixels() ? picture : nullptr;
}

// "DocSize" of the archive's "document" fork; 0 x 0 when it does not say.
CSize PreviewDocumentSize(OCCompressionArchive& archive)
{
    std::vector<BYTE> xml;
    // Gives "forks/document.xml". A failure from here on costs only the size; the caller keeps its
    // picture.
    const std::string entry = std::string("forks/") + CNativeDocument::kDocumentFork + ".xml";
    if (!archive.Extract(entry, xml, kMaxForkBytes)) return CSize();
    const Kernel::CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    CSize size;
    // The span points into xml, which is declared before the session and so outlives it.
    if (!session->AddForkFromXml(std::span(reinterpret_cast<char*>(xml.data()), xml.size()))) return CSize();
    const IClassProperty* fork = session->OpenFork(CNativeDocument::kDocumentFork, false);
    if (!fork || !GetPropSize(*fork, NativeDocumentKeys::kDocSize, size)) return CSize();
    return size;
}

} // namespace

std::optional<DocumentFilePreview> ReadArchiveFilePreview(const std::filesystem::path& path)
{
    OCCompressionArchive archive;
    if (!OCCompressionArchive::IsArchiveFile(path) || !archive.OpenArchive(path)) return std::nullopt;
    DocumentFilePreview preview;
    OndixGDI::ImageInfo info;
    if ((preview.picture = PreviewEntryPicture(archive, CNativeDocument::kAnimationPreviewEntry, info))) {
        // A GIF describes itself, so its own size and depth are shown and the document fork is not
        // parsed.
        preview.size = CSize(info.width, info.height);
        preview.bitsPerPixel = info.bitsPerPixel;
    } else if ((preview.picture = PreviewEntryPicture(archive, CNativeDocument::kStillPreviewEntry, info))) {
        // The JPEG is a reduced picture, so its dimensions are not the document's. The size needs
        // another entry, which is why the archive is closed only after this.
        preview.size = PreviewDocumentSize(archive);
        preview.bitsPerPixel = kPreviewBitsPerPixel;
    }
    archive.CloseArchive(true);
    if (!preview.picture) return std::nullopt;
    return preview;
}

DocumentFilePreview ReadCompoundFilePreview(const OCFFStorage& storage)
{
    DocumentFilePreview preview;
    // A file without a readable schema is treated as current: 20 selects the older layouts, while
    // 21 or no value does not.
    const std::optional<int> schema = COldNativeDocument::ReadStreamSchema(storage);
    preview.picture = COldNativeDocument::ReadFlat(storage, schema && *schema < kCurrentLayoutsSince);
    // Without a header the size and depth keep their defaults, and the preview is still returned.
    if (const std::unique_ptr<CTavrinDocHeader> header = COldNativeDocument::ReadDocumentHeader(storage)) {
        preview.size = header->size;
        preview.bitsPerPixel = kPreviewBitsPerPixel;
    }
    return preview;
}
