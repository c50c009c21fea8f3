/*
 * Adapts the library's filter manager to the program: one shared instance sets up the list of
 * filters, and pictures loaded through it are turned into the program's own bitmap type. The load
 * methods let the base class decode and then pass the result to ToProgramBitmap, which takes over
 * or copies the pixels. Saving goes to the base class, with the compression settled here first for
 * the program's own filters. The remaining methods prepare and close camera raw sessions, build
 * the open dialog's filter text, and keep export choices in the user's registry.
 */
#include "src/importexport/filters/LumivexFilterManager.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessage.h"
#include "platform/common/ResString.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/core/Accelerators.h"
#include "src/importexport/filters/AutoTraceFilter.h"
#include "src/importexport/filters/ExportOptions.h"
#include "src/importexport/filters/ImportExportIds.h"
#include "src/importexport/filters/LvxHDPhotoFilter.h"
#include "src/importexport/filters/LvxPNGFilter.h"
#include "src/importexport/filters/PSDExportFilter.h"
#include "src/corvane/engine/CorvaneContexts.h"
#include "src/corvane/engine/FilterRAW.h"
#include "src/corvane/engine/Session.h"
#include "src/settings/Preferences.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/importexport/filters/ImportExportStrings.h"

#include <algorithm>

namespace {

constexpr const char* kImportExportSection = "Import/Export";
constexpr const char* kExportOptionsSection = "ExportOptions";
// The help topic of the camera raw development session.
constexpr int kRawSessionHelpId = 232;

// The filters whose export settings Save fills in itself; any other GUID goes to the base class
// unchanged.
bool IsProgramFilter(const GUID& guid) { return guid == GUID_LvxPNGFilter || guid == GUID_LvxHDPhotoFilter; }

} // namespace

CLumivexFilterManager* CLumivexFilterManager::GetInstance()
{
    // Built on the first call, and the language makes other threads wait until the constructor has
    // finished.
    static CLumivexFilterManager manager;
    // Installed again after something else took the place; stored only then, as worker threads
    // (the export optimiser's encodings) ask for the manager while the window's thread does.
    if (m_pInstance != &manager) m_pInstance = &manager;
    // Runs on every call and not just the first, so the registration has to cope with filters that
    // are already there.
    OndixCorvane::RAWRegisterFilters(&manager);
    return &manager;
}

CLumivexFilterManager::CLumivexFilterManager()
{
    s_bAllowSupersample = false;
    // The library's own list is trimmed and ordered before the program's filters are added, so
    // neither step sees those.
    RemoveImportVectorFilters();
    OrderImportFilters();
    AddExportFilter(std::make_unique<AutoTraceFilter>());
    // HD Photo and PNG need one object for each direction, since the mode is fixed at
    // construction; auto trace and PSD are added for export only. The manager takes ownership of
    // each.
    AddExportFilter(std::make_unique<LvxHDPhotoFilter>(OndixGDI::Filter::kExport));
    AddImportFilter(std::make_unique<LvxHDPhotoFilter>(OndixGDI::Filter::kImport));
    AddExportFilter(std::make_unique<LvxPNGFilter>(OndixGDI::Filter::kExport));
    AddImportFilter(std::make_unique<LvxPNGFilter>(OndixGDI::Filter::kImport));
    AddExportFilter(std::make_unique<CPSDExportFilter>());
}

bool CLumivexFilterManager::Save(const Kernel::CBaseBitmap& bitmap, std::vector<BYTE>& out, const GUID& guid,
                                 int bitsPerPixel, int compression, bool exact)
{
    // The qualified call runs the base version; an unqualified one with these arguments would come
    // straight back here.
    if (!IsProgramFilter(guid)) return FilterManager::Save(bitmap, out, guid, bitsPerPixel, compression, exact);
    const OndixGDI::Filter* filter = ExportFilterFromGuid(guid);
    if (!filter) return false;
    OndixGDI::Filter::tagExportInfo info = filter->GetExportInfo();
    // Brought into the filter's own range unless the caller wants the value exactly: with limits
    // of 1 and 9, 12 becomes 9 and 0 becomes 1.
    if (!exact) compression = std::min(std::max(compression, info.compressionLowest), info.compressionHighest);
    info.compression = compression;
    info.exactCompression = exact;
    return FilterManager::Save(*filter, out, bitmap, info);
}

// Must be paired with EndCorvaneSession and not nested: m_savedContext holds a single context, and
// a second begin would overwrite the one to go back to.
void CLumivexFilterManager::BeginCorvaneSession(OndixCorvane::Session& session, const GUID&)
{
    m_savedContext = OndixACC::SetContext(kQuenvelContext);
    session.GetWindow();
    OndixCorvane::UISettings& settings = session.GetUISettings();
    settings.m_nHelpId = kRawSessionHelpId;
    settings.m_nRecentFiles = GetPreferences().GetMRUFiles();
    settings.m_bHistogramPanel = true;
    // Without a main frame or its command bars the tooltip setting stays as the session had it.
    if (const auto* frame = dynamic_cast<CXTPMDIFrameWnd*>(AfxGetMainWnd()); frame && frame->GetCommandBars())
        settings.m_bShortcutsInTooltips = frame->GetCommandBars()->GetCommandBarsOptions()->bShowShortcutsInTooltips;
}

void CLumivexFilterManager::EndCorvaneSession(OndixCorvane::Session&, const GUID&, bool)
{
    // The outcome flag is ignored, so the earlier context comes back however the session ended.
    OndixACC::SetContext(m_savedContext);
}

// Returns the 1-based index of the entry the dialog starts with. A request for tubes replaces the
// whole list and overrides nativeFirst.
int CLumivexFilterManager::GetOpenFilterString(std::string& filter, bool nativeFirst, int, bool tubesOnly) const
{
    if (tubesOnly) {
        filter = OCResString(IDS_PSP_TUBES_FILTER, ImportExportStrings::Module()).str();
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> extra;
    if (nativeFirst)
        extra.emplace_back(OCResString(IDS_NATIVE_FILES, ImportExportStrings::Module()).str() + " (*.Vxd)", "*.Vxd");
    // The entry of every format read comes first and is the one the dialog starts with.
    filter = GetImportFilterString(extra, true);
    return 1;
}

// With takePixels the caller must have no further use for the bitmap's pixels, as they may be
// moved out of it.
Kernel::CPtr<LockedBitmap> CLumivexFilterManager::ToProgramBitmap(OndixGDI::CBitmap& bitmap, bool takePixels) const
{
    Kernel::CPtr<LockedLTB> copy(new LockedLTB);
    // The copy is made only when taking is not allowed or did not work; the user sees the memory
    // message only if the copy fails too.
    if (!(takePixels && copy->TakePixels(bitmap)) && !copy->CopyBitmap(&bitmap)) {
        OCShowMessage(OCMessageKind::Error, OCResString(IDS_INSUFFICIENT_MEMORY, ImportExportStrings::Module()).str());
        return nullptr;
    }
    // Resolution is read only from the library's CLtBitmap; for other bitmap types the copy keeps
    // the resolution it was created with.
    if (const auto* library = dynamic_cast<const OndixGDI::CLtBitmap*>(&bitmap))
        copy->SetResolution(library->GetXResolution(), library->GetYResolution());
    return Kernel::CPtr<LockedBitmap>(copy.get());
}

Kernel::CPtr<LockedBitmap> CLumivexFilterManager::LoadBitmapFile(const std::filesystem::path& path, bool* cancelled)
{
    const Kernel::CPtr<OndixGDI::CBitmap> loaded = Load(path, nullptr, nullptr, cancelled);
    // The loaded bitmap is let go on return, so its pixels can be taken instead of held twice. A
    // failed load gives null with no message from here, while a failed conversion has already
    // shown one.
    return loaded ? ToProgramBitmap(*loaded, true) : nullptr;
}

// The info must describe these same bytes, since it is passed on as the result of an earlier
// recognition.
Kernel::CPtr<LockedBitmap> CLumivexFilterManager::LoadBitmapFile(const std::vector<BYTE>& bytes,
                                                             const OndixGDI::ImageInfo& info, bool* cancelled)
{
    const Kernel::CPtr<OndixGDI::CBitmap> loaded = LoadRecognised(bytes, info, cancelled);
    return loaded ? ToProgramBitmap(*loaded, true) : nullptr;
}

Kernel::CPtr<LockedBitmap> CLumivexFilterManager::LoadBitmapFromDIB(const BYTE* data, std::size_t size)
{
    if (!data) return nullptr;
    const Kernel::CPtr<OndixGDI::CBitmap> loaded = LoadDIB(data, size);
    return loaded ? ToProgramBitmap(*loaded, true) : nullptr;
}

// All or nothing for the frames: they are appended to what the caller's vector already holds, and
// only once every one is converted. The info has no such protection, as it goes straight to
// LoadAnimation.
bool CLumivexFilterManager::LoadFrames(const std::filesystem::path& path, std::vector<Kernel::CPtr<LockedBitmap>>& frames,
                                       OndixGDI::ImageInfo& info, const OndixGDI::Filter::tagImportInfo* importInfo)
{
    std::vector<Kernel::CPtr<OndixGDI::CBitmap>> loaded;
    if (!LoadAnimation(path, loaded, info, importInfo)) return false;
    std::vector<Kernel::CPtr<LockedBitmap>> copies;
    for (const auto& frame : loaded) {
        // One bitmap may stand for several frames: each is copied.
        Kernel::CPtr<LockedBitmap> copy = ToProgramBitmap(*frame, false);
        // If the third of five frames fails, the two finished copies are released and the caller's
        // vector stays as it was.
        if (!copy) return false;
        copies.push_back(copy);
    }
    frames.insert(frames.end(), copies.begin(), copies.end());
    return true;
}

// Falls back to GIF for animations and PNG for stills when there is no user registry or the stored
// text does not parse as a GUID. The result is not checked against the registered filters.
GUID CLumivexFilterManager::GetLastExportFilter(bool animation) const
{
    const GUID fallback = animation ? OndixGDI::GUID_FilterGIF : OndixGDI::GUID_FilterPNG;
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return fallback;
    const std::string text = registry->GetString(kImportExportSection, animation ? "LastAnimationExport" : "LastGraphicExport");
    return GUID::Parse(text).value_or(fallback);
}

void CLumivexFilterManager::SetLastExportFilter(const GUID& guid, bool animation) const
{
    // Section and value names must match those in GetLastExportFilter. Without a user registry the
    // choice is silently not kept.
    if (OCRegistry* registry = OCAppRegistry::UserRegistry())
        registry->Set(kImportExportSection, animation ? "LastAnimationExport" : "LastGraphicExport", guid.ToString());
}

void CLumivexFilterManager::SaveExportOptions(const ExportOptions& options, const GUID& guid) const
{
    // The extension is joined to the section name with no separator, and filters with the same
    // default extension share one set of options. An unknown GUID saves nothing.
    if (const OndixGDI::Filter* filter = ExportFilterFromGuid(guid))
        options.SaveToRegistry(kExportOptionsSection + filter->GetDefaultExtension());
}

void CLumivexFilterManager::LoadExportOptions(ExportOptions& options, const GUID& guid) const
{
    const OndixGDI::Filter* filter = ExportFilterFromGuid(guid);
    // An unknown GUID leaves the options wholly untouched, filterGuid included.
    if (!filter) return;
    // Set before the load, so LoadFromRegistry already finds the filter the options are for.
    options.filterGuid = guid;
    options.LoadFromRegistry(kExportOptionsSection + filter->GetDefaultExtension());
}
