/* A test plug-in of a folder of its own: "Refuse", for RGB pictures only, answers at its start
   that it cannot filter the image, after scribbling over the first row it was given. */
#define TEST_MODES 0x10
#include "TestPluginResources.h"
#include "src/filters/plugins/PluginProtocol.h"

TEST_PROPERTY_LIST(16100, "Refuse", "RefuseEntry");

void RefuseEntry(int16_t selector, PluginFilterRecord* r, intptr_t* data, int16_t* result)
{
    (void)data;
    *result = kPluginNoError;
    if (selector == kPluginSelectorStart) {
        r->inRect = r->outRect = r->filterRect;
        r->inLoPlane = r->outLoPlane = 0;
        r->inHiPlane = r->outHiPlane = 2;
    }
    if (selector == kPluginSelectorContinue) {
        unsigned char* row = (unsigned char*)r->outData;
        for (int x = 0; row && x < 3 * (r->outRect.right - r->outRect.left); ++x) row[x] = 0x55;
        *result = kPluginCannotFilterImage;
    }
}
