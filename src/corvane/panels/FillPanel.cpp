/*
 * Keeps a panel's own copy of a fill together with the map, the picture taken from that fill for
 * the effect. Whatever replaces the fill (a chosen swatch, the library's first fill, a given
 * picture, a stored PNG) sets m_fill first and then calls RefreshMap, as the map would otherwise
 * still show the old fill. MapForEffect reads the map and falls back on the library without
 * keeping what it finds there.
 */
#include "src/corvane/panels/FillPanel.h"

#include "platform/gdi/PngCodec.h"
#include "src/corvane/engine/Corvane.h"
#include "src/util/bitmap/LockedLTB.h"

namespace OndixCorvane {

namespace {
constexpr std::string_view kFillPatternKey = "Pattern";
} // namespace

FillPanel::FillPanel(const FillPanel& other)
    : CvnPlugin(other), m_fill(other.m_fill ? other.m_fill->Clone() : nullptr), m_map(other.m_map)
{
}

Fills* FillPanel::GetLibrary() const
{
    Corvane* session = GetCvn();
    return session ? &session->GetFills() : nullptr;
}

void FillPanel::OnFill(const Fill& fill)
{
    // The map follows the fill before TellWindow and OnSettingChanged run, so whatever they set
    // off finds the two in step.
    m_fill = fill.Clone();
    RefreshMap();
    TellWindow();
    OnSettingChanged();
}

void FillPanel::TakeFirstFillAndMap()
{
    if (!m_fill)
        if (const Fills* library = GetLibrary(); library && library->FirstFill()) m_fill = library->FirstFill()->Clone();
    RefreshMap();
}

bool FillPanel::SupportsImage() const
{
    const Fills* library = GetLibrary();
    return library && library->FirstFill();
}

void FillPanel::TakeMapPicture(const Kernel::CPtr<Kernel::CBaseBitmap>& picture)
{
    // Both go first, so a picture that is null, of another bitmap class or without pixels leaves
    // the panel with neither fill nor map.
    m_map = nullptr;
    m_fill.reset();
    const auto* bitmap = dynamic_cast<const LockedBitmap*>(picture.get());
    if (bitmap && bitmap->HasPixels()) m_fill = std::make_unique<Fill>(std::string(), bitmap->Clone());
    RefreshMap();
}

void FillPanel::RefreshMap()
{
    m_map = m_fill ? m_fill->GetImage() : nullptr;
}

Kernel::CPtr<Kernel::CBaseBitmap> FillPanel::MapForEffect() const
{
    if (m_map) return Kernel::CPtr<Kernel::CBaseBitmap>(m_map.get());
    const Fills* library = GetLibrary();
    const Fill* first = library ? library->FirstFill() : nullptr;
    const Kernel::CPtr<LockedBitmap> picture = first ? first->GetImage() : nullptr;
    return Kernel::CPtr<Kernel::CBaseBitmap>(picture.get());
}

bool FillPanel::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    const Kernel::CPtr<LockedBitmap> picture = m_fill ? m_fill->GetImage() : nullptr;
    std::vector<BYTE> png;
    // Without a picture, or when encoding fails, no pattern is written and the call still returns
    // true.
    if (picture && OndixGDI::Png::Encode(*picture, png)) CP_SaveBlob(list, kFillPatternKey, png, "png");
    return true;
}

bool FillPanel::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    // A pattern that does not decode leaves the panel's own.
    std::vector<BYTE> png;
    if (!CP_LoadBlob(list, kFillPatternKey, png)) return true;
    Kernel::CPtr<LockedBitmap> picture(new LockedLTB);
    // Decoding goes into a separate bitmap, and m_fill is replaced only once that has pixels.
    if (!OndixGDI::Png::Decode(png.data(), png.size(), *picture) || !picture->HasPixels()) return true;
    m_fill = std::make_unique<Fill>(std::string(), picture);
    RefreshMap();
    return true;
}

} // namespace OndixCorvane
