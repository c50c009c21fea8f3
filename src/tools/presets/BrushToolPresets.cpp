/*
 * Stores and restores the brush tools' presets in two forms: a binary archive and a list of named
 * properties. In the archive a level writes its schema number, then its parent level, then its own
 * members, and loading runs through the same calls, so the order of the calls is the file layout.
 * In the property form a derived level likewise lets its parent go first. The background eraser
 * departs from this: it skips the brush level in both forms and marks it as not held.
 */
#include "src/tools/presets/BrushToolPresets.h"

#include "platform/raster/BlendMode.h"
#include "platform/schema/OCFF.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/presets/PresetFields.h"

namespace {

// Names are tied to values by their position, so reordering a table would change what stored names
// mean. An empty string closes each of the three tables.
const char* const kWarpStyleNames[] = {"Warp_Elastic", "Warp_ThickThin", "Warp_Reflect", "Warp_Punch",
                                       "Warp_Pinch",   "Warp_TwirlCW",   "Warp_TwirlACW", "Warp_Reconstruct", ""};
const char* const kLimitNames[] = {"LimitContiguous", "LimitDiscontiguous", "LimitEdgedetect", ""};
const char* const kSampleNames[] = {"SampleContinuous", "SampleOnce", "SampleBgswatch", ""};

} // namespace

using namespace PresetFields;

IMPLEMENT_SERIAL(CBrushToolPreset, CToolPreset, 1)

void CBrushToolPreset::SerializeBrushMembers(CArchive& ar)
{
    // These calls serve both directions, so moving one would break files already written. The slot
    // for the tip must stay even while it holds null, or the two switches after it would be read
    // from the wrong place.
    OCFF::Serialize(ar, m_blendMode);
    OCFF::SerializeAsDWord(ar, m_opacity);
    OCFF::SerializeAsDWord(ar, m_flow);
    // The brush tip's place: no tip is held yet, and one read is dropped.
    if (ar.IsStoring()) ar.WriteObject(nullptr);
    else delete ar.ReadOwnedObject(nullptr);
    // The two switches are ints in memory but are stored as bools.
    OCFF::SerializeAsBool(ar, m_airbrush);
    OCFF::SerializeAsBool(ar, m_useAllLayers);
}

void CBrushToolPreset::Serialize(CArchive& ar)
{
    SerializeSchema(ar, kSchema);
    CToolPreset::Serialize(ar);
    // Kept apart from Serialize so that the brush members can be handled without the schema number
    // and the base level.
    SerializeBrushMembers(ar);
}

bool CBrushToolPreset::GetProperties(IClassProperty& list) const
{
    WriteEnum(list, "BlendMode", m_blendMode, 0, BlendMode::GetNames());
    WriteInt(list, "Opacity", m_opacity);
    WriteInt(list, "Flow", m_flow);
    // Any nonzero switch is written as 1.
    WriteInt(list, "AirBrush", m_airbrush ? 1 : 0);
    WriteInt(list, "UseAllLayers", m_useAllLayers ? 1 : 0);
    return true;
}

bool CBrushToolPreset::SetProperties(IClassProperty& list)
{
    ReadEnum(list, "BlendMode", m_blendMode, 0, BlendMode::GetNames());
    ReadInt(list, "Opacity", m_opacity);
    ReadInt(list, "Flow", m_flow);
    ReadInt(list, "AirBrush", m_airbrush);
    ReadInt(list, "UseAllLayers", m_useAllLayers);
    // Reports success whatever the list held; the results of the single reads are not looked at.
    return true;
}

// The leaf classes tie a preset class to its tool's command id.
IMPLEMENT_TOOL_PRESET_LEAF(CSmudgeToolPreset, CBrushToolPreset, ID_TOOL_SMUDGE)
IMPLEMENT_TOOL_PRESET_LEAF(CBlurToolPreset, CBrushToolPreset, ID_TOOL_BLUR)
IMPLEMENT_TOOL_PRESET_LEAF(CSharpenToolPreset, CBrushToolPreset, ID_TOOL_SHARPEN)
IMPLEMENT_TOOL_PRESET_LEAF(CPaintbrushToolPreset, CBrushToolPreset, ID_TOOL_PAINTBRUSH)
IMPLEMENT_TOOL_PRESET_LEAF(CPencilToolPreset, CBrushToolPreset, ID_TOOL_PENCIL)
IMPLEMENT_TOOL_PRESET_LEAF(CPictureBrushToolPreset, CBrushToolPreset, ID_TOOL_PICTUREBRUSH)
IMPLEMENT_TOOL_PRESET_LEAF(CReplaceColourToolPreset, CBrushToolPreset, ID_TOOL_REPLACE_COLOUR_BRUSH)

IMPLEMENT_SERIAL(CToneToolPreset, CBrushToolPreset, 1)

void CToneToolPreset::Serialize(CArchive& ar)
{
    // The schema found in the file is kept, because it decides below whether the tone members are
    // there to read.
    const int stored = SerializeSchema(ar, kToneSchema);
    // The brush level writes a schema number of its own, so the tone schema does not affect how
    // that level is read.
    CBrushToolPreset::Serialize(ar);
    // A file with the older schema ends after the brush level. Reading on would take bytes that
    // belong to whatever follows, so range and exposure keep their values, 1 and 100 in a new
    // preset. Storing does not return here and writes both.
    if (ar.IsLoading() && stored <= kSchema) return;
    OCFF::SerializeAsDWord(ar, m_range);
    OCFF::SerializeAsDWord(ar, m_exposure);
}

bool CToneToolPreset::GetProperties(IClassProperty& list) const
{
    CBrushToolPreset::GetProperties(list);
    WriteInt(list, "Range", m_range);
    WriteInt(list, "Exposure", m_exposure);
    return true;
}

bool CToneToolPreset::SetProperties(IClassProperty& list)
{
    CBrushToolPreset::SetProperties(list);
    ReadInt(list, "Range", m_range);
    ReadInt(list, "Exposure", m_exposure);
    return true;
}

// Dodge, burn and sponge share the tone level and differ in their tool ids.
IMPLEMENT_TOOL_PRESET_LEAF(CDodgeToolPreset, CToneToolPreset, ID_TOOL_DODGE)
IMPLEMENT_TOOL_PRESET_LEAF(CBurnToolPreset, CToneToolPreset, ID_TOOL_BURN)
IMPLEMENT_TOOL_PRESET_LEAF(CSpongeToolPreset, CToneToolPreset, ID_TOOL_SPONGE)

IMPLEMENT_SERIAL(CWarpToolPreset, CBrushToolPreset, 1)

int CWarpToolPreset::GetToolId() const { return int(ID_TOOL_WARP); }

void CWarpToolPreset::Serialize(CArchive& ar)
{
    SerializeSchema(ar, kSchema);
    CBrushToolPreset::Serialize(ar);
    // The style follows the whole brush level, and loading relies on that order. The archive holds
    // it as a number, while the property form uses its name.
    OCFF::Serialize(ar, m_style);
}

bool CWarpToolPreset::GetProperties(IClassProperty& list) const
{
    CBrushToolPreset::GetProperties(list);
    WriteEnum(list, "Style", m_style, 0, kWarpStyleNames);
    return true;
}

bool CWarpToolPreset::SetProperties(IClassProperty& list)
{
    CBrushToolPreset::SetProperties(list);
    ReadEnum(list, "Style", m_style, 0, kWarpStyleNames);
    return true;
}

IMPLEMENT_SERIAL(CCloneToolPreset, CBrushToolPreset, 1)

int CCloneToolPreset::GetToolId() const { return int(ID_TOOL_CLONE); }

void CCloneToolPreset::Serialize(CArchive& ar)
{
    SerializeSchema(ar, kSchema);
    CBrushToolPreset::Serialize(ar);
    // Held as an int but archived as a bool, like the brush level's own switches.
    OCFF::SerializeAsBool(ar, m_aligned);
}

bool CCloneToolPreset::GetProperties(IClassProperty& list) const
{
    CBrushToolPreset::GetProperties(list);
    WriteInt(list, "Aligned", m_aligned ? 1 : 0);
    return true;
}

bool CCloneToolPreset::SetProperties(IClassProperty& list)
{
    CBrushToolPreset::SetProperties(list);
    ReadInt(list, "Aligned", m_aligned);
    return true;
}

IMPLEMENT_SERIAL(CPatternBrushToolPreset, CBrushToolPreset, 1)

int CPatternBrushToolPreset::GetToolId() const { return int(ID_TOOL_PATTERN_BRUSH); }

void CPatternBrushToolPreset::Serialize(CArchive& ar)
{
    SerializeSchema(ar, kSchema);
    CBrushToolPreset::Serialize(ar);
    OCFF::SerializeAsBool(ar, m_aligned);
    // The pattern comes last in the archive, and m_pattern may be null when the tool has none.
    SerializeObject(ar, m_pattern);
}

bool CPatternBrushToolPreset::GetProperties(IClassProperty& list) const
{
    CBrushToolPreset::GetProperties(list);
    WriteInt(list, "Aligned", m_aligned ? 1 : 0);
    // The property form refers to the pattern by a key, where the archive takes the object itself.
    WriteObjectKey(list, "Pattern", m_pattern);
    return true;
}

bool CPatternBrushToolPreset::SetProperties(IClassProperty& list)
{
    CBrushToolPreset::SetProperties(list);
    ReadInt(list, "Aligned", m_aligned);
    ReadObjectKey(list, "Pattern", m_pattern);
    return true;
}

IMPLEMENT_SERIAL(CEraserToolPreset, CBrushToolPreset, 1)

int CEraserToolPreset::GetToolId() const { return int(ID_TOOL_ERASER); }

void CEraserToolPreset::Serialize(CArchive& ar)
{
    const int stored = SerializeSchema(ar, kEraserSchema);
    CBrushToolPreset::Serialize(ar);
    // Storing writes the flag unconditionally; loading reads it only if the file's schema is above
    // kSchema. From an older file the flag keeps its value, false in a new preset.
    if (ar.IsStoring()) ar << m_pencil;
    else if (stored > kSchema) ar >> m_pencil;
}

bool CEraserToolPreset::GetProperties(IClassProperty& list) const
{
    CBrushToolPreset::GetProperties(list);
    WriteBool(list, "Pencil", m_pencil);
    return true;
}

bool CEraserToolPreset::SetProperties(IClassProperty& list)
{
    CBrushToolPreset::SetProperties(list);
    ReadBool(list, "Pencil", m_pencil);
    return true;
}

IMPLEMENT_SERIAL(CBgEraserToolPreset, CBrushToolPreset, 1)

int CBgEraserToolPreset::GetToolId() const { return int(ID_TOOL_BGERASER); }

void CBgEraserToolPreset::Serialize(CArchive& ar)
{
    SerializeSchema(ar, kSchema);
    // Calls the base preset directly and passes over CBrushToolPreset::Serialize. Going through
    // the brush level would add its schema and members to the file and shift the four values
    // below.
    CToolPreset::Serialize(ar);
    OCFF::SerializeAsDWord(ar, m_tolerance);
    OCFF::Serialize(ar, m_foregroundProtect);
    OCFF::Serialize(ar, m_limitType);
    OCFF::Serialize(ar, m_sampleType);
    // Loading fills none of the brush members, so they still hold defaults that must not reach the
    // tool. Storing leaves the flag alone.
    if (ar.IsLoading()) m_brushLevelHeld = false;
}

bool CBgEraserToolPreset::GetProperties(IClassProperty& list) const
{
    // The brush level's GetProperties is not called, so blend mode, opacity and the rest do not
    // appear in the list.
    WriteInt(list, "Tolerance", m_tolerance);
    WriteBool(list, "FgProtect", m_foregroundProtect);
    WriteEnum(list, "LimitType", m_limitType, 0, kLimitNames);
    WriteEnum(list, "SampleType", m_sampleType, 0, kSampleNames);
    return true;
}

bool CBgEraserToolPreset::SetProperties(IClassProperty& list)
{
    ReadInt(list, "Tolerance", m_tolerance);
    ReadBool(list, "FgProtect", m_foregroundProtect);
    ReadEnum(list, "LimitType", m_limitType, 0, kLimitNames);
    ReadEnum(list, "SampleType", m_sampleType, 0, kSampleNames);
    // As after loading from an archive, the brush members were not read and must not be applied.
    m_brushLevelHeld = false;
    return true;
}
