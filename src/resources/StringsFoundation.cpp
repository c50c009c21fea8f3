// Built-in texts of the foundation: assertions and array misuse. Every Strings*.cpp file of
// this folder installs its share of the string table before main runs; a translation file
// found at start-up overrides entries.
#include "platform/common/ResString.h"

namespace {

const bool kFoundationTextsInstalled = (OCStringTable::Instance().Install({
                             {6051, "Assertion failed at %s, %d"},
                             {6052, "Assertion failed"},
                             {6139, "%s: SetAllocSize %d (%d)"},
                             {6142, "%s: InsertArrayAt %d,%d (%d)"},
                             {6143, "%s: InsertAt %d,%d (%d)"},
                             {6144, "%s: RemoveAt %d,%d (%d)"},
                         }),
                         true);

} // namespace
