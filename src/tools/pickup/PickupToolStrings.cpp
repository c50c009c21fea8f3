// Texts of the colour pickup tool.
#include "src/tools/pickup/PickupToolStrings.h"

// Built once at the first call and kept until the program ends, so the pointer stays valid. The
// keys must match the constants in the header; a newline divides a prompt from a short name.
const OCResourceModule* PickupToolStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {853, "Point Sample"},
        {854, "3 x 3 Average"},
        {855, "5 x 5 Average"},
        {857, "SampleSize"},
        {1448, "Sample Size:"},
        {2662, "Set picker region size to increase or decrease the number of pixels sampled\nSelection area size"},
        {11826, "Left-click with tool to define foreground colour; right-click to define background colour\nColour Pickup Tool"},
    });
    return &module;
}
