/*
 * Holds the print sizes and the capture keys as compile-time arrays and hands out views of them,
 * so callers share the data without owning it.
 */
#include "src/app/shell/StaticTables.h"

#include "platform/ui/core/VirtualKeys.h"

namespace {

constexpr PrintSize kPrintSizes[] = {
    {2, 3, 1},     {4, 6, 1},     {4.5, 6, 1},     {5, 7, 1},      {8, 10, 1},   {3, 2, 1},
    {6, 4, 1},     {6, 4.5, 1},   {7, 5, 1},       {10, 8, 1},     {15, 10, 0},  {15, 11.5, 0},
    {18, 12.5, 0}, {25, 20, 0},   {10, 15, 0},     {11.5, 15, 0},  {12.5, 18, 0}, {20, 25, 0},
};

constexpr FunctionKey kFunctionKeys[] = {
    {"F1", VK_F1},         {"F2", VK_F1 + 1}, {"F3", VK_F1 + 2}, {"F4", VK_F1 + 3},
    {"F5", VK_F1 + 4},     {"F6", VK_F1 + 5}, {"F7", VK_F1 + 6}, {"F8", VK_F1 + 7},
    {"F9", VK_F1 + 8},     {"F10", VK_F1 + 9}, {"F11", VK_F1 + 10},
};

} // namespace

std::span<const PrintSize> PrintSizeList() { return kPrintSizes; }

std::span<const FunctionKey> FunctionKeyTable() { return kFunctionKeys; }

int FindFunctionKey(int virtualKey)
{
    // The result is a table index, not a key code: VK_F1 + 4 gives 4, the row of F5.
    for (int i = 0; i < int(std::size(kFunctionKeys)); ++i) {
        if (kFunctionKeys[i].virtualKey == virtualKey) return i;
    }
    // Index 0 also stands for an unknown key, so VK_F1 + 11 gives the same answer as F1 itself.
    return 0;
}
