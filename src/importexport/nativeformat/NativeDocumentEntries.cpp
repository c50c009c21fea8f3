// The archive entries beside the forks: the flattened composite and the preview.
#include "src/importexport/nativeformat/NativeDocument.h"

#include "platform/common/OCCompressionArchive.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/importexport/docexport/DocumentExport.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/document/flattener/DocumentFlattener.h"

namespace {
// Passed to SetError along with the result, so that an error names the entry it came from.
constexpr const char* kPreviewContext = "SavePreviewToArchive";
constexpr const char* kFlattenedContext = "SaveFlattenedToArchive";
// Animation previews fit this box.
constexpr CSize kAnimationPreviewSize(100, 100);
constexpr int kJpegPreviewQuality = 40;
constexpr int kPngCompression = 1;

// Records a failure only when the archive has no error yet, so the first cause is kept and later
// ones do not replace it.
void SetIfError(OCCompressionArchive& archive, HRESULT result, const char* context)
{
    if (FAILED(result) && !archive.HasError()) archive.SetError(result, context);
}

// The animation as a GIF of frame thumbnails; its failure is not the save's.
void SavePreviewGif(CTavrinDoc& document, OCCompressionArchive& archive)
{
    std::vector<Kernel::CPtr<OndixGDI::CLtBitmap>> thumbnails;
    RenderDocumentThumbnail(document, thumbnails, &kAnimationPreviewSize, false);
    CLumivexFilterManager* manager = CLumivexFilterManager::GetInstance();
    const OndixGDI::Filter* gif = manager->ExportFilterFromGuid(OndixGDI::GUID_FilterGIF);
    if (thumbnails.empty() || !gif) return;
    OndixGDI::Filter::tagExportInfo info = gif->GetExportInfo();
    // These are bare pointers into thumbnails, which has to stay alive and unchanged until
    // SaveAnimation returns.
    std::vector<const Kernel::CBaseBitmap*> frames;
    for (int i = 0; i < int(thumbnails.size()); ++i) {
        frames.push_back(thumbnails[size_t(i)].get());
        const CFrame* frame = document.GetFrame(i);
        // A delay is added for each thumbnail, 0.0 when the document has no such frame, so that
        // frames and delays stay matched by index.
        info.frameDelays.push_back(frame ? FrameDelayInSeconds(*frame) : 0.0);
    }
    info.loopCount = ExportLoopCount(document);
    std::vector<BYTE> encoded;
    if (gif->SaveAnimation(encoded, frames, info)) archive.AddStoredFile(CNativeDocument::kAnimationPreviewEntry, encoded);
}
} // namespace

void CNativeDocument::SavePreviewToArchive(OCCompressionArchive& archive, LockedBitmap* flattened) const
{
    // An animated document gets no still preview, even when it has no frames or the GIF cannot be
    // made.
    if (m_document.IsAnimated()) {
        if (m_document.GetFrameCount() > 0) SavePreviewGif(m_document, archive);
        return;
    }
    // Reducing the composite that WriteProperties already drew saves flattening the document a
    // second time.
    Kernel::CPtr<OndixGDI::CLtBitmap> thumbnail = flattened ? CDocumentFlattener::ThumbnailOfFlattened(*flattened)
                                                            : CDocumentFlattener(&m_document).CreateThumbnail();
    std::vector<BYTE> encoded;
    if (!thumbnail || !CLumivexFilterManager::GetInstance()->Save(*thumbnail, encoded, OndixGDI::GUID_FilterJPEG, -1,
                                                                  kJpegPreviewQuality, false)) {
        // A missing thumbnail and a failed encoding are reported alike. WriteProperties looks at
        // the archive's error next and then skips the flattened entry.
        SetIfError(archive, E_OUTOFMEMORY, kPreviewContext);
        return;
    }
    if (!archive.AddStoredFile(kStillPreviewEntry, encoded)) SetIfError(archive, E_FAIL, kPreviewContext);
}

void CNativeDocument::SaveFlattenedToArchive(OCCompressionArchive& archive, const LockedBitmap* flattened) const
{
    // Not writing a composite is a setting of the document and no error. Past this line a null
    // picture means that flattening failed, and that is recorded.
    if (!m_document.GetWriteFlattened()) return;
    CLumivexFilterManager* manager = CLumivexFilterManager::GetInstance();
    std::vector<BYTE> encoded;
    if (!flattened || !manager->Save(*flattened, encoded, manager->GetGuidFromExtn("png"), 32, kPngCompression, true) ||
        !archive.AddStoredFile(kFlattenedEntry, encoded))
        SetIfError(archive, E_FAIL, kFlattenedContext);
}

Kernel::CPtr<OndixGDI::CBitmap> CNativeDocument::ReadFlattenedImage() const
{
    std::vector<BYTE> encoded;
    // The archive is set only while ReadProperties runs, so a call at any other time gives null.
    // An archive already in error is left alone, which also keeps the ClearError below from wiping
    // out an earlier failure.
    if (!m_archive || m_archive->HasError() || !m_archive->HasFile(kFlattenedEntry)) return nullptr;
    if (!m_archive->Extract(kFlattenedEntry, encoded)) {
        m_archive->ClearError(); // the picture is optional: its failure is not the read's
        return nullptr;
    }
    return CLumivexFilterManager::GetInstance()->Load(encoded.data(), encoded.size(), OndixGDI::GUID_FilterPNG,
                                                      OndixGDI::Filter::tagImportInfo());
}
