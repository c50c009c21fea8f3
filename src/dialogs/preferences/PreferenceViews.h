#pragma once
// IPreferenceViews: what the preference pages change in the open document views at once,
// before the dialog closes.
#include "platform/win/WinTypes.h"

class IPreferenceViews {
public:
    virtual ~IPreferenceViews() = default;
    // Redraws every view of every document.
    virtual void RedrawAll() = 0;
    // Gives every view the ruler units, the snap-grid colour and the pixel grid's colour and
    // opacity, and redraws it.
    virtual void ApplyGrids(int units, COLORREF snapColour, COLORREF pixelColour, int pixelOpacity) = 0;
};

// The program's open document views.
IPreferenceViews& DocumentViews();
