// Texts of the utilities: assertions and array misuse.
#include "src/util/UtilStrings.h"

// Built on the first call and shared afterwards. The array formats take the class name and then
// integers, in the order CKArrayG::ReportMisuse passes them.
const OCResourceModule* UtilStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {6051, "Assertion failed at %s, %d"},
        {6052, "Assertion failed"},
        {6139, "%s: SetAllocSize %d (%d)"},
        {6142, "%s: InsertArrayAt %d,%d (%d)"},
        {6143, "%s: InsertAt %d,%d (%d)"},
        {6144, "%s: RemoveAt %d,%d (%d)"},
    });
    return &module;
}
