#include "src/corvane/engine/FilterRAW.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/filters/FilterManager.h"
#include "platform/gdi/filters/ImageMetaData.h"
#include "platform/gdi/filters/LibRAW.h"
#include "platform/gdi/filters/QuietImport.h"
#include "platform/raster/Resampler.h"
#include "platform/ui/core/Accelerators.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/CropRender.h"
#include "src/corvane/engine/DefaultComposite.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/Session.h"
#include "src/util/bitmap/LockedLTB.h"

#include <algorithm>
#include <cstring>

namespace OndixCorvane {

namespace {

constexpr char kRawExtensions[] = "crw,cr2,nrw,nef,orf,dng,raw,erf,raf,3fr,ppm,dcr,kdc,k25,mrw,mos,rwl,mef,rw2,pef,srw,arw,sr2,srf";

// 16-bit colour without alpha widened to 16-bit colour with opaque alpha.
Kernel::CPtr<OndixGDI::CBitmap> WidenTo64(const Kernel::CBaseBitmap& colour)
{
    Kernel::CPtr<OndixGDI::CLtBitmap> wide(new OndixGDI::CLtBitmap);
    if (!wide->Create(colour.Width(), colour.Height(), 64, colour.GetColourOrder(), colour.GetBitmapOrigin())) return nullptr;
    for (int y = 0; y < colour.Height(); ++y) {
        const auto* in = reinterpret_cast<const std::uint16_t*>(colour.GetRow(y));
        auto* out = reinterpret_cast<std::uint16_t*>(wide->GetRow(y));
        for (int x = 0; x < colour.Width(); ++x, in += 3, out += 4) {
            std::memcpy(out, in, 3 * sizeof(std::uint16_t));
            out[3] = 0xFFFF;
        }
    }
    return Kernel::CPtr<OndixGDI::CBitmap>(wide.get());
}

// Tells the current filter manager that a development session begins, and when it ends,
// whatever its outcome; meanwhile keys pressed in the session's window are not the program's
// shortcuts.
class ManagedSession {
public:
    explicit ManagedSession(Session& session) : m_session(session), m_manager(OndixGDI::FilterManager::m_pInstance)
    {
        if (m_manager) m_manager->BeginCorvaneSession(m_session, kRawImportFilter);
        m_window = m_session.GetWindow();
        if (m_window) OndixACC::ExemptDialog(m_window);
    }
    ~ManagedSession()
    {
        if (m_window) OndixACC::UnexemptDialog(m_window);
        if (m_manager) m_manager->EndCorvaneSession(m_session, kRawImportFilter, m_loaded);
    }
    ManagedSession(const ManagedSession&) = delete;
    ManagedSession& operator=(const ManagedSession&) = delete;
    void SetLoaded() { m_loaded = true; }

private:
    Session& m_session;
    OndixGDI::FilterManager* m_manager;
    CWnd* m_window = nullptr;
    bool m_loaded = false;
};

// A copy of the session's picture as the filter manager takes it; null when memory runs out.
Kernel::CPtr<OndixGDI::CBitmap> CopyOf(const Kernel::CBaseBitmap& picture)
{
    Kernel::CPtr<OndixGDI::CLtBitmap> copy(new OndixGDI::CLtBitmap);
    if (!copy->CreateFromBaseBitmap(picture)) return nullptr;
    return Kernel::CPtr<OndixGDI::CBitmap>(copy.get());
}

// Runs a development session on the raw file, turned and in the colour space the import's
// information gives: its raw panels say how the file is developed, the stack below them
// corrects the picture. OK gives the picture developed as the panels last said with the
// session's corrections; Cancel none with cancelled set; a failure none with the reason noted.
Kernel::CPtr<OndixGDI::CBitmap> DevelopInSession(Corvane& session, const BYTE* data, std::size_t size,
                                                 const OndixGDI::ImageInfo& info, bool* cancelled)
{
    const std::unique_ptr<CCompositeFilterParams> defaults = DefaultComposite();
    UISettings& settings = session.GetUISettings();
    settings.m_strTitle = LoadResourceString(IDS_IMPORT_RAW);
    settings.m_strSettingsName = settings.m_strRegistrySection = "Quenvel";
    settings.SetPalette(kFavouritesClan);
    settings.m_pDefaultParams = defaults.get();
    settings.m_nPaletteStyle = 2;
    settings.m_bMediaList = false;
    // The development workspace: masks are chosen in the mask chooser, a render waits for the
    // one before it, and the stack's panels show no delete, mask, quick-add or lock buttons.
    settings.m_bSpot = settings.m_bPalettes = settings.m_bMaskGroups = settings.m_bImageCache = true;
    settings.m_bSerialRender = settings.m_bFavouriteButton = true;
    settings.m_bDeleteButton = settings.m_bMaskButton = settings.m_bQuickAddButton = settings.m_bLockButton = false;
    session.SetDefaultParams(*defaults);
    ManagedSession managed(session);
    PhotoResource* image = session.AddImage("Raw", std::vector<BYTE>(data, data + size), defaults.get());
    image->SetRotation(info.rotation);
    image->SetColourSpace(info.colourSpace);
    const bool ok = session.Do();
    const std::string failure = ok && !image->GetOriginalImage() && !image->Load() ? image->GetFailure() : session.GetFailure();
    if (!ok || !failure.empty()) {
        if (failure.empty() && cancelled) *cancelled = true;
        if (!failure.empty()) OndixIMG::ImportLib::NoteFailure(failure);
        return nullptr;
    }
    // The development with the session's corrections, cut to the user's crop.
    Kernel::CPtr<LockedBitmap> result = image->GetOriginalImage()->Clone();
    if (!result) return nullptr;
    if (const std::unique_ptr<CFilterParams> params = session.GetFilterParams())
        if (const std::unique_ptr<CEffectFilter> filter = params->CreateFilter()) filter->Do(result.get());
    if (image->IsCropped()) result = CropBitmap(*result, image->GetCrop());
    Kernel::CPtr<OndixGDI::CBitmap> developed = result ? CopyOf(*result) : nullptr;
    if (!developed) return nullptr;
    managed.SetLoaded();
    return developed;
}

} // namespace

int ColourSpaceOfExif(long colourSpace, const std::optional<std::string>& interoperability)
{
    switch (colourSpace) {
    case 1: return ColourSpaceSRGB;
    case 2: return ColourSpaceAdobeRGB;
    case 0xFFFF: {
        std::string index = interoperability.value_or("");
        std::transform(index.begin(), index.end(), index.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        return index == "R03" ? ColourSpaceAdobeRGB : ColourSpaceOther;
    }
    default: return ColourSpaceOther;
    }
}

RawExif ReadRawExif(const BYTE* data, std::size_t size)
{
    RawExif exif;
    const auto metadata = OndixImageMetaData::MetaDataCollection::Create(data, size);
    if (!metadata) return exif;
    if (const std::optional<long> orientation = metadata->GetNumber("Exif.Image.Orientation"); orientation && *orientation >= 1 && *orientation <= 8)
        exif.rotation = int(*orientation - 1);
    if (const std::optional<long> space = metadata->GetNumber("Exif.Photo.ColorSpace"))
        exif.colourSpace = ColourSpaceOfExif(*space, metadata->GetText("Exif.Iop.InteroperabilityIndex"));
    return exif;
}

bool FilterRAW::GetMemoryInfo(const BYTE* data, std::size_t size, OndixGDI::ImageInfo& info) const
{
    OndixGDI::ImageInfo read;
    if (const std::unique_ptr<OndixIMG::IRAW> raw = OndixIMG::OpenRAW(data, size)) {
        // The EXIF record wins where it says something; the size follows its turn.
        const RawExif exif = ReadRawExif(data, size);
        raw->SetRotation(exif.rotation.value_or(raw->GetRotation()));
        static_cast<OndixIMG::ImportLib::ImageHeader&>(read) = raw->GetHeader();
        read.rotation = raw->GetRotation();
        read.colourSpace = exif.colourSpace.value_or(read.colourSpace);
    } else if (!OndixIMG::LibRAW::IsDNG(data, size)) {
        // A DNG file LibRaw cannot read is still this filter's: as a TIFF file it would open
        // as its preview, hiding that it is damaged.
        return false;
    }
    read.filterGuid = GetGuid();
    info = read;
    return true;
}

Kernel::CPtr<OndixGDI::CBitmap> FilterRAW::LoadFromMemory(const BYTE* data, std::size_t size, const tagImportInfo& info,
                                                        bool* cancelled) const
{
    if (cancelled) *cancelled = false;
    const std::unique_ptr<Session> session = OndixGDI::IsQuietImport(info) || !SessionMaker() ? nullptr : SessionMaker()();
    if (auto* corvane = dynamic_cast<Corvane*>(session.get())) {
        // A file the reader does not take opens no session.
        OndixGDI::ImageInfo read;
        if (!OndixIMG::OpenRAW(data, size) || !GetMemoryInfo(data, size, read)) return nullptr;
        return DevelopInSession(*corvane, data, size, read, cancelled);
    }
    OndixGDI::CLtBitmap developed;
    if (!OndixIMG::LibRAW::Load(data, size, developed)) return nullptr;
    return WidenTo64(developed);
}

Kernel::CPtr<OndixGDI::CBitmap> FilterRAW::GetPreview(const BYTE* data, std::size_t size, CSize wanted) const
{
    const std::unique_ptr<OndixIMG::IRAW> raw = OndixIMG::OpenRAW(data, size);
    Kernel::CPtr<OndixGDI::CLtBitmap> preview(new OndixGDI::CLtBitmap);
    if (!raw || !raw->GetPreview(*preview)) return nullptr;
    const int rotation = ReadRawExif(data, size).rotation.value_or(raw->GetRotation());
    if (!OndixIMG::TurnUpright(*preview, rotation)) return nullptr;
    if (preview->Width() != wanted.cx || preview->Height() != wanted.cy) {
        const double scale = std::min(double(wanted.cx) / preview->Width(), double(wanted.cy) / preview->Height());
        const int width = std::max(1, int(preview->Width() * scale + 0.5));
        const int height = std::max(1, int(preview->Height() * scale + 0.5));
        if (scale <= 0 || !preview->Resize(width, height, ResampleMode::Bilinear)) return nullptr;
    }
    return Kernel::CPtr<OndixGDI::CBitmap>(preview.get());
}

void RAWRegisterFilters(OndixGDI::FilterManager* manager)
{
    if (!manager || manager->ImportFilterFromGuid(kRawImportFilter)) return;
    auto filter = std::make_unique<FilterRAW>();
    filter->Init(LoadResourceString(IDS_RAW_FILES), kRawImportFilter, kRawExtensions, OndixGDI::Filter::kImport);
    manager->AddImportFilter(std::move(filter));
}

} // namespace OndixCorvane
