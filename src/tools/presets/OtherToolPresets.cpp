/*
 * Stores the settings of the crop, eraser, shape, fill and similar tools in two forms: a binary
 * archive, through Serialize, and a tree of named keys, through GetProperties and SetProperties.
 * Serialize serves both loading and saving, so the order of its calls is the archive's layout: the
 * class's schema number, then the base's part, then its own fields. The property methods look
 * values up by key, so their order matters only where one value decides whether another is
 * handled, as with the flood fill's type and pattern. PresetFields applies the rules for missing
 * and default values, and the name tables here turn enumeration numbers into text.
 */
#include "src/tools/presets/OtherToolPresets.h"

#include "platform/raster/BlendMode.h"
#include "platform/schema/OCFF.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/presets/PresetFields.h"
#include "src/util/units/UnitTable.h"

#include <string>
#include <vector>

namespace {

// A name's position is the number held in the preset, so 2 is "Intersect". The text is what the
// property tree stores: reordering the entries changes what existing archives mean, and respelling
// one stops ReadEnum from finding it in existing trees. The last, empty entry marks the end and
// must stay last.
const char* const kShapeCombineNames[] = {"Add", "Subtract", "Intersect", "Exclude", "None", ""};
const char* const kResampleNames[] = {"NearestNeighbour", "Bilinear", "Bicubic", ""};
const char* const kSelectionModeNames[] = {"Normal", "Outline", ""};

// The program's unit names by unit id (an id without a unit gets a name of its own), ending
// with an empty name.
const char* const* UnitNames()
{
    // Ids 0 to 31 get an entry, so with the closing empty name the finished table has 33 pointers.
    constexpr int kUnitIds = 32;
    // Built once, on the first call, and never changed afterwards. That matters because the
    // pointer table below refers to the characters held inside these strings.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int unit = 0; unit < kUnitIds; ++unit) {
            std::string name = GetUnitName(unit);
            // The made-up name keeps positions equal to unit ids, and it keeps an empty string out
            // of the middle, where it would look like the end of the table. If id 5 had no name,
            // its entry would be "Unit5".
            all.push_back(name.empty() ? "Unit" + std::to_string(unit) : std::move(name));
        }
        return all;
    }();
    // Must come after the strings, since it takes their addresses. Both are static, so the pointer
    // returned to callers stays valid after the function ends.
    static const std::vector<const char*> table = [] {
        std::vector<const char*> pointers;
        for (const std::string& name : names) pointers.push_back(name.c_str());
        pointers.push_back("");
        return pointers;
    }();
    return table.data();
}

} // namespace

using namespace PresetFields;

// Expands to two statements, so it needs a braced block: after an unbraced if, only the first
// would depend on the condition. The argument must be the direct base class, or the fields of the
// level passed over would drop out of the archive. The schema number returned by the first call is
// not used, so the fields that follow are the same whatever number was read.
#define PRESET_SCHEMA_AND_BASE(base)                                                                                   \
    SerializeSchema(ar, kSchema);                                                                                      \
    base::Serialize(ar)

// --- Colour pickup ---

IMPLEMENT_SERIAL(CDropperToolPreset, CToolPreset, 1)
int CDropperToolPreset::GetToolId() const { return int(ID_TOOL_DROPPER); }

void CDropperToolPreset::Serialize(CArchive& ar)
{
    PRESET_SCHEMA_AND_BASE(CToolPreset);
    OCFF::SerializeAsDWord(ar, m_sampleSize);
}

bool CDropperToolPreset::GetProperties(IClassProperty& list) const
{
    WriteInt(list, "SampleSize", m_sampleSize);
    return true;
}

// Without a stored sample size, a tree that resets missing values leaves 0 here, not the 1 a new
// preset starts with.
bool CDropperToolPreset::SetProperties(IClassProperty& list)
{
    ReadInt(list, "SampleSize", m_sampleSize);
    return true;
}

// --- Crop ---

IMPLEMENT_SERIAL(CCropToolPreset, CToolPreset, 1)
int CCropToolPreset::GetToolId() const { return int(ID_TOOL_CROP); }

// The fields have no keys in the archive, so each is known only by its place. Adding, removing or
// moving a call shifts everything after it and makes archives already written unreadable in the
// new order.
void CCropToolPreset::Serialize(CArchive& ar)
{
    PRESET_SCHEMA_AND_BASE(CToolPreset);
    OCFF::SerializeAsBool(ar, m_shadeCroppedArea);
    OCFF::Serialize(ar, m_colour);
    OCFF::SerializeAsDWord(ar, m_opacity);
    OCFF::SerializeAsDWord(ar, m_style);
    OCFF::Serialize(ar, m_width);
    OCFF::Serialize(ar, m_height);
    OCFF::SerializeAsBool(ar, m_drawThirds);
    OCFF::Serialize(ar, m_units);
}

bool CCropToolPreset::GetProperties(IClassProperty& list) const
{
    // The flag is an int, so it is reduced to 0 or 1 before it is written.
    WriteInt(list, "ShadeCroppedArea", m_shadeCroppedArea ? 1 : 0);
    list.SetValue("Colour", CVariant(m_colour));
    WriteInt(list, "Opacity", m_opacity);
    WriteInt(list, "Style", m_style);
    // Width and height go into a child node of their own, so SetProperties has to look for "Size"
    // first and then for the two values inside it.
    IClassProperty* size = list.AddChild("Size");
    size->SetValue("Width", CVariant(m_width));
    size->SetValue("Height", CVariant(m_height));
    WriteInt(list, "DrawThirds", m_drawThirds ? 1 : 0);
    // Unit 1 is the default, so its key is left out unless the tree asks for defaults. Any other
    // unit is stored by its name in the table, not by its number.
    WriteEnum(list, "Units", m_units, kDefaultUnits, UnitNames());
    return true;
}

// Absent values reset to zero, not to the initial values of the class: with such a tree a missing
// "Opacity" gives 0, although a new preset has 50. Units is the exception, as it returns to
// kDefaultUnits.
bool CCropToolPreset::SetProperties(IClassProperty& list)
{
    ReadInt(list, "ShadeCroppedArea", m_shadeCroppedArea);
    // Follows the same three outcomes as ReadInt, written out because the colour is unsigned: a
    // readable value is taken, an unreadable one leaves the old colour, and a missing one becomes
    // 0 only if the tree resets.
    if (const CVariant* colour = list.FindValue("Colour")) {
        if (const auto read = colour->AsUInt()) m_colour = *read;
    } else if (list.ResetsMissing()) {
        m_colour = 0;
    }
    ReadInt(list, "Opacity", m_opacity);
    ReadInt(list, "Style", m_style);
    if (const IClassProperty* size = list.GetChild("Size")) {
        const CVariant* width = size->FindValue("Width");
        const CVariant* height = size->FindValue("Height");
        // The two are taken together or not at all. A node with a Width of 4 and no Height leaves
        // both old values in place, so a new width is never paired with an old height. The reset
        // below applies only when the whole node is absent.
        if (width && width->AsDouble() && height && height->AsDouble()) {
            m_width = *width->AsDouble();
            m_height = *height->AsDouble();
        }
    } else if (list.ResetsMissing()) {
        m_width = m_height = 0.0;
    }
    ReadInt(list, "DrawThirds", m_drawThirds);
    ReadEnum(list, "Units", m_units, kDefaultUnits, UnitNames());
    return true;
}

// --- Straighten ---

IMPLEMENT_SERIAL(CStraightenToolPreset, CToolPreset, 1)
int CStraightenToolPreset::GetToolId() const { return int(ID_TOOL_STRAIGHTEN); }

void CStraightenToolPreset::Serialize(CArchive& ar)
{
    PRESET_SCHEMA_AND_BASE(CToolPreset);
    OCFF::SerializeAsBool(ar, m_rotateAllLayers);
    OCFF::SerializeAsDWord(ar, m_canvasSizeOption);
}

bool CStraightenToolPreset::GetProperties(IClassProperty& list) const
{
    // This flag is a real bool, so WriteBool does the conversion to 0 or 1 that the crop preset
    // does by hand for its int flags.
    WriteBool(list, "RotateAllLayers", m_rotateAllLayers);
    WriteInt(list, "CanvasSizeOption", m_canvasSizeOption);
    return true;
}

bool CStraightenToolPreset::SetProperties(IClassProperty& list)
{
    ReadBool(list, "RotateAllLayers", m_rotateAllLayers);
    ReadInt(list, "CanvasSizeOption", m_canvasSizeOption);
    return true;
}

// --- Image map ---

IMPLEMENT_TOOL_PRESET_LEAF(CImageMapRectToolPreset, CToolPreset, ID_TOOL_IMAGEMAP_RECT)
IMPLEMENT_TOOL_PRESET_LEAF(CImageMapCircleToolPreset, CToolPreset, ID_TOOL_IMAGEMAP_CIRCLE)

// --- Flood eraser ---

IMPLEMENT_SERIAL(CMagicEraserToolPreset, CToolPreset, 1)
int CMagicEraserToolPreset::GetToolId() const { return int(ID_TOOL_MAGICERASER); }

// The three flags follow the two numbers here in the same order as in the property methods, but
// only the archive depends on that order.
void CMagicEraserToolPreset::Serialize(CArchive& ar)
{
    PRESET_SCHEMA_AND_BASE(CToolPreset);
    OCFF::SerializeAsDWord(ar, m_tolerance);
    OCFF::SerializeAsDWord(ar, m_opacity);
    OCFF::SerializeAsBool(ar, m_useAllLayers);
    OCFF::SerializeAsBool(ar, m_antialiased);
    OCFF::SerializeAsBool(ar, m_contiguous);
}

bool CMagicEraserToolPreset::GetProperties(IClassProperty& list) const
{
    WriteInt(list, "Tolerance", m_tolerance);
    WriteInt(list, "Opacity", m_opacity);
    WriteBool(list, "UseAllLayers", m_useAllLayers);
    WriteBool(list, "AntiAliased", m_antialiased);
    WriteBool(list, "Contiguous", m_contiguous);
    return true;
}

bool CMagicEraserToolPreset::SetProperties(IClassProperty& list)
{
    ReadInt(list, "Tolerance", m_tolerance);
    ReadInt(list, "Opacity", m_opacity);
    ReadBool(list, "UseAllLayers", m_useAllLayers);
    ReadBool(list, "AntiAliased", m_antialiased);
    ReadBool(list, "Contiguous", m_contiguous);
    return true;
}

// --- Shapes and lines ---

IMPLEMENT_SERIAL(CShapeToolPreset, CToolPreset, 1)
int CShapeToolPreset::GetToolId() const { return int(ID_TOOL_QUICKSHAPE); }

// Blend mode and combine mode are unsigned long and go through the plain Serialize, while the int
// fields use SerializeAsDWord or SerializeAsBool. Exchanging one call for another may change the
// stored layout, even where the value would fit.
void CShapeToolPreset::Serialize(CArchive& ar)
{
    PRESET_SCHEMA_AND_BASE(CToolPreset);
    OCFF::SerializeAsDWord(ar, m_shapeId);
    OCFF::SerializeAsDWord(ar, m_mode);
    OCFF::Serialize(ar, m_blendMode);
    OCFF::SerializeAsDWord(ar, m_opacity);
    OCFF::SerializeAsBool(ar, m_antialiased);
    OCFF::Serialize(ar, m_combineMode);
}

bool CShapeToolPreset::GetProperties(IClassProperty& list) const
{
    WriteInt(list, "ShapeId", m_shapeId);
    WriteInt(list, "Mode", m_mode);
    // The archive holds the blend mode as a number but the tree holds its name, so the two forms
    // depend on different things: the archive on the numbering, the tree on the spelling.
    WriteEnum(list, "BlendMode", m_blendMode, 0, BlendMode::GetNames());
    WriteInt(list, "Opacity", m_opacity);
    WriteInt(list, "Antialiased", m_antialiased ? 1 : 0);
    WriteEnum(list, "CombineMode", m_combineMode, 0, kShapeCombineNames);
    return true;
}

bool CShapeToolPreset::SetProperties(IClassProperty& list)
{
    ReadInt(list, "ShapeId", m_shapeId);
    ReadInt(list, "Mode", m_mode);
    ReadEnum(list, "BlendMode", m_blendMode, 0, BlendMode::GetNames());
    ReadInt(list, "Opacity", m_opacity);
    // Read as an int because the member is one, so a stored 5 is kept as 5. GetProperties writes
    // it back as 1.
    ReadInt(list, "Antialiased", m_antialiased);
    ReadEnum(list, "CombineMode", m_combineMode, 0, kShapeCombineNames);
    return true;
}

IMPLEMENT_SERIAL(CLineToolPreset, CShapeToolPreset, 1)
int CLineToolPreset::GetToolId() const { return int(ID_TOOL_LINE); }

// Naming CShapeToolPreset as the base gives the order: line schema, shape schema, the CToolPreset
// part, the shape's fields, then the weight.
void CLineToolPreset::Serialize(CArchive& ar)
{
    PRESET_SCHEMA_AND_BASE(CShapeToolPreset);
    OCFF::SerializeAsDWord(ar, m_weight);
}

// The shape's keys and "Weight" end up in the same node, so a key added here must not repeat one
// that the shape level uses.
bool CLineToolPreset::GetProperties(IClassProperty& list) const
{
    CShapeToolPreset::GetProperties(list);
    WriteInt(list, "Weight", m_weight);
    return true;
}

bool CLineToolPreset::SetProperties(IClassProperty& list)
{
    CShapeToolPreset::SetProperties(list);
    ReadInt(list, "Weight", m_weight);
    return true;
}

IMPLEMENT_SERIAL(CFreehandLineToolPreset, CToolPreset, 1)
int CFreehandLineToolPreset::GetToolId() const { return int(ID_TOOL_FREEHAND_LINE); }

// This class derives straight from CToolPreset, so it carries its own mode and combine mode. A
// change to the shape preset's fields does not reach it.
void CFreehandLineToolPreset::Serialize(CArchive& ar)
{
    PRESET_SCHEMA_AND_BASE(CToolPreset);
    OCFF::SerializeAsDWord(ar, m_smoothness);
    OCFF::SerializeAsDWord(ar, m_mode);
    OCFF::Serialize(ar, m_combineMode);
}

bool CFreehandLineToolPreset::GetProperties(IClassProperty& list) const
{
    WriteInt(list, "Smoothness", m_smoothness);
    WriteInt(list, "Mode", m_mode);
    WriteEnum(list, "CombineMode", m_combineMode, 0, kShapeCombineNames);
    return true;
}

bool CFreehandLineToolPreset::SetProperties(IClassProperty& list)
{
    ReadInt(list, "Smoothness", m_smoothness);
    ReadInt(list, "Mode", m_mode);
    ReadEnum(list, "CombineMode", m_combineMode, 0, kShapeCombineNames);
    return true;
}

IMPLEMENT_SERIAL(CCurveToolPreset, CToolPreset, 1)
int CCurveToolPreset::GetToolId() const { return int(ID_TOOL_CURVE); }

void CCurveToolPreset::Serialize(CArchive& ar)
{
    PRESET_SCHEMA_AND_BASE(CToolPreset);
    OCFF::SerializeAsDWord(ar, m_mode);
    OCFF::Serialize(ar, m_combineMode);
}

bool CCurveToolPreset::GetProperties(IClassProperty& list) const
{
    WriteInt(list, "Mode", m_mode);
    // Combine mode 0, "Add", leaves no key unless the tree writes defaults. Mode 3 is stored as
    // "Exclude".
    WriteEnum(list, "CombineMode", m_combineMode, 0, kShapeCombineNames);
    return true;
}

bool CCurveToolPreset::SetProperties(IClassProperty& list)
{
    ReadInt(list, "Mode", m_mode);
    ReadEnum(list, "CombineMode", m_combineMode, 0, kShapeCombineNames);
    return true;
}

// --- Deform ---

IMPLEMENT_SERIAL(CDeformToolPreset, CToolPreset, 1)

void CDeformToolPreset::Serialize(CArchive& ar)
{
    PRESET_SCHEMA_AND_BASE(CToolPreset);
    // GetToolId returns this member instead of a constant, so the archive has to carry it. It is
    // -1 until a value is read or assigned.
    OCFF::SerializeAsDWord(ar, m_toolId);
    OCFF::Serialize(ar, m_resampleMethod);
    OCFF::Serialize(ar, m_selectionMode);
}

bool CDeformToolPreset::GetProperties(IClassProperty& list) const
{
    WriteInt(list, "ToolId", m_toolId);
    // A resample method of 2 is stored as "Bicubic", while 0 is the default and is normally left
    // out.
    WriteEnum(list, "ResampleMethod", m_resampleMethod, 0, kResampleNames);
    WriteEnum(list, "SelectionMode", m_selectionMode, 0, kSelectionModeNames);
    return true;
}

bool CDeformToolPreset::SetProperties(IClassProperty& list)
{
    ReadInt(list, "ToolId", m_toolId);
    ReadEnum(list, "ResampleMethod", m_resampleMethod, 0, kResampleNames);
    ReadEnum(list, "SelectionMode", m_selectionMode, 0, kSelectionModeNames);
    return true;
}

// --- Gradient fill ---

IMPLEMENT_SERIAL(CGradientFillToolPreset, CToolPreset, 1)
int CGradientFillToolPreset::GetToolId() const { return int(ID_TOOL_GRADIENTFILL); }

void CGradientFillToolPreset::Serialize(CArchive& ar)
{
    PRESET_SCHEMA_AND_BASE(CToolPreset);
    OCFF::SerializeAsDWord(ar, m_fillType);
    OCFF::Serialize(ar, m_blendMode);
    OCFF::SerializeAsDWord(ar, m_opacity);
    OCFF::Serialize(ar, m_reverse);
    OCFF::Serialize(ar, m_transparencyEnabled);
    // The gradient comes last and is handled whatever the fill type is. On loading, if no object
    // comes back, the gradient already held stays.
    SerializeObject(ar, m_gradient);
}

bool CGradientFillToolPreset::GetProperties(IClassProperty& list) const
{
    WriteInt(list, "FillType", m_fillType);
    WriteEnum(list, "BlendMode", m_blendMode, 0, BlendMode::GetNames());
    WriteInt(list, "Opacity", m_opacity);
    WriteBool(list, "Reverse", m_reverse);
    WriteBool(list, "TransparencyEnabled", m_transparencyEnabled);
    // With no gradient held, nothing is written unless the tree asks for defaults, and then the
    // child node is added but left empty.
    WriteObjectKey(list, "Gradient", m_gradient);
    return true;
}

bool CGradientFillToolPreset::SetProperties(IClassProperty& list)
{
    ReadInt(list, "FillType", m_fillType);
    ReadEnum(list, "BlendMode", m_blendMode, 0, BlendMode::GetNames());
    ReadInt(list, "Opacity", m_opacity);
    ReadBool(list, "Reverse", m_reverse);
    ReadBool(list, "TransparencyEnabled", m_transparencyEnabled);
    ReadObjectKey(list, "Gradient", m_gradient);
    return true;
}

// --- Flood fill ---

IMPLEMENT_SERIAL(CFloodFillToolPreset, CToolPreset, 1)
int CFloodFillToolPreset::GetToolId() const { return int(ID_TOOL_FLOODFILL); }

// The fill type must be handled before the test at the end. When loading, that test sees the value
// just read, so it expects a pattern exactly when one was saved.
void CFloodFillToolPreset::Serialize(CArchive& ar)
{
    PRESET_SCHEMA_AND_BASE(CToolPreset);
    OCFF::SerializeAsDWord(ar, m_tolerance);
    OCFF::SerializeAsDWord(ar, m_opacity);
    OCFF::SerializeAsDWord(ar, m_fillType);
    OCFF::Serialize(ar, m_blendMode);
    OCFF::SerializeAsBool(ar, m_antialias);
    OCFF::SerializeAsBool(ar, m_contiguous);
    OCFF::SerializeAsBool(ar, m_sampleMerged);
    if (m_fillType == kPatternFill) SerializeObject(ar, m_pattern);
}

bool CFloodFillToolPreset::GetProperties(IClassProperty& list) const
{
    WriteInt(list, "Tolerance", m_tolerance);
    WriteInt(list, "Opacity", m_opacity);
    WriteInt(list, "FillType", m_fillType);
    WriteEnum(list, "BlendMode", m_blendMode, 0, BlendMode::GetNames());
    WriteBool(list, "Antialias", m_antialias);
    WriteBool(list, "Contiguous", m_contiguous);
    WriteBool(list, "SampleMerged", m_sampleMerged);
    // A pattern left over from an earlier pattern fill is not written while another fill type is
    // set.
    if (m_fillType == kPatternFill) WriteObjectKey(list, "Pattern", m_pattern);
    return true;
}

bool CFloodFillToolPreset::SetProperties(IClassProperty& list)
{
    ReadInt(list, "Tolerance", m_tolerance);
    ReadInt(list, "Opacity", m_opacity);
    ReadInt(list, "FillType", m_fillType);
    ReadEnum(list, "BlendMode", m_blendMode, 0, BlendMode::GetNames());
    ReadBool(list, "Antialias", m_antialias);
    ReadBool(list, "Contiguous", m_contiguous);
    ReadBool(list, "SampleMerged", m_sampleMerged);
    // Depends on "FillType" having been read above. With any other type the child node is ignored
    // and a pattern already held is kept, not released.
    if (m_fillType == kPatternFill) ReadObjectKey(list, "Pattern", m_pattern);
    return true;
}
