/* The test plug-ins: six filters of the category "Lumvex Tests" in one file.
   Invert      inverts the colours by the amount (0-255, 255 at first) in its parameters handle;
   Sampler     asks for every second row and column and inverts what it is given;
   Shift Down  moves the picture (every plane it is given) one row down, one output row at a
               time, each reading the input row above it, which the previous output row has
               already covered;
   Overrun     asks for more planes than the buffers hold;
   Crash       faults in its first continue;
   Hang        reports that it has begun, then loops in continue until the host asks it to
               abort. */
#include "TestPluginResources.h"
#include "src/filters/plugins/PluginProtocol.h"

#include <stddef.h>

TEST_PROPERTY_LIST(16000, "Invert", "InvertEntry");
TEST_PROPERTY_LIST(16001, "Sampler", "SamplerEntry");
TEST_PROPERTY_LIST(16002, "Overrun", "OverrunEntry");
TEST_PROPERTY_LIST(16003, "Crash", "CrashEntry");
TEST_PROPERTY_LIST(16004, "Hang", "HangEntry");
TEST_PROPERTY_LIST(16005, "Shift Down", "ShiftDownEntry");

static const PluginRect kNoRect = {0, 0, 0, 0};

/* The whole filter rectangle, colour planes only, in and out. */
static void AskForFilterRect(PluginFilterRecord* r)
{
    r->inRect = r->outRect = r->filterRect;
    r->inLoPlane = r->outLoPlane = 0;
    r->inHiPlane = r->outHiPlane = 2;
}

/* Each colour byte of the rectangle's rows moved towards its inverse by amount / 255. */
static void InvertBuffers(PluginFilterRecord* r, int amount)
{
    const int rows = r->outRect.bottom - r->outRect.top, columns = r->outRect.right - r->outRect.left;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns * 3; ++x) {
            const int v = ((const uint8_t*)r->inData)[y * r->inRowBytes + x];
            ((uint8_t*)r->outData)[y * r->outRowBytes + x] = (uint8_t)(v + (255 - 2 * v) * amount / 255);
        }
}

void InvertEntry(int16_t selector, PluginFilterRecord* r, intptr_t* data, int16_t* result)
{
    (void)data;
    *result = kPluginNoError;
    if (selector == kPluginSelectorParameters && !r->parameters) {
        r->parameters = r->handleProcs->newHandle(1);
        *(uint8_t*)r->handleProcs->lock(r->parameters, 0) = 255;
    } else if (selector == kPluginSelectorStart) {
        AskForFilterRect(r);
    } else if (selector == kPluginSelectorContinue) {
        InvertBuffers(r, r->parameters ? *(uint8_t*)r->handleProcs->lock(r->parameters, 0) : 255);
        r->inRect = r->outRect = kNoRect;
    }
}

void SamplerEntry(int16_t selector, PluginFilterRecord* r, intptr_t* data, int16_t* result)
{
    (void)data;
    *result = kPluginNoError;
    if (selector == kPluginSelectorStart) {
        r->inputRate = 2 << 16;
        AskForFilterRect(r);
        r->inRect.bottom = r->outRect.bottom = (r->filterRect.bottom + 1) / 2;
        r->inRect.right = r->outRect.right = (r->filterRect.right + 1) / 2;
    } else if (selector == kPluginSelectorContinue) {
        InvertBuffers(r, 255);
        r->inRect = r->outRect = kNoRect;
    }
}

/* Output row y of the filter rectangle, with input rows y - 1 and y (row 0 reads itself). */
static void AskForShiftRow(PluginFilterRecord* r, int32_t y)
{
    AskForFilterRect(r);
    r->inHiPlane = r->outHiPlane = r->planes - 1;
    r->outRect.top = y;
    r->outRect.bottom = y + 1;
    r->inRect.top = y > r->filterRect.top ? y - 1 : y;
    r->inRect.bottom = y + 1;
}

void ShiftDownEntry(int16_t selector, PluginFilterRecord* r, intptr_t* data, int16_t* result)
{
    (void)data;
    *result = kPluginNoError;
    if (selector == kPluginSelectorStart) {
        AskForShiftRow(r, r->filterRect.top);
    } else if (selector == kPluginSelectorContinue) {
        const int32_t y = r->outRect.top, columns = r->outRect.right - r->outRect.left;
        for (int x = 0; x < columns * r->planes; ++x) ((uint8_t*)r->outData)[x] = ((const uint8_t*)r->inData)[x];
        if (y + 1 < r->filterRect.bottom)
            AskForShiftRow(r, y + 1);
        else
            r->inRect = r->outRect = kNoRect;
    }
}

void OverrunEntry(int16_t selector, PluginFilterRecord* r, intptr_t* data, int16_t* result)
{
    (void)data;
    *result = kPluginNoError;
    if (selector == kPluginSelectorStart) {
        AskForFilterRect(r);
        r->inHiPlane = 40;
    }
}

void CrashEntry(int16_t selector, PluginFilterRecord* r, intptr_t* data, int16_t* result)
{
    (void)data;
    *result = kPluginNoError;
    if (selector == kPluginSelectorStart) AskForFilterRect(r);
    if (selector == kPluginSelectorContinue) *(volatile int*)NULL = 1;
}

void HangEntry(int16_t selector, PluginFilterRecord* r, intptr_t* data, int16_t* result)
{
    (void)data;
    *result = kPluginNoError;
    if (selector == kPluginSelectorStart) AskForFilterRect(r);
    if (selector == kPluginSelectorContinue) {
        r->progressProc(0, 1);
        while (!r->abortProc()) {
        }
        *result = kPluginUserCancelled;
    }
}
