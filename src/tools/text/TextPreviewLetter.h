#pragma once
// The letter "A" that the text tool draws while a text frame is dragged: its outline in the
// text's default face, with curves flattened, in ems (x to the right and y downwards from the
// left end of the baseline), placed so that the letter's em fills the dragged height.
#include "platform/geom2d/O2DOutline.h"
#include "platform/geom2d/O2DTypes.h"

#include <string>
#include <vector>

struct PreviewLetter {
    std::vector<std::vector<O2DDblPoint>> contours;
    double descent = 0; // below the baseline, in ems
};

// Empty when no face of the family loads.
PreviewLetter MakePreviewLetter(const std::string& family);
// The letter in view pixels with its em as high as the box and the bottom of its line at the
// box's bottom, starting at the box's left.
O2DOutline PlacePreviewLetter(const PreviewLetter& letter, const CRect& box);
