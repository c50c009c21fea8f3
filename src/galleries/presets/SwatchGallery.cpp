/*
 * Keeps colours as gallery items and paints each as a plain filled cell. The colour is stored as a
 * signed number in the archive and an unsigned one in the properties. A new swatch starts with the
 * foreground colour from the preferences and no name; editing it changes the name, not the colour.
 */
#include "src/galleries/presets/SwatchGallery.h"

#include "platform/afx/Archive.h"
#include "src/galleries/core/GalleryCanvas.h"
#include "src/galleries/core/GalleryPrompts.h"
#include "src/galleries/presets/PresetGalleryStrings.h"
#include "src/settings/Preferences.h"

IMPLEMENT_SERIAL(CSwatchItem, CGalleryItem, 1)

namespace {

// The edit target of the layer pixels, whose foreground colour a new swatch takes.
constexpr int kLayerPixelsTarget = -1;

// A missing value, or one that does not convert to an unsigned number, gives false and leaves the
// output alone.
bool GetPropColour(const IClassProperty& list, std::string_view name, COLORREF& out)
{
    const CVariant* value = list.FindValue(name);
    const std::optional<std::uint32_t> colour = value ? value->AsUInt() : std::nullopt;
    if (!colour) return false;
    out = *colour;
    return true;
}

} // namespace

CSwatchesManager& GetSwatchesManager()
{
    static CSwatchesManager manager;
    return manager;
}

void CSwatchItem::DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect&) const
{
    canvas.FillRect(cell, m_colour);
}

void CSwatchItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(10);
        CGalleryItem::Serialize(ar);
        ar << LONG(m_colour);
        return;
    }
    LONG schema = 0, colour = 0;
    ar >> schema;
    // The base part lies between schema and colour, so it must be read here. No choice depends on
    // the schema value.
    CGalleryItem::Serialize(ar);
    ar >> colour;
    m_colour = COLORREF(colour);
}

bool CSwatchItem::GetProperties(IClassProperty& list) const
{
    CGalleryItem::GetProperties(list);
    list.SetValue("Colour", CVariant(unsigned(m_colour)));
    return true;
}

bool CSwatchItem::SetProperties(IClassProperty& list)
{
    // If the base fails, the colour is not read and stays as it was.
    return CGalleryItem::SetProperties(list) &&
           ReadPropOrDefault<COLORREF>(list, "Colour", m_colour, 0, GetPropColour);
}

std::string CSwatchesManager::GetFolderKey() const
{
    return OCResString(PresetGalleryStrings::IDS_SWATCHES_DIR, PresetGalleryStrings::Module());
}

Kernel::CPtr<CGalleryItem> CSwatchesManager::DoCreateItem(CGalleryGroup&, CGalleryObserver*)
{
    return new CSwatchItem(GetPreferences().GetForeColour(kLayerPixelsTarget));
}

bool CSwatchesManager::DoEditItem(CGalleryGroup&, CGalleryItem* item, CGalleryObserver* sender)
{
    return item && RenameGalleryItem(*item, GalleryNameDialog::SwatchName, sender);
}
