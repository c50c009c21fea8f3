/*
 * Holds the texts of the size dialogs in one table, built on the first call of Module and shared
 * by later calls.
 */
#include "src/dialogs/imagesize/SizeDialogStrings.h"

const OCResourceModule* SizeDialogStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_NEAREST, "Nearest pixel"},
        {IDS_BILINEAR, "Bilinear interpolation"},
        {IDS_BICUBIC, "Bicubic interpolation"},
        {IDS_LANCZOS, "Lanczos3 Window"},
        {IDS_PIXELS_PER_INCH, "pixels/inch"},
        {IDS_PIXELS_PER_CM, "pixels/cm"},
    });
    return &module;
}
