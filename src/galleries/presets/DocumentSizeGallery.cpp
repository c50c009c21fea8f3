/*
 * Keeps document-size presets in two forms: a binary archive led by a schema number, and named
 * properties. In the archive units and colour mode are plain numbers; in the properties they are
 * written by name through small lookup helpers, and a name that is not recognised is treated like
 * a missing one. A bad number makes the property read fail, a bad name does not. The manager
 * supplies the folder key and passes editing on to the rename dialog.
 */
#include "src/galleries/presets/DocumentSizeGallery.h"

#include "platform/afx/Archive.h"
#include "src/galleries/core/GalleryPrompts.h"
#include "src/galleries/presets/PresetGalleryStrings.h"
#include "src/util/units/UnitTable.h"

#include <array>
#include <string_view>

IMPLEMENT_SERIAL(CDocumentSizeItem, CGalleryItem, 1)

namespace {

// The position in this array is the colour mode number that archives hold, so reordering the names
// would change the meaning of stored presets.
constexpr std::array<std::string_view, CDocumentSizeItem::kColourModeCount> kColourModeNames = {
    "RGB", "CMYK", "HSV", "Greyscale", "HSB"};

// A unit field by name, written unless it is 0 and the list does not ask for every value.
void WriteUnit(IClassProperty& list, std::string_view key, int unit)
{
    if (unit != 0 || list.WritesDefaults()) list.SetValue(key, CVariant(GetUnitName(unit)));
}

// Reads an enumeration by name; a missing or unknown name counts as missing.
void ReadByName(IClassProperty& list, std::string_view key, int& field, int (*lookup)(const std::string&))
{
    std::string name;
    const int value = GetPropString(list, key, name) ? lookup(name) : -1;
    // With no usable name, and a list that does not reset missing values, the field keeps what it
    // had.
    if (value >= 0)
        field = value;
    else if (list.ResetsMissing())
        field = 0;
}

int UnitFromName(const std::string& name)
{
    const UnitRecord& record = FindUnit(name);
    // The record found counts only if the unit's own name equals the text exactly; a match under
    // another spelling gives -1.
    return record.unitId >= 0 && GetUnitName(record.unitId) == name ? record.unitId : -1;
}

int ColourModeFromName(const std::string& name)
{
    for (size_t i = 0; i < kColourModeNames.size(); ++i)
        if (kColourModeNames[i] == name) return int(i);
    return -1;
}

} // namespace

CDocumentSizeManager& GetDocumentSizeManager()
{
    static CDocumentSizeManager manager;
    return manager;
}

void CDocumentSizeItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(11);
        CGalleryItem::Serialize(ar);
        ar << LONG(m_width) << LONG(m_height) << DWORD(m_units) << DWORD(m_resolutionUnits) << m_resolution
           << LONG(m_background) << (m_animation != 0) << DWORD(m_colourMode) << LONG(m_bitsPerChannel);
        return;
    }
    // A schema 10 archive ends up with these starting values for colour mode and bits, 0 and 8,
    // because the read of both is skipped.
    LONG schema = 0, width = 0, height = 0, background = 0, bits = 8;
    DWORD units = 0, resolutionUnits = 0, colourMode = 0;
    bool animation = false;
    ar >> schema;
    CGalleryItem::Serialize(ar);
    ar >> width >> height >> units >> resolutionUnits >> m_resolution >> background >> animation;
    if (schema > 10) ar >> colourMode >> bits;
    m_width = width;
    m_height = height;
    m_units = int(units);
    m_resolutionUnits = int(resolutionUnits);
    m_background = background;
    m_animation = animation ? 1 : 0;
    // The five names allow 0 to 4. A stored 7 becomes 0, and so does a negative mode, which was
    // written as a large unsigned number.
    m_colourMode = colourMode < kColourModeNames.size() ? int(colourMode) : 0;
    m_bitsPerChannel = bits;
}

bool CDocumentSizeItem::GetProperties(IClassProperty& list) const
{
    CGalleryItem::GetProperties(list);
    list.SetValue("Width", CVariant(m_width));
    list.SetValue("Height", CVariant(m_height));
    WriteUnit(list, "Units", m_units);
    WriteUnit(list, "ResolutionUnits", m_resolutionUnits);
    list.SetValue("Resolution", CVariant(m_resolution));
    list.SetValue("Background", CVariant(m_background));
    list.SetValue("Animation", CVariant(m_animation));
    // Mode 0 is left out unless defaults are wanted, and the range check keeps the index inside
    // the name table.
    if ((m_colourMode != 0 || list.WritesDefaults()) && m_colourMode >= 0 && m_colourMode < kColourModeCount)
        list.SetValue("ColourMode", CVariant(std::string(kColourModeNames[size_t(m_colourMode)])));
    list.SetValue("BitsPerChannel", CVariant(m_bitsPerChannel));
    return true;
}

bool CDocumentSizeItem::SetProperties(IClassProperty& list)
{
    if (!CGalleryItem::SetProperties(list)) return false;
    // The chain stops at the first number that fails and leaves the later ones unread; the three
    // names below are read regardless.
    const bool numbers = ReadPropOrDefault(list, "Width", m_width, 0, GetPropInt) &&
                         ReadPropOrDefault(list, "Height", m_height, 0, GetPropInt) &&
                         ReadPropOrDefault(list, "Resolution", m_resolution, 0.0, GetPropDouble) &&
                         ReadPropOrDefault(list, "Background", m_background, 0, GetPropInt) &&
                         ReadPropOrDefault(list, "Animation", m_animation, 0, GetPropInt) &&
                         ReadPropOrDefault(list, "BitsPerChannel", m_bitsPerChannel, 0, GetPropInt);
    ReadByName(list, "Units", m_units, UnitFromName);
    ReadByName(list, "ResolutionUnits", m_resolutionUnits, UnitFromName);
    ReadByName(list, "ColourMode", m_colourMode, ColourModeFromName);
    return numbers;
}

std::string CDocumentSizeManager::GetFolderKey() const
{
    return OCResString(PresetGalleryStrings::IDS_DOCUMENT_SIZES_DIR, PresetGalleryStrings::Module());
}

bool CDocumentSizeManager::DoEditItem(CGalleryGroup&, CGalleryItem* item, CGalleryObserver* sender)
{
    return item && RenameGalleryItem(*item, GalleryNameDialog::DocumentSize, sender);
}
