/*
 * Keeps the zoom tool's two switches in an archive form and in a property form, each read back by
 * the order or the names it was written with.
 */
#include "src/tools/presets/ZoomToolPreset.h"

#include "platform/schema/OCFF.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/presets/PresetFields.h"

IMPLEMENT_SERIAL(CZoomToolPreset, CToolPreset, 1)

int CZoomToolPreset::GetToolId() const { return int(ID_TOOL_ZOOM); }

void CZoomToolPreset::Serialize(CArchive& ar)
{
    // These calls both store and load, so their order is the stored layout, and changing it would
    // misread existing files.
    PresetFields::SerializeSchema(ar, kSchema);
    CToolPreset::Serialize(ar);
    OCFF::SerializeAsBool(ar, m_resizeWindowToFit);
    OCFF::SerializeAsBool(ar, m_zoomAllWindows);
}

bool CZoomToolPreset::GetProperties(IClassProperty& list) const
{
    PresetFields::WriteBool(list, "ResizeWindowToFit", m_resizeWindowToFit);
    PresetFields::WriteBool(list, "ZoomAllWindows", m_zoomAllWindows);
    return true;
}

bool CZoomToolPreset::SetProperties(IClassProperty& list)
{
    PresetFields::ReadBool(list, "ResizeWindowToFit", m_resizeWindowToFit);
    PresetFields::ReadBool(list, "ZoomAllWindows", m_zoomAllWindows);
    return true;
}
