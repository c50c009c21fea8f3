#pragma once
// What the View menu's command target asks of the Navigator tab, whose broadcast it observes:
// the step the user moved the zoom slider to, and the step the slider is to show.
#include "platform/win/WinTypes.h"

class INavigatorSlider {
public:
    static constexpr int kPaneId = 106;
    static constexpr UINT kSliderId = 131;
    // The slider's scroll, passed on through the tab's broadcast as this notification code.
    static constexpr WORD kSliderScrolled = 0x0114;

    virtual ~INavigatorSlider() = default;
    virtual int GetSliderStep() const = 0;
    virtual void ShowSliderStep(int step) = 0;
};
