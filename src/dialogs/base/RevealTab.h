#pragma once
// IRevealTab: a studio tab that can be asked to come forward, and to expand, the next time
// the content it shows changes (the Adjustments tab when a new adjustment layer becomes
// current).
class IRevealTab {
public:
    virtual ~IRevealTab() = default;
    virtual void SetReveal(bool reveal) = 0;
};
