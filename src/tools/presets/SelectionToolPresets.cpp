/*
 * Saves and restores the settings of the selection tools, as an archive and as named keys. The
 * classes form a chain, and most levels call the next one down before handling their own fields,
 * so shared values such as combine mode and feather are dealt with in one place. The magic wand
 * steps outside this chain and goes straight to CToolPreset.
 */
#include "src/tools/presets/SelectionToolPresets.h"

#include "platform/schema/OCFF.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/presets/PresetFields.h"

namespace {

// Position is the stored number, so the default of 1 is "SelmodeAdditive". These spellings are
// what the property tree holds and what is looked up on reading, so they must stay exactly as they
// are.
const char* const kSelectionCombineNames[] = {"SelModeClear",  "SelmodeAdditive", "SelmodeSubtractive",
                                              "SelmodeIntersect", "SelmodeUnion", "SelmodeExclude", ""};

} // namespace

using namespace PresetFields;

IMPLEMENT_SERIAL(CBaseSelectionToolPreset, CToolPreset, 1)

void CBaseSelectionToolPreset::Serialize(CArchive& ar)
{
    SerializeSchema(ar, kSchema);
    CToolPreset::Serialize(ar);
    OCFF::Serialize(ar, m_combineMode);
}

bool CBaseSelectionToolPreset::GetProperties(IClassProperty& list) const
{
    // The default is 1, not 0: "SelModeClear" gets a key, while a missing key stands for
    // "SelmodeAdditive".
    WriteEnum(list, "CombineMode", m_combineMode, kDefaultCombineMode, kSelectionCombineNames);
    return true;
}

bool CBaseSelectionToolPreset::SetProperties(IClassProperty& list)
{
    ReadEnum(list, "CombineMode", m_combineMode, kDefaultCombineMode, kSelectionCombineNames);
    return true;
}

IMPLEMENT_SERIAL(CLassoToolPreset, CBaseSelectionToolPreset, 1)

void CLassoToolPreset::Serialize(CArchive& ar)
{
    SerializeSchema(ar, kSchema);
    CBaseSelectionToolPreset::Serialize(ar);
    OCFF::SerializeAsDWord(ar, m_feather);
    OCFF::SerializeAsBool(ar, m_antialias);
}

// The lasso tools below rely on this method to pass the combine mode on, since they call only this
// level and not the one beneath it.
bool CLassoToolPreset::GetProperties(IClassProperty& list) const
{
    CBaseSelectionToolPreset::GetProperties(list);
    WriteInt(list, "Feather", m_feather);
    WriteInt(list, "Antialias", m_antialias ? 1 : 0);
    return true;
}

bool CLassoToolPreset::SetProperties(IClassProperty& list)
{
    CBaseSelectionToolPreset::SetProperties(list);
    ReadInt(list, "Feather", m_feather);
    ReadInt(list, "Antialias", m_antialias);
    return true;
}

// These two have no property methods of their own and inherit the lasso's, so their trees hold the
// combine mode, feather and anti-alias keys.
IMPLEMENT_TOOL_PRESET_LEAF(CFreehandLassoToolPreset, CLassoToolPreset, ID_TOOL_FREEHAND_LASSO)
IMPLEMENT_TOOL_PRESET_LEAF(CPolygonalLassoToolPreset, CLassoToolPreset, ID_TOOL_POLYGONAL_LASSO)

IMPLEMENT_SERIAL(CMagneticLassoToolPreset, CLassoToolPreset, 1)

int CMagneticLassoToolPreset::GetToolId() const { return int(ID_TOOL_MAGNETIC_LASSO); }

// The calls nest, so the schema numbers come first, outermost class first: magnetic lasso, lasso,
// selection. Then follow the CToolPreset part, combine mode, feather, anti-alias, frequency and
// contrast.
void CMagneticLassoToolPreset::Serialize(CArchive& ar)
{
    SerializeSchema(ar, kSchema);
    CLassoToolPreset::Serialize(ar);
    OCFF::SerializeAsDWord(ar, m_frequency);
    OCFF::SerializeAsDWord(ar, m_contrast);
}

bool CMagneticLassoToolPreset::GetProperties(IClassProperty& list) const
{
    CLassoToolPreset::GetProperties(list);
    WriteInt(list, "Frequency", m_frequency);
    WriteInt(list, "Contrast", m_contrast);
    return true;
}

bool CMagneticLassoToolPreset::SetProperties(IClassProperty& list)
{
    CLassoToolPreset::SetProperties(list);
    ReadInt(list, "Frequency", m_frequency);
    ReadInt(list, "Contrast", m_contrast);
    return true;
}

IMPLEMENT_SERIAL(CQuickLassoToolPreset, CLassoToolPreset, 1)

int CQuickLassoToolPreset::GetToolId() const { return int(ID_TOOL_STANDARD_SELECTION); }

void CQuickLassoToolPreset::Serialize(CArchive& ar)
{
    SerializeSchema(ar, kSchema);
    CLassoToolPreset::Serialize(ar);
    OCFF::SerializeAsDWord(ar, m_mode);
    OCFF::SerializeAsDWord(ar, m_style);
    OCFF::Serialize(ar, m_size);
}

bool CQuickLassoToolPreset::GetProperties(IClassProperty& list) const
{
    CLassoToolPreset::GetProperties(list);
    WriteInt(list, "Mode", m_mode);
    WriteInt(list, "Style", m_style);
    list.SetValue("Size", CVariant(m_size));
    return true;
}

bool CQuickLassoToolPreset::SetProperties(IClassProperty& list)
{
    CLassoToolPreset::SetProperties(list);
    ReadInt(list, "Mode", m_mode);
    ReadInt(list, "Style", m_style);
    // An unreadable size keeps the old one, and a missing one becomes an empty CSize only if the
    // tree resets.
    if (const CVariant* size = list.FindValue("Size")) {
        if (const auto read = size->AsSize()) m_size = *read;
    } else if (list.ResetsMissing()) {
        m_size = CSize();
    }
    return true;
}

IMPLEMENT_SERIAL(CMagicWandToolPreset, CBaseSelectionToolPreset, 1)

int CMagicWandToolPreset::GetToolId() const { return int(ID_TOOL_MAGICWAND); }

// No combine-mode level: the wand's own schema, then CToolPreset's.
void CMagicWandToolPreset::Serialize(CArchive& ar)
{
    SerializeSchema(ar, kSchema);
    CToolPreset::Serialize(ar);
    OCFF::SerializeAsDWord(ar, m_tolerance);
    OCFF::SerializeAsBool(ar, m_contiguous);
    OCFF::SerializeAsBool(ar, m_sampleMerged);
    // This flag is a bool and uses the plain Serialize, unlike the two int flags above it. The
    // property methods make the same split between WriteBool and WriteInt.
    OCFF::Serialize(ar, m_antialias);
}

// The base method is not called, so no combine mode is written, and SetProperties likewise leaves
// the inherited member as it was.
bool CMagicWandToolPreset::GetProperties(IClassProperty& list) const
{
    WriteInt(list, "Tolerance", m_tolerance);
    WriteInt(list, "Contiguous", m_contiguous ? 1 : 0);
    WriteInt(list, "SampleMerged", m_sampleMerged ? 1 : 0);
    WriteBool(list, "Antialias", m_antialias);
    return true;
}

bool CMagicWandToolPreset::SetProperties(IClassProperty& list)
{
    ReadInt(list, "Tolerance", m_tolerance);
    ReadInt(list, "Contiguous", m_contiguous);
    ReadInt(list, "SampleMerged", m_sampleMerged);
    ReadBool(list, "Antialias", m_antialias);
    return true;
}

IMPLEMENT_SERIAL(CQuickShapeToolPreset, CBaseSelectionToolPreset, 1)

int CQuickShapeToolPreset::GetToolId() const { return int(ID_TOOL_QUICKSHAPE_SELECTION); }

// Feather and anti-alias are handled here because this class derives from the selection level, not
// from the lasso level. A change to the lasso's fields has to be repeated here if both should
// match.
void CQuickShapeToolPreset::Serialize(CArchive& ar)
{
    SerializeSchema(ar, kSchema);
    CBaseSelectionToolPreset::Serialize(ar);
    OCFF::SerializeAsDWord(ar, m_feather);
    OCFF::SerializeAsBool(ar, m_antialias);
    OCFF::SerializeAsDWord(ar, m_shapeIndex);
}

bool CQuickShapeToolPreset::GetProperties(IClassProperty& list) const
{
    CBaseSelectionToolPreset::GetProperties(list);
    WriteInt(list, "Feather", m_feather);
    WriteInt(list, "Antialias", m_antialias ? 1 : 0);
    WriteInt(list, "ShapeIndex", m_shapeIndex);
    return true;
}

bool CQuickShapeToolPreset::SetProperties(IClassProperty& list)
{
    CBaseSelectionToolPreset::SetProperties(list);
    ReadInt(list, "Feather", m_feather);
    // A new preset starts with anti-alias at 1, but a missing key in a tree that resets gives 0.
    ReadInt(list, "Antialias", m_antialias);
    ReadInt(list, "ShapeIndex", m_shapeIndex);
    return true;
}
