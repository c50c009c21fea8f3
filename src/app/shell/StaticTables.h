#pragma once
// Constant tables that several parts of the program read.
#include <span>

// A print size in inches (flag 1) or centimetres (flag 0).
struct PrintSize {
    double width;
    double height;
    int inches;
};
// The 18 print sizes of the crop tool and the print studio: ten in inches, then eight in
// centimetres.
std::span<const PrintSize> PrintSizeList();

// A function key that can start a screen capture.
struct FunctionKey {
    const char* name;
    int virtualKey;
};
// F1 to F11, in order.
std::span<const FunctionKey> FunctionKeyTable();
// The entry whose key is the stored hot key, or the first entry (F1) when none is.
int FindFunctionKey(int virtualKey);
