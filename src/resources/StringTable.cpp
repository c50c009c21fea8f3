// The program's built-in string table: every user-visible text and registry name by id.
// It is installed before main runs; a translation file found at start-up overrides entries.
#include "platform/common/ResString.h"

namespace {

const std::map<UINT, std::string_view> kStrings = {
    // Assertions and array misuse.
    {6051, "Assertion failed at %s, %d"},
    {6052, "Assertion failed"},
    {6139, "%s: SetAllocSize %d (%d)"},
    {6142, "%s: InsertArrayAt %d,%d (%d)"},
    {6143, "%s: InsertAt %d,%d (%d)"},
    {6144, "%s: RemoveAt %d,%d (%d)"},
};

const bool kInstalled = (OCStringTable::Instance().Install(kStrings), true);

} // namespace
