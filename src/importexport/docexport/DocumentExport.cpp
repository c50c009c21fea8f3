/*
 * Turns a document into files by one of three routes, chosen by the filter: the PSD writer, a list
 * of rendered frames for an animation filter, or one flattened picture. The flattened picture
 * becomes a library bitmap at the export size, goes to the filter manager to be saved and is then
 * cut into slices and given its web page. Bytes that were encoded beforehand join that last step.
 * Work stops at the first failure, and nothing here removes files already written.
 */
#include "src/importexport/docexport/DocumentExport.h"
#include "src/importexport/docexport/SliceExport.h"
#include "src/importexport/docexport/WebExport.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/layer/Layer.h"
#include "platform/raster/Resampler.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "platform/common/ResString.h"
#include "platform/gdi/filters/FileBytes.h"
#include "platform/gdi/filters/ImportLib.h"
#include "src/importexport/filters/ExportOptions.h"
#include "src/importexport/filters/ImportExportIds.h"
#include "src/importexport/filters/ImportExportStrings.h"
#include "src/importexport/psd/PSDFilter.h"
#include "src/document/flattener/DocumentFlattener.h"

namespace {
// A library bitmap of the pixels at the size, resampled when the size differs.
Kernel::CPtr<OndixGDI::CLtBitmap> LibraryBitmapAt(const LockedBitmap& pixels, CSize size, int resampleMode)
{
    Kernel::CPtr<OndixGDI::CLtBitmap> bitmap(new OndixGDI::CLtBitmap);
    if (!bitmap->CreateFromBaseBitmap(pixels)) return nullptr;
    // With equal sizes Resize is skipped and the resample mode plays no part.
    if (bitmap->GetSize() != size && !bitmap->Resize(size.cx, size.cy, resampleMode)) return nullptr;
    return bitmap;
}
} // namespace

double FrameDelayInSeconds(const CFrame& frame)
{
    // Dividing by 1000.0 keeps the fraction: 50 becomes 0.05.
    return frame.GetDelay() / 1000.0;
}

int ExportLoopCount(const CTavrinDoc& document)
{
    // The whole || expression is the condition. A negative count is taken as endless, and a stored
    // count of 0 comes out as 0, which the filters also read as for ever.
    return document.IsLoopForever() || document.GetLoopCount() < 0 ? 0 : document.GetLoopCount();
}

bool ExportDocument(CLumivexFilterManager& manager, const std::filesystem::path& path,
                    const OndixGDI::Filter::tagExportInfo& info, CTavrinDoc& document)
{
    // PSD is tested first because it is written without a filter from the manager. Neither this
    // route nor the animation one below reaches the slices and the web page.
    if (info.filterGuid == kPsdFilter) return ExportPsd(path, info, document);
    const OndixGDI::Filter* filter = manager.ExportFilterFromGuid(info.filterGuid);
    if (!filter) return false;
    if (filter->IsAnimation()) return ExportAnimation(manager, path, info, document);
    Kernel::CPtr<LockedBitmap> flattened = CDocumentFlattener(&document).FlattenOnWhite(true, false);
    if (!flattened) return false;
    Kernel::CPtr<OndixGDI::CLtBitmap> bitmap = LibraryBitmapAt(*flattened, info.GetSize(), info.resampleOption);
    if (!bitmap || !manager.Save(*bitmap, path, info.filterGuid, info)) return false;
    // The slices are cut from the resized bitmap, since the cuts in the settings are positions at
    // the export size.
    return ExportSlicesAndPage(manager, *bitmap, path, info, document);
}

bool ExportEncodedDocument(CLumivexFilterManager& manager, const std::filesystem::path& path,
                           const std::vector<BYTE>& encoded, const OndixGDI::Filter::tagExportInfo& info,
                           CTavrinDoc& document)
{
    // Empty data is refused before the target file is touched.
    if (encoded.empty() || !OndixGDI::WriteFileBytes(path, encoded)) return false;
    // Without slices or a page the document need not be flattened. Testing the row cuts is enough,
    // because GetExportSliceCuts fills both lists or neither.
    if (info.filterGuid == kPsdFilter || (info.rowCuts.empty() && !HasExportWebPage(info.GetSize(), document))) return true;
    Kernel::CPtr<LockedBitmap> flattened = CDocumentFlattener(&document).FlattenOnWhite(true, false);
    Kernel::CPtr<OndixGDI::CLtBitmap> bitmap =
        flattened ? LibraryBitmapAt(*flattened, info.GetSize(), info.resampleOption) : nullptr;
    // A failure here returns false although the picture itself is already on disk.
    return bitmap && ExportSlicesAndPage(manager, *bitmap, path, info, document);
}

bool ExportSlicesAndPage(CLumivexFilterManager& manager, const OndixGDI::CLtBitmap& picture,
                         const std::filesystem::path& path, const OndixGDI::Filter::tagExportInfo& info,
                         const CTavrinDoc& document)
{
    // Without cuts the list is empty and ExportSliceFiles succeeds at once, so a document with
    // hotspots alone still gets its page.
    const std::vector<ExportSlice> slices = GetExportSlices(info.rowCuts, info.columnCuts, info.GetSize(), path);
    if (!ExportSliceFiles(manager, picture, slices, info)) return false;
    return !HasExportWebPage(info.GetSize(), document) || WriteExportWebPage(path, slices, info.GetSize(), document);
}

bool ExportPsd(const std::filesystem::path& path, const OndixGDI::Filter::tagExportInfo& info, CTavrinDoc& document)
{
    // The document's own size counts here: the export size and resample option of the settings are
    // not applied to a PSD.
    const CSize size = document.GetSize();
    if (size.cx > CPSDFilter::kMaxSide || size.cy > CPSDFilter::kMaxSide) {
        OndixIMG::ImportLib::NoteFailure(OCResString(IDS_PSD_SIDE_LIMIT, ImportExportStrings::Module()).str());
        return false;
    }
    // Settings that are not ExportOptions give null, and the layers are then included.
    const auto* options = dynamic_cast<const ExportOptions*>(&info);
    Kernel::CPtr<Kernel::RefRawData<>> bytes;
    if (!CPSDFilter().WriteFile(bytes, document, !options || options->includeLayers)) return false;
    // The file is encoded in memory first, so an encoding failure leaves the target untouched.
    return OndixGDI::WriteFileBytes(path, std::vector<BYTE>(bytes->GetData(), bytes->GetData() + bytes->GetSize()));
}

bool ExportAnimation(CLumivexFilterManager& manager, const std::filesystem::path& path,
                     const OndixGDI::Filter::tagExportInfo& info, CTavrinDoc& document)
{
    // A copy, because the delays and loop count come from the document and the caller's settings
    // are const. Old delays are cleared since GetExportFrames only appends.
    OndixGDI::Filter::tagExportInfo copy = info;
    copy.frameDelays.clear();
    copy.loopCount = ExportLoopCount(document);
    std::vector<Kernel::CPtr<OndixGDI::CLtBitmap>> bitmaps;
    // The copy is passed both as settings and, through its delays, as output. This works because
    // GetExportFrames reads only the transparency and size from it.
    if (!GetExportFrames(bitmaps, copy.frameDelays, copy, document)) return false;
    // Plain pointers for the filter; the bitmaps list owns the frames and has to outlive the save.
    std::vector<const Kernel::CBaseBitmap*> frames;
    for (const auto& bitmap : bitmaps) frames.push_back(bitmap.get());
    return manager.SaveAnimation(path, frames, info.filterGuid, copy);
}

bool GetExportFrames(std::vector<Kernel::CPtr<OndixGDI::CLtBitmap>>& bitmaps, std::vector<double>& delays,
                     const OndixGDI::Filter::tagExportInfo& info, CTavrinDoc& document)
{
    const CDocumentFlattener flattener(&document);
    // The document itself keeps the place of this walk, so nothing inside the loop may start
    // another one.
    for (CFrame* frame = document.GetFirstFrame(); frame; frame = document.GetNextFrame()) {
        std::unique_ptr<CLayer> rendered = flattener.RenderFrameOnWhite(frame, info.transparent);
        if (!rendered) return false;
        Kernel::CPtr<OndixGDI::CLtBitmap> bitmap =
            LibraryBitmapAt(*rendered->GetBitmap(), info.GetSize(), ResampleMode::Bilinear);
        if (!bitmap) return false;
        // Both lists grow together, which keeps each delay at the index of its frame.
        bitmaps.push_back(bitmap);
        delays.push_back(FrameDelayInSeconds(*frame));
    }
    return true;
}
