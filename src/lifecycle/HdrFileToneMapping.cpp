/*
 * Keeps the single tone-mapping function that installers and callers share.
 */
#include "src/lifecycle/HdrFileToneMapping.h"

HdrFileToneMapping& GetHdrFileToneMapping()
{
    static HdrFileToneMapping toneMapping;
    return toneMapping;
}
