// Opening files: native archives, pictures and animations through the filters, and any
// other picture the filters can load as one bitmap.
#include "src/lifecycle/DocumentFile.h"

#include "platform/common/OCFFStorage.h"
#include "src/importexport/nativeformat/OldNativeDocument.h"

#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCFormatString.h"
#include "platform/common/OCMessage.h"
#include "platform/common/ResString.h"
#include "platform/gdi/filters/CodecStrings.h"
#include "platform/gdi/filters/ImportLib.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/DocumentLayerDefaults.h"
#include "src/importexport/nativeformat/NativeDocument.h"
#include "src/importexport/filters/ImportExportIds.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/importexport/hdr/HdrFiles.h"
#include "src/lifecycle/HdrFileToneMapping.h"
#include "src/importexport/psd/PSDFilter.h"
#include "src/importexport/psp/PSPFilter.h"
#include "src/util/region/Region.h"
#include "src/document/hints/HintCodes.h"
#include "src/lifecycle/DocumentFileStrings.h"
#include "src/util/progress/TavrinProgress.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// Paint Shop Pro files: the filters recognise them, the layered reader reads them.
constexpr GUID kPaintShopProFilter = OndixGDI::GUID_FilterPSP;
// RAW files' import filter.
constexpr GUID kRawImportFilter{0x832D1767, 0xA992, 0x4713, {0x87, 0x47, 0x79, 0xB0, 0x92, 0xA8, 0x35, 0xD2}};
// An animation's frames show this long (milliseconds) when the file gives no delays.
constexpr DWORD kDefaultFrameDelay = 100;

// Only BGR order gives the RGB mode; every other order is taken as greyscale, so a picture with a
// new order would be converted to grey when its layer is made.
int ColourModeOfOrder(int colourOrder)
{
    return colourOrder == Kernel::ColourOrder::BGR ? ColourMode::RGB : ColourMode::Greyscale;
}

// A file's delay in seconds as the frame's milliseconds, rounded half away from zero; delays
// are never negative.
DWORD DelayOf(double seconds)
{
    // The clamp comes before the scaling so the result fits a DWORD: the ceiling of 4294967
    // seconds becomes 4294967000 ms, just below 2^32. A delay of 0.04 becomes 40, and -1 becomes
    // 0.
    return DWORD(std::lround(std::clamp(seconds, 0.0, 4294967.0) * 1000.0));
}

// A layer holding a picture, named and converted to the document's format.
std::unique_ptr<CLayer> PictureLayer(LockedBitmap* picture, std::string name, int colourMode, int bitsPerChannel)
{
    // Asked of the picture itself: one without alpha answers at once, where its widened copy,
    // opaque by construction, would be read whole.
    const bool transparent = picture && picture->IsTransparent();
    Kernel::CPtr<LockedBitmap> bitmap = DocumentLayerDefaults::WithAlphaChannel(picture);
    auto layer = DocumentLayerDefaults::NewRasterLayer();
    // A bitmap that can't be widened, or that the layer refuses, gives null. Callers must test for
    // it before they use the layer.
    if (!bitmap || !layer->SetBitmap(bitmap.get(), transparent)) return nullptr;
    layer->SetName(std::move(name));
    layer->ConvertFormat(colourMode, bitsPerChannel);
    return layer;
}

// The picture as the document's only layer ("Background", or "Layer 1" when transparent), the
// document taking its size, resolution and depth; false when no layer can hold it.
bool TakeOnlyPicture(CTavrinDoc& doc, LockedBitmap& bitmap)
{
    // The layer is built before the document is touched, so a failure here changes no setting. It
    // is converted to RGB at the bitmap's own depth, the same mode and depth the document is given
    // below.
    std::unique_ptr<CLayer> layer = PictureLayer(&bitmap, DocumentLayerDefaults::DefaultName(bitmap.IsTransparent()),
                                                 ColourMode::RGB, bitmap.GetBitsPerChannel());
    if (!layer) return false;
    doc.SetSize(bitmap.GetSize());
    doc.SetResolution(bitmap.GetSafeXResolution());
    doc.SetBackground(CTavrinDoc::ColourBackground);
    doc.SetBitsPerChannel(bitmap.GetBitsPerChannel());
    doc.SetColourMode(ColourMode::RGB);
    // The region is created at the document's depth, so this has to follow SetBitsPerChannel.
    doc.SetSelectionRegion(std::make_unique<CRegion>(doc.GetBitsPerChannel()));
    doc.AddLayer(std::move(layer), true);
    return true;
}
} // namespace

// Tries the readers from the most specific to the most general. A native extension settles the
// matter: such a file is not passed on to the picture readers when its reader fails. Other files
// go to the layered readers, then the general import, then HDR, then a last attempt as one bitmap.
// The first success ends the search, and FinishOpen runs once on each successful path.
bool CDocumentFile::OnOpenDocument(const std::filesystem::path& path)
{
    if (path.empty()) return false;
    if (CNativeDocument::HasNativeExtension(path)) {
        // Both native generations share the extension test, so the content decides: an archive
        // goes to the current reader, anything else to the compound file reader.
        if (!(OCCompressionArchive::IsArchiveFile(path) ? OpenNativeArchive(path) : OpenCompoundFile(path))) return false;
        FinishOpen();
        return true;
    }
    CLumivexFilterManager* manager = CLumivexFilterManager::GetInstance();
    OndixGDI::ImageInfo info;
    bool imported = false;
    // The file's bytes, read once: a picture is loaded from them.
    std::vector<BYTE> bytes;
    const bool known = manager->GetInfo(path, info, bytes);
    // Declared outside the lambda because it is asked again further down: when the layered read
    // fails, the general import may still load the file, and LayersLost then decides whether the
    // user is told.
    CPSDFilter psd;
    if (known && info.filterGuid == kPsdFilter &&
        OpenLayered(path, kPsdFilter, [&psd](const std::filesystem::path& file, CTavrinDoc& doc) { return psd.ReadFile(file, doc); })) {
        FinishOpen();
        return true;
    }
    // A file whose layered read fails here is kept out of ImportImageFile by the next test and
    // goes on to the HDR and one-bitmap attempts. A PSD file in the same position does go through
    // ImportImageFile.
    if (known && info.filterGuid == kPaintShopProFilter &&
        OpenLayered(path, kPaintShopProFilter, [](const std::filesystem::path& file, CTavrinDoc& doc) { return CPSPFilter().ReadFile(file, doc); })) {
        FinishOpen();
        return true;
    }
    if (known && info.filterGuid != kPaintShopProFilter) {
        const int result = ImportImageFile(path, info, bytes);
        // Cancelling ends the opening without a message. A plain failure leaves imported false, so
        // the remaining readers get their turn.
        if (result == kCancelled) return false;
        imported = result == kDone;
    }
    if (imported) {
        // Recorded after the import because ImportImageFile empties the document before it fills
        // it. The pixel layout and the raw flag were already stored there.
        CTavrinDoc::SourceFormat& source = m_doc.GetSourceFormat();
        source.filterGuid = info.filterGuid;
        source.path = path;
        // Means only that an export filter exists for the format, not that its compression keeps
        // every pixel. IsLosslessInOriginalFormat combines it with what the document holds.
        source.lossless = manager->ExportFilterFromGuid(info.filterGuid) != nullptr;
        m_doc.SetSelectionRegion(std::make_unique<CRegion>(m_doc.GetBitsPerChannel()));
        m_doc.SetCurrentLayer(m_doc.GetBottomLayer());
        if (psd.LayersLost())
            OCShowMessage(OCMessageKind::Information, OCResString(IDS_LAYERS_FLATTENED, DocumentFileStrings::Module()).str());
    } else {
        const int result = OpenHdrFile(path);
        // With kReported the user has already seen a message, so stopping here avoids a second
        // one. Only kFailed goes on to OpenAsOneBitmap, which reports its own failure.
        if (result == kCancelled || result == kReported) return false;
        if (result != kDone && !OpenAsOneBitmap(path)) return false;
    }
    // Sends later saves through DoSaveImported and the export back to the source format instead of
    // the native writer.
    m_doc.SetNativeFormat(false);
    FinishOpen();
    return true;
}

// Shared frame for both native readers: it empties the document, runs the reader under a progress
// display, and turns a false result or an exception into one message and an empty document. The
// path is set only on success. The reader may put an explanation in its argument; if that stays
// empty, the message shows just the path.
bool CDocumentFile::ReadNativeFile(const std::filesystem::path& path, const std::function<bool(std::string&)>& read)
{
    DeleteContents();
    bool loaded = false;
    std::string reason;
    try {
        // The scope sits inside the try block, so it has ended before a failure message is shown,
        // whether the reader returned or threw.
        CProgressScope progress(OCResString(IDS_LOADING_DOCUMENT, DocumentFileStrings::Module()).str());
        loaded = read(reason);
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    if (!loaded) {
        ReportOpenFailure(path, reason);
        // Clears whatever the reader had built before it failed, so no half-read document remains.
        DeleteContents();
        return false;
    }
    m_doc.SetPathName(path);
    return true;
}

bool CDocumentFile::OpenNativeArchive(const std::filesystem::path& path)
{
    OCCompressionArchive archive;
    // The archive is opened before ReadNativeFile empties the document, so a file that can't be
    // opened leaves the present contents alone.
    if (!archive.OpenArchive(path)) {
        archive.ReportError({});
        return false;
    }
    // Capturing by reference works because ReadNativeFile calls the function before it returns,
    // while the archive still exists.
    return ReadNativeFile(path, [&](std::string& reason) {
        const bool loaded = CNativeDocument(m_doc).LoadFromArchive(archive);
        if (!loaded && archive.HasError()) reason = archive.GetErrorText();
        return loaded;
    });
}

bool CDocumentFile::OpenCompoundFile(const std::filesystem::path& path)
{
    OCFFStorage storage;
    if (!storage.Open(path)) {
        ReportOpenFailure(path, {});
        return false;
    }
    // This reader gives no reason of its own, so a failed read shows only the path, unless an
    // exception supplied its text.
    return ReadNativeFile(path, [&](std::string&) { return COldNativeDocument(m_doc).Read(storage); });
}

// Loads a file through the filters, as one layer or as one layer per animation frame. The picture
// or frames are loaded before the document is emptied, so a cancelled or failed load changes
// nothing. The info is taken by value: whatever the loaders do to it, the caller's copy, whose
// filter it records afterwards, stays the same.
int CDocumentFile::ImportImageFile(const std::filesystem::path& path, OndixGDI::ImageInfo info,
                                   const std::vector<BYTE>& bytes)
{
    CLumivexFilterManager* manager = CLumivexFilterManager::GetInstance();
    CTavrinDoc::SourceFormat& source = m_doc.GetSourceFormat();
    // A count of 0 is treated like 1, as a still picture.
    if (info.frameCount < 2) {
        bool cancelled = false;
        Kernel::CPtr<LockedBitmap> bitmap = manager->LoadBitmapFile(bytes, info, &cancelled);
        // Both outcomes return no bitmap; the flag alone tells a cancelled load, which ends the
        // opening, from a failed one, which lets other readers try.
        if (!bitmap) return cancelled ? kCancelled : kFailed;
        DeleteContents();
        const int colourMode = ColourModeOfOrder(bitmap->GetColourOrder());
        const int bits = bitmap->GetBitsPerChannel();
        std::unique_ptr<CLayer> layer =
            PictureLayer(bitmap.get(), DocumentLayerDefaults::DefaultName(bitmap->IsTransparent()), colourMode, bits);
        if (!layer) return kFailed;
        m_doc.SetSize(bitmap->GetSize());
        m_doc.SetResolution(bitmap->GetSafeXResolution());
        m_doc.SetColourMode(colourMode);
        m_doc.SetBitsPerChannel(bits);
        // ExportToSourceFormat picks the pixel format nearest to this layout when the document is
        // saved back. A value of 0 would make it use the stored export settings.
        source.bitsPerPixel = bitmap->GetBitsPerPixel();
        source.colourOrder = bitmap->GetColourOrder();
        m_doc.AddLayer(std::move(layer), true);
    } else {
        std::vector<Kernel::CPtr<LockedBitmap>> frames;
        // Frames are read from the path, not from the bytes. The canvas size is checked as well,
        // because the document takes its size from the canvas and not from a frame; a zero or
        // unacceptable side is refused before the contents go.
        if (!manager->LoadFrames(path, frames, info, nullptr) || frames.empty() ||
            !OndixIMG::ImportLib::IsAcceptableSize(info.canvasWidth, info.canvasHeight) || info.canvasWidth < 1 ||
            info.canvasHeight < 1)
            return kFailed;
        DeleteContents();
        const LockedBitmap& first = *frames.front();
        // The first frame decides mode and depth for the whole document, and PictureLayer converts
        // each later frame to match.
        const int colourMode = ColourModeOfOrder(first.GetColourOrder());
        const int bits = first.GetBitsPerChannel();
        m_doc.SetSize(CSize(info.canvasWidth, info.canvasHeight));
        // A file that plays once holds no loop record; any other plays for ever.
        m_doc.SetLoopForever(info.loopCount != 1);
        // A count below 1 is not stored, so with 0 the document loops and its loop count is left
        // as it was.
        if (info.loopCount >= 1) m_doc.SetLoopCount(info.loopCount);
        m_doc.SetResolution(first.GetSafeXResolution());
        m_doc.SetColourMode(colourMode);
        m_doc.SetBitsPerChannel(bits);
        source.bitsPerPixel = first.GetBitsPerPixel();
        source.colourOrder = first.GetColourOrder();
        const int count = int(frames.size());
        for (int i = 0; i < count; ++i) {
            // Each loaded frame is a bitmap of its own already.
            const OCResString frameName(IDS_FRAME_N_OF_M, DocumentFileStrings::Module());
            std::unique_ptr<CLayer> layer = PictureLayer(
                frames[size_t(i)].get(), OCFormatString(frameName.c_str(), i + 1, count).str(), colourMode, bits);
            if (!layer) {
                // Earlier frames may already be in the document, so it is emptied before the next
                // reader is tried.
                DeleteContents();
                return kFailed;
            }
            // The plain pointer is taken before the move, which leaves the unique_ptr empty; the
            // frame item below needs the layer after the document owns it.
            CLayer* added = layer.get();
            m_doc.AddLayer(std::move(layer), i == 0);
            auto frame = std::make_unique<CFrame>();
            frame->AddItem(*added, 0, 0, 100, 0, nullptr, false, true, CPoint());
            const std::vector<double>& delays = info.frameDelays;
            // When there are fewer delays than frames, the last one repeats. With delays 0.1 and
            // 0.2, frame index 4 uses index min(4, 1) = 1 and shows for 200 ms.
            frame->SetDelay(delays.empty() ? kDefaultFrameDelay : DelayOf(delays[std::min(size_t(i), delays.size() - 1)]));
            m_doc.AddFrame(std::move(frame));
        }
        m_doc.SetAnimated(true);
    }
    m_doc.SetBackground(CTavrinDoc::ColourBackground);
    // DoSaveImported reads this to offer only the native type, since a raw file is not written
    // back.
    source.rawImport = info.filterGuid == kRawImportFilter;
    return kDone;
}

// Runs a reader that fills the document itself. A failure shows no message here and leaves the
// document empty, because the caller still has other readers to try.
bool CDocumentFile::OpenLayered(const std::filesystem::path& path, const GUID& filter, const LayeredReader& read)
{
    DeleteContents();
    if (!read(path, m_doc)) {
        DeleteContents();
        return false;
    }
    m_doc.RenumberChannels();
    m_doc.SetBackground(CTavrinDoc::ColourBackground);
    m_doc.SetSelectionRegion(std::make_unique<CRegion>(m_doc.GetBitsPerChannel()));
    // The top layer is current and chosen alone, whichever layers the reader made current.
    m_doc.GetSelectedLayers().Clear();
    m_doc.SetCurrentLayer(m_doc.GetTopLayer());
    CTavrinDoc::SourceFormat& source = m_doc.GetSourceFormat();
    source.filterGuid = filter;
    source.path = path;
    // Saved back only where the program writes the format.
    source.lossless = CLumivexFilterManager::GetInstance()->ExportFilterFromGuid(filter) != nullptr;
    // Set here as well because OnOpenDocument returns straight after a layered read and does not
    // reach its own call.
    m_doc.SetNativeFormat(false);
    return true;
}

// Returns kFailed when another reader should try, kReported when the user has been told,
// kCancelled when the tone mapping gave no picture, and kDone when the document holds the result.
int CDocumentFile::OpenHdrFile(const std::filesystem::path& path)
{
    HdrFiles::Content content;
    if (!HdrFiles::IsHdrFile(path)) return kFailed;
    if (!HdrFiles::ReadHdrFile(path, content)) {
        // Another kind of file under an HDR extension goes to the picture readers; an HDR file
        // they cannot read either is damaged (cut short, or claiming more than it holds).
        if (!HdrFiles::HasHdrSignature(path)) return kFailed;
        ReportOpenFailure(path, OCResString(OndixIMG::ImportLib::IDS_FAILURE_DAMAGED, CodecStrings::Module()).str());
        return kReported;
    }
    const HdrFileToneMapping& toneMapping = GetHdrFileToneMapping();
    // Without an installed tone mapping the file is left to the one-bitmap attempt.
    if (!toneMapping) return kFailed;
    Kernel::CPtr<LockedBitmap> picture = toneMapping({content.blue, content.green, content.red});
    if (!picture) return kCancelled;
    // The contents go only once a picture exists, so cancelling the tone mapping doesn't empty the
    // document.
    DeleteContents();
    return TakeOnlyPicture(m_doc, *picture) ? kDone : kFailed;
}

// The last attempt, so it reports failure itself. It loads from the path because it also serves
// files GetInfo did not recognise.
bool CDocumentFile::OpenAsOneBitmap(const std::filesystem::path& path)
{
    DeleteContents();
    Kernel::CPtr<LockedBitmap> bitmap = CLumivexFilterManager::GetInstance()->LoadBitmapFile(path);
    if (!bitmap || !TakeOnlyPicture(m_doc, *bitmap)) {
        ReportOpenFailure(path, OndixIMG::ImportLib::GetFailure());
        return false;
    }
    return true;
}

// Brings any freshly read document to a usable state: at least one layer where possible, the
// current layer selected, and an animation at its first frame. It relies on size, mode and depth
// being set already.
void CDocumentFile::FinishOpen()
{
    if (m_doc.GetLayerCount() == 0) {
        auto layer = DocumentLayerDefaults::NewRasterLayer();
        // If the bitmap can't be created the document stays without layers, which is why the
        // current layer is tested for null below.
        if (layer->CreateBitmap(m_doc.GetSize(), m_doc.GetColourMode(), m_doc.GetBitsPerChannel(), true)) {
            layer->SetName(OCResString(IDS_BACKGROUND, DocumentFileStrings::Module()).str());
            m_doc.SetSelectionRegion(std::make_unique<CRegion>(m_doc.GetBitsPerChannel()));
            m_doc.AddLayer(std::move(layer), true);
        }
    }
    if (CLayer* current = m_doc.GetCurrentLayer()) m_doc.GetSelectedLayers().AddLayer(current, true);
    if (m_doc.IsAnimated() && m_doc.GetFrameCount() > 0) {
        m_doc.SetCurrentFrameIndex(0);
        m_doc.GetFrameSelection().AddFrame(m_doc.GetFrame(0), true);
    }
    m_doc.TrimAllLayersToContent();
    // Comes last so that views see the layers trimmed and the selection in place.
    m_doc.UpdateAllViews(nullptr, Hint::DocumentLoaded);
}

// Builds the message from a fixed text, the path and, when there is one, the reason, with blank
// lines between them.
void CDocumentFile::ReportOpenFailure(const std::filesystem::path& path, const std::string& reason) const
{
    std::string text = OCResString(IDS_FAILED_TO_OPEN, DocumentFileStrings::Module()).str() + "\n\n" + path.string();
    if (!reason.empty()) text += "\n\n" + reason;
    OCShowMessage(OCMessageKind::Error, text);
}
