// Texts of the warp tools.
#include "src/tools/warp/WarpToolStrings.h"

const OCResourceModule* WarpToolStrings::Module()
{
    // Built at the first call and kept until the program ends, so the pointer handed out stays
    // valid. Numbers must agree with the constants that ask for them: 1437 is RefineDescription
    // and 1961 is also the opacity control. In texts with a line break, the prompt comes before it
    // and the short name after it.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {122, "Warp Brush"},
        {908, "warp brush"},
        {1435, "Quality:"},
        {1436, "Update Image"},
        {1437, "Recalculates pixel values and updates the image accordingly"},
        {1961, "Set the opacity to determine the degree of warping\nSet opacity"},
        {1962, "Refine"},
        {4209, "Set the accuracy with which new pixel values are calculated\nTool accuracy"},
        {12022, "Click arrow to display flyout\nWarp Tools"},
        {12023, "Drag to pull pixels in the direction of brush stroke\nElastic Warp Tool"},
        {12024, "Drag to push pixels 90\u00ba to right of brush stroke; clockwise for pinch, anti-clockwise for punch "
                "effect\nThick/Thin Warp Tool"},
        {12026, "Drag to apply a convex spherical distortion\nPunch"},
        {12027, "Drag to apply a concave spherical distortion\nPinch"},
        {12028, "Drag to smear pixels clockwise\nClockwise Twirl"},
        {12029, "Drag to smear pixels anticlockwise\nAnticlockwise Twirl"},
        {12030, "Drag to reduce strength of current warp effect\nUnwarp Tool"},
    });
    return &module;
}

// The module goes along with the id, so the lookup is made with the warp tools' own table.
std::string WarpToolStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
