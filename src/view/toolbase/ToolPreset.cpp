/*
 * Archives the base level of a tool preset: its schema number alone.
 */
#include "src/view/toolbase/ToolPreset.h"

#include "platform/schema/OCFF.h"

IMPLEMENT_SERIAL(CToolPreset, CObject, 1)

void CToolPreset::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
}
