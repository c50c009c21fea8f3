/*
 * Scales the screen-to-document resolution ratio to per mille, falling back to 1000 without a
 * positive resolution.
 */
#include "src/commands/view/target/PrintSizeZoom.h"

#include "src/util/Helpers.h"

int PrintSizeZoom(int screenPixelsPerInch, double documentResolution)
{
    return documentResolution > 0 ? RoundToInt(screenPixelsPerInch * 1000.0 / documentResolution) : 1000;
}
