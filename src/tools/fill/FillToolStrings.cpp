// Texts of the fill tools.
#include "src/tools/fill/FillToolStrings.h"

// Builds the fill tools' string table on the first call and returns the same pointer from then on.
// The ids must agree with the constants in the header, through which the bars and tools ask for
// texts. The four gradient type names, 42431 to 42434, must stay consecutive and in type order,
// because the type combo adds the type minus one to the first id. The readout text 42430 is a
// printf format: its three %d and one %.2f must match the three ints and the double that
// FormatGradientReadout passes.
const OCResourceModule* FillToolStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {1441, "Tolerance:"},
        {1470, "Fill:"},
        {1949, "Set the opacity of the fill"},
        {1950, "Set the level of tolerance for selecting pixels similar to the selected colour"},
        {1951, "Set the blend mode used by the Fill Tool"},
        {1952, "Set selection depth\nAll Layers"},
        {1953, "Set type of selection\nContiguous"},
        {1956, "Set the level of tolerance to determine the breadth of erasure"},
        {1957, "Set the opacity of the brush"},
        {1958, "Set selection depth\nUse all layers"},
        {1959, "Set type of selection\nContiguous"},
        {1960, "Set smooth edges\nAnti-alias"},
        {2025, "Set smooth edges\nAnti-alias"},
        {4221, "Toggle between filling in with foreground colour or preset pattern"},
        {4223, "Set the opacity of the fill"},
        {4224, "Set the blend mode used by the Fill Tool"},
        {4226, "Set the type of gradient to be used"},
        {2128, "Set the type of gradient to be used"},
        {4236, "Reverse Gradient\nReverse"},
        {4237, "Set transparency\nTransparency"},
        {4238, "Modify and customize the preset gradient pattern and colour"},
        {4227, "Reverse Gradient\nReverse"},
        {4228, "Set transparency\nTransparency"},
        {42430, "Gradient Fill: Pos(%dpix,%dpix), Length %dpix, Angle %.2f"},
        {42431, "Linear"},
        {42432, "Radial"},
        {42433, "Conical"},
        {42434, "Square"},
        {42435, "Foreground"},
        {42436, "Pattern"},
        {42437, "Toggle between selecting areas on all layers or only the active layer"},
        {42438, "Toggle between selecting pixels across layer or only next to selection point"},
        {42439, "Toggle between setting a hard/smooth (anti-alias) edge to the selection"},
        {42440, "Solid"},
        {42441, "Toggle between normal or reversed version of the selected gradient"},
        {42442, "Toggle between transparent or non-transparent version of the selected gradient"},
    });
    return &module;
}

// Returns a string by value, so a c_str() taken straight from the call is valid only until the end
// of that full expression.
std::string FillToolStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
