#pragma once
// PadSource: where the pads come from (the X server's input devices, or a test's table). The
// tablet backend reads the pads' layouts once, when it takes the source, and is handed every
// event of their devices from then on.
#include "platform/tablet/PadEvents.h"

#include <functional>
#include <vector>

class PadSource {
public:
    virtual ~PadSource() = default;
    virtual std::vector<PadLayout> Pads() const = 0;
    virtual void SetReceiver(std::function<void(const XiPadEvent&)> receiver) = 0;
};
