// Texts of the selection tools.
#include "src/tools/select/SelectToolStrings.h"

// The table is built on the first call and lives until the program ends, so callers such as a
// ValueName may keep the pointer without owning it.
const OCResourceModule* SelectToolStrings::Module()
{
    // In the two-part texts the newline parts the long description from the short tooltip. Ids
    // 16750 to 16755 are registry value names: a changed text makes the tools look under a new
    // name, and values saved under the old one are no longer found. The magnetic lasso's buttons
    // have Add at 1932 and New at 1933, the reverse of the other bars, so their texts must not be
    // put into the usual order.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {1549, "Subtract from selection\nSubtract"},
        {1660, "New selection\nNew"},
        {1661, "Intersect with selection\nIntersect"},
        {1928, "Select a new area to operate tools and commands on\nNew Selection"},
        {1929, "Add new area to the area already set\nAdd to Selection"},
        {1930, "Subtract new area from the area already set\nSubtract from Selection"},
        {1931, "Retain area which is intersected by the new area and the area already set\nIntersect with Selection"},
        {1932, "Add new area to the area already set\nAdd to Selection"},
        {1933, "Select a new area to operate tools and commands on\nNew Selection"},
        {1934, "Subtract new area from the area already set\nSubtract from Selection"},
        {1935, "Retain area which is intersected by the new area and the area already set\nIntersect with Selection"},
        {1936, "Select a new area to operate tools and commands on\nNew Selection"},
        {1937, "Add new area to the area already set\nAdd to Selection"},
        {1938, "Subtract new area from the area already set\nSubtract from Selection"},
        {1939, "Retain area which is intersected by the new area and the area already set\nIntersect with Selection"},
        {1940, "Select a new area to operate tools and commands on\nNew Selection"},
        {1941, "Add new area to the area already set\nAdd to Selection"},
        {1942, "Subtract new area from the area already set\nSubtract from Selection"},
        {1943, "Retain area which is intersected by the new area and the area already set\nIntersect with Selection"},
        {16750, "Feather"},
        {16751, "Rectangle Style"},
        {16752, "Ellipse Style"},
        {16753, "Frequency"},
        {16754, "Contrast"},
        {16755, "Automatically Select Layer"},
        {16756, "Normal"},
        {16757, "Fixed Size"},
        {16758, "Fixed Aspect"},
        {16759, "Rows"},
        {16760, "Columns"},
        {16761, "Anti-alias"},
        {16762, "Toggle between setting a hard/smooth (anti-alias) edge to the selection"},
        {16763, "Set smooth edges"},
        {16764, "Set type of selection"},
        {16765, "Toggle between selecting pixels across layer or only next to selection point"},
        {16766, "Set selection depth"},
        {16767, "Toggle between selecting areas on all layers or only the active layer"},
        {16768, "Move"},
        {16769, "Duplicate"},
    });
    // The address of the same static object is returned on each call.
    return &module;
}

// The text is copied into a string of the caller's own, so it does not depend on the temporary
// OCResString.
std::string SelectToolStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
