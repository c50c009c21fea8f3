#pragma once
// What the brushes that act on pixels of a colour (background eraser, replace colour) keep in
// their registry section: the tolerance and the limit and sampling choices.
#include "platform/win/WinTypes.h"

#include <string_view>

struct ColourMatchSettings {
    static constexpr int kDefaultTolerance = 50;
    static constexpr int kMaxTolerance = 255;
    static constexpr int kMaxChoice = 2;

    int tolerance = kDefaultTolerance;
    int limits = 0;
    int sampling = 0;

    void Save(std::string_view section) const;
    // Values out of range are clamped.
    void Load(std::string_view section);
};

// A COLORREF (0x00BBGGRR) in the pixel byte order, blue in the low byte.
DWORD ToPixelOrder(COLORREF colour);
// An integer of the tool's registry section; the default without a registry or value.
int ReadToolInt(std::string_view section, UINT name, int defaultValue);
