/*
 * Declares the one field of the door tests' filter parameters: Mark, 0 by default, kept within a
 * byte's range.
 */
#include "src/corvane/engine/tests/Door.h"

#include "platform/raster/filters/FilterParamsDefinition.h"

IMPLEMENT_FILTER_PARAMS(MarkParams)
const CParamSchema<MarkParams>& MarkParams::Schema()
{
    static const CParamSchema<MarkParams> schema(kSchema, {ParamField<&MarkParams::m_mark>("Mark", 0).Range(0, 255)});
    return schema;
}
