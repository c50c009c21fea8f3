/*
 * Feeds an export preview from a document: it supplies the formats with their settings, the
 * picture to encode, and the animation's timing. The constructor flattens the document once into
 * m_flattened, and PrepareEncoding turns that picture, or a rendered frame, into a callable that
 * yields the encoded bytes. Every set of settings gets the optimiser's own size and resolution
 * through FitToExport. OnInitDialog restores the preview panes from the registry, and
 * StoreSettings writes them back under the same section names. Changes to delays and loop count go
 * straight to the document, which is held by reference and must outlive this object.
 */
#include "src/dialogs/exportoptimizer/DocumentExportOptimizer.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCFormatString.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/frames/Frame.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/docexport/SliceExport.h"
#include "src/importexport/filters/ImportExportIds.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/importexport/psd/PSDFilter.h"
#include "src/util/units/UnitTable.h"

#include <cmath>

namespace {
constexpr const char* kMiscSection = "Misc";
constexpr const char* kPreviewsValue = "Export Optimizer Previews";
constexpr const char* kFormatValue = "Format";
constexpr const char* kFrameName = "Frame %d of %d";

std::string PreviewSection(int pane) { return OCFormatString("Export Preview %d", pane).str(); }

// lround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundHalfAway(double value) { return int(std::lround(value)); }
} // namespace

// A size of 0 x 0 or a resolution of 0 means the document's own. A size with just one side zero is
// taken as given, and PrepareEncoding then yields no data.
CExportOptimizer::CExportOptimizer(const ExportOptions& info, CTavrinDoc& document, CSize exportSize, double resolution)
    : ExportOptimizer(info), m_document(document),
      m_size(exportSize.cx == 0 && exportSize.cy == 0 ? document.GetSize() : exportSize),
      m_resolution(resolution == 0.0 ? document.GetResolution() : resolution)
{
    // CreateFormatOptions reads this and leaves vector formats out.
    s_bVectorSupport = false;
    // The document flattened once, as the export writes it.
    Kernel::CPtr<LockedBitmap> flattened = CDocumentFlattener(&document).FlattenOnWhite(true, false);
    // m_flattened stays null on this and the next early return, which PrepareEncoding checks for.
    if (!flattened) return;
    // Its pixels move into the encoders' picture rather than being copied.
    Kernel::CPtr<OndixGDI::CLtBitmap> picture(new OndixGDI::CLtBitmap);
    // Created with the same size, depth, colour order and origin, so that the two bitmaps can
    // exchange their pixels.
    if (!picture->Create(flattened->Width(), flattened->Height(), flattened->GetBitsPerPixel(), flattened->GetColourOrder(),
                         flattened->GetBitmapOrigin()) ||
        !picture->ExchangePixels(*flattened))
        return;
    picture->SetResolution(RoundHalfAway(m_resolution), RoundHalfAway(m_resolution));
    // Assigned last, so m_flattened is either null or a finished picture with its resolution set.
    m_flattened = picture;
}

// Pixels divided by resolution give inches, which are then scaled to units: 600 pixels at 300 per
// inch, with 100 units to the inch, give 200.
CRect CExportOptimizer::GetPhysicalSize() const
{
    const double unitsPerInch = GetUnitsPerInch();
    return CRect(0, 0, RoundHalfAway(m_size.cx * unitsPerInch / m_resolution),
                 RoundHalfAway(m_size.cy * unitsPerInch / m_resolution));
}

std::string CExportOptimizer::GetFormatName(const GUID& guid) const
{
    const OndixGDI::Filter* filter = CLumivexFilterManager::GetInstance()->ExportFilterFromGuid(guid);
    return filter ? filter->GetDescription() : std::string();
}

// This object is itself the animation interface; null tells the caller that the document has no
// animation.
OndixUiGdi::AnimationInfo* CExportOptimizer::GetAnimationInfo() { return m_document.IsAnimated() ? this : nullptr; }

int CExportOptimizer::GetFrameCount() const { return m_document.GetFrameCount(); }

double CExportOptimizer::GetFrameDelay(int frame) const
{
    const CFrame* item = m_document.GetFrame(frame);
    // Frames store milliseconds and the interface uses seconds, so 250 becomes 0.25. An unknown
    // frame gives 0.
    return item ? item->GetDelay() / 1000.0 : 0.0;
}

std::string CExportOptimizer::GetFrameName(int frame) const
{
    // Frames carry no names of their own.
    return OCFormatString(kFrameName, frame + 1, GetFrameCount()).str();
}

int CExportOptimizer::GetLoopCount() const { return m_document.GetLoopCount(); }

void CExportOptimizer::SetLoopCount(int count)
{
    // Setting the present value again must not mark the document as modified.
    if (count == m_document.GetLoopCount()) return;
    m_document.SetLoopCount(count);
    m_document.SetModifiedFlag(true);
}

void CExportOptimizer::SetFrameDelay(int frame, double seconds)
{
    CFrame* item = m_document.GetFrame(frame);
    if (!item || seconds < 0.0) return;
    // Rounded to the stored unit before the comparison, so 0.0406 seconds becomes 41, and a change
    // too small to store leaves the document unmodified.
    const auto milliseconds = DWORD(std::lround(seconds * 1000.0));
    if (milliseconds == item->GetDelay()) return;
    item->SetDelay(milliseconds);
    m_document.SetModifiedFlag(true);
}

// Callers use this after loading settings, so that a stored size or resolution does not override
// the one of this export.
void CExportOptimizer::FitToExport(ExportOptions& options) const
{
    options.SetSize(m_size);
    options.xResolution = m_resolution;
    options.yResolution = -1.0;
}

// Adds one set of settings for each format offered and returns how many were added.
int CExportOptimizer::CreateFormatOptions()
{
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    int count = 0;
    for (const OndixGDI::Filter* filter : manager.GetExportFormats()) {
        if (filter->IsVector() && !s_bVectorSupport) continue;
        auto options = std::make_unique<ExportOptions>();
        manager.LoadExportOptions(*options, filter->GetGuid());
        // Set after loading, so the settings carry this filter's identity whatever the load left
        // there.
        options->filterGuid = filter->GetGuid();
        FitToExport(*options);
        GetExportSliceCuts(options->rowCuts, options->columnCuts, m_size, m_document);
        AddFormat(std::move(options));
        ++count;
    }
    return count;
}

void CExportOptimizer::OnInitDialog()
{
    // The first pane's settings are the export's own, at the optimiser's size with the slices.
    auto& first = static_cast<ExportOptions&>(EditPaneOptions(0));
    FitToExport(first);
    GetExportSliceCuts(first.rowCuts, first.columnCuts, m_size, m_document);
    // A copy, because restoring pane 0 below can overwrite the settings that first refers to.
    const ExportOptions opened = first;
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    const int panes = registry->GetInt(kMiscSection, kPreviewsValue, 0);
    // A missing value reads as 0 and, like any other unsupported count, leaves the panes as they
    // are.
    if (panes != 1 && panes != 2 && panes != kMaxPanes) return;
    SetPaneCount(panes);
    for (int pane = 0; pane < panes; ++pane) {
        const std::string section = PreviewSection(pane);
        const std::optional<GUID> format = GUID::Parse(registry->GetString(section, kFormatValue));
        // Skips a pane whose stored format cannot be parsed or is not among the formats added.
        if (!format || FindFormat(*format) < 0) continue; // left as the first pane
        ExportOptions options;
        options.filterGuid = *format;
        options.LoadFromRegistry(section);
        // Follows the registry load on purpose, so the stored size gives way to the current one.
        FitToExport(options);
        // The slices belong to this document, so they come from the format's settings and not from
        // the registry.
        options.rowCuts = GetFormat(FindFormat(*format)).rowCuts;
        options.columnCuts = GetFormat(FindFormat(*format)).columnCuts;
        SetPreviewOptions(pane, options);
    }
    // The pane of the format last exported to is current; when none has it (the save dialog
    // chose another format), the first pane takes it.
    for (int pane = 0; pane < panes; ++pane)
        if (GetPaneOptions(pane).filterGuid == opened.filterGuid) {
            // The first match wins when several panes show the same format.
            SelectPane(pane);
            return;
        }
    SetPreviewOptions(0, opened);
}

// Counterpart of OnInitDialog: the settings of every format go to the filter manager, those of the
// panes to the registry.
void CExportOptimizer::StoreSettings()
{
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    for (int format = 0; format < GetFormatCount(); ++format)
        if (const auto* options = dynamic_cast<const ExportOptions*>(&GetFormat(format)))
            manager.SaveExportOptions(*options, options->filterGuid);
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    // With no panes there is no layout to remember, so the stored one is left untouched.
    if (!registry || GetPaneCount() == 0) return;
    registry->Set(kMiscSection, kPreviewsValue, DWORD(GetPaneCount()));
    for (int pane = 0; pane < GetPaneCount(); ++pane) {
        const std::string section = PreviewSection(pane);
        ExportOptions options;
        options = GetPaneOptions(pane);
        options.SaveToRegistry(section);
        // Stored as text beside the settings, since OnInitDialog needs the format first to decide
        // whether the pane can be restored.
        registry->Set(section, kFormatValue, GetPaneOptions(pane).filterGuid.ToString());
    }
}

// Needs a non-null m_flattened, whose resolution is read below; PrepareEncoding makes sure of that
// before calling.
Kernel::CPtr<OndixGDI::CLtBitmap> CExportOptimizer::PictureFor(const Info& info) const
{
    // Frame 0 and negative numbers use the flattened picture, so only later frames are rendered.
    if (info.previewFrame <= 0) return m_flattened;
    // A later frame of an animation, over white; a frame that cannot be drawn shows the
    // flattened picture.
    std::unique_ptr<CLayer> rendered =
        CDocumentFlattener(&m_document).RenderFrameOnWhite(m_document.GetFrame(info.previewFrame), info.transparent);
    if (!rendered || !rendered->GetBitmap()) return m_flattened;
    Kernel::CPtr<OndixGDI::CLtBitmap> picture(new OndixGDI::CLtBitmap);
    // A failed copy gives null, which AtExportSize passes on and the encoding turns into no data.
    if (!picture->CreateFromBaseBitmap(*rendered->GetBitmap())) return nullptr;
    picture->SetResolution(m_flattened->GetXResolution(), m_flattened->GetYResolution());
    return picture;
}

namespace {
// The picture at the settings' size, a resized copy when it has another; the picture itself is
// only read.
Kernel::CPtr<OndixGDI::CLtBitmap> AtExportSize(const Kernel::CPtr<OndixGDI::CLtBitmap>& picture, const ExportOptions& options)
{
    // A null picture is handed back as it is, and one of the right size is shared without copying.
    if (!picture || picture->GetSize() == options.GetSize()) return picture;
    Kernel::CPtr<OndixGDI::CLtBitmap> resized(new OndixGDI::CLtBitmap);
    // Resizes a copy, because the same flattened picture serves the other encodings too.
    if (!resized->CreateFromBaseBitmap(*picture) ||
        !resized->Resize(options.GetSize().cx, options.GetSize().cy, options.resampleOption))
        return nullptr;
    resized->SetResolution(RoundHalfAway(options.xResolution), RoundHalfAway(options.GetYResolution()));
    return resized;
}
} // namespace

// Splits the work in two: whatever reads the document happens here, while filtering, resizing and
// saving wait until the returned callable is run.
OndixUiGdi::ExportOptimizer::Encoding CExportOptimizer::PrepareEncoding(const Info& info)
{
    // Without a picture or with an empty size the caller still gets something to call; it returns
    // null data.
    if (!m_flattened || info.GetSize().cx <= 0 || info.GetSize().cy <= 0) return [] { return Data(); };
    // Copied so that later changes to the caller's settings do not reach an encoding already
    // prepared.
    auto options = std::make_shared<ExportOptions>();
    *options = info;
    if (options->filterGuid == kPsdFilter) {
        // A PSD holds the document itself, its layers unless the settings leave them out.
        Kernel::CPtr<Kernel::RefRawData<>> written;
        Data bytes;
        // Written at once because the filter reads the live document. On failure bytes stays null,
        // and that is what the callable returns.
        if (CPSDFilter().WriteFile(written, m_document, options->includeLayers) && written)
            bytes = std::make_shared<std::vector<BYTE>>(written->GetData(), written->GetData() + written->GetSize());
        return [bytes] { return bytes; };
    }
    // PictureFor runs while the capture is made, not when the callable is run, and the captured
    // pointer keeps the picture alive until then.
    return [picture = PictureFor(*options), options]() -> Data {
        CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
        const OndixGDI::Filter* filter = manager.ExportFilterFromGuid(options->filterGuid);
        const Kernel::CPtr<OndixGDI::CLtBitmap> sized = AtExportSize(picture, *options);
        auto bytes = std::make_shared<std::vector<BYTE>>();
        // The checks run from left to right, so Save is reached only with a filter and a picture.
        // A failed save and an empty result both count as no data.
        if (!filter || !sized || !manager.Save(*filter, *bytes, *sized, *options) || bytes->empty()) return nullptr;
        return bytes;
    };
}

// The copy has to be an ExportOptions and not a plain Info, since OnInitDialog casts a pane's
// settings to that type and StoreSettings looks for it among the formats.
std::unique_ptr<OndixUiGdi::ExportOptimizer::Info> CExportOptimizer::CloneOptions(const Info& info) const
{
    auto copy = std::make_unique<ExportOptions>();
    *copy = info; // the program's settings come along from ExportOptions
    return copy;
}
