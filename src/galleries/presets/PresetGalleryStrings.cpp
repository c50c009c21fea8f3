/*
 * Builds one table of string ids and resource names on first use and hands out its address.
 */
#include "src/galleries/presets/PresetGalleryStrings.h"

const OCResourceModule* PresetGalleryStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_ADJUSTMENTS_DIR, "AdjustmentsDir"},
        {IDS_DOCUMENT_SIZES_DIR, "DocumentSizesDir"},
        {IDS_SWATCHES_DIR, "SwatchesDir"},
    });
    return &module;
}
