#pragma once
// IColourPane: what the Colour tab's command target needs of the Colour tab: the colour model
// whose sliders it shows, the two colours it shows, and its colour bar's kind.
#include "platform/win/WinTypes.h"

class IColourPane {
public:
    // Kinds of the tab's colour bar.
    enum BarKind { kRgbBar = 0, kGreyscaleBar = 1, kForegroundBackgroundBar = 2 };

    virtual ~IColourPane() = default;
    virtual int GetColourModel() const = 0;
    virtual void SetColourModel(int model) = 0;
    virtual COLORREF GetForeground() const = 0;
    virtual COLORREF GetBackground() const = 0;
    // Shows new colours (message 32868 with lParam 0 and 1) and redraws at once.
    virtual void ShowColours(COLORREF foreground, COLORREF background) = 0;
    virtual int GetBarKind() const = 0;
    virtual void SetBarKind(int kind) = 0;
};
