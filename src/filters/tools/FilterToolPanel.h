#pragma once
// What a mouse tool of a filter panel needs of the panel that binds it: a new preview after
// each change the tool makes to the panel's parameters.
class IFilterToolPanel {
public:
    virtual ~IFilterToolPanel() = default;
    virtual void RequestPreview() = 0;
};
