// Texts of the vector tools.
#include "src/tools/vector/VectorToolStrings.h"

// The table is built on the first call and lives until the program ends, so callers may keep the
// pointer.
const OCResourceModule* VectorToolStrings::Module()
{
    // Some texts are registry value names, not words for the user: ShapeSettings stores the mode
    // under the text of 1110, "DrawMode". Changing or translating such a text would make stored
    // settings unreadable. In the button texts a line break parts the description from the short
    // label, as in 1636: "Add to path", then "Add".
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {302, "Weight"},
        {304, "Opacity"},
        {305, "BlendMode"},
        {778, "Smoothness"},
        {780, "New Path"},
        {1110, "DrawMode"},
        {1163, "Set the width of the line to be created"},
        // The shape and line bars' mode and combine buttons.
        {1314, "Create on shape layer\nShape layer"},
        {1315, "Create directly as a path\nPaths"},
        {1316, "Create as a filled bitmap on a raster layer\nFill Bitmaps"},
        {1636, "Add to path\nAdd"},
        {1637, "Subtract from path\nSubtract"},
        {1638, "Intersect with path\nIntersect"},
        {1639, "Exclude overlapping areas\nExclude"},
        {1885, "Add to a new layer\nNew"},
        {1662, "Delete the current selected node from the path\nDelete Node"},
        {1663, "Straighten the current selected line segment\nStraighten Line"},
        {1664, "Segments either side of node are independent, ideal for pointed corners\nSharp Corner"},
        {1665, "Segments either side of node have the same slope but varying depths\nSmooth Corner"},
        {1666, "Segments either side of node have the same slope and depth\nSymmetric Corner"},
        {2004, "Jagged contours along the line are evened out to give a smoother line"},
    });
    return &module;
}
