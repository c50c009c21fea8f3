#pragma once
// The status bar's readouts of the pointer: its position on the picture in the current unit,
// and the colour under it (or the edited mask's value) with its opacity, written in the
// colour mode the user reads colours in.
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

#include <string>

class CTavrinDoc;
class CTavrinView;

// The colour modes of the colour readout.
enum ColourReadoutMode : int { kReadoutRGB = 0, kReadoutCMYK = 1, kReadoutHSL = 2, kReadoutGrey = 3, kReadoutHSB = 4 };

// Writes colour (0x00BBGGRR) and opacity (percent) in the mode's form, or the form without a
// sample when the opacity is below 1. Any other mode leaves the text as it was.
void FormatColourText(std::string& text, COLORREF colour, int opacity, int colourMode);

// The document pixel under a point of the view's window (each coordinate floored).
CPoint PointerToDocument(const CTavrinView& view, CPoint clientPoint);

// The position pane's text for a document pixel of a document of that resolution (pixels per
// inch): whole pixels in the pixel unit, the physical length in the others.
std::string PositionPaneText(CPoint documentPoint, double resolution);

// The colour pane's text for a document pixel: the merged colour of the visible layers in
// the sampleSize square around it, only the active colour channels (one alone as a grey),
// or the edited mask's value at opacity 100; empty outside the picture or without a mask.
std::string ColourPaneText(CTavrinDoc& document, CPoint documentPoint, int sampleSize, int colourMode);
