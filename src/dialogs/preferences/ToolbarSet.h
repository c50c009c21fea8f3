#pragma once
// IToolbarSet: what the Toolbars page edits of the main window's toolbars, by index.
#include <string>

class IToolbarSet {
public:
    virtual ~IToolbarSet() = default;
    virtual int GetCount() const = 0;
    virtual std::string GetTitle(int bar) const = 0;
    virtual void SetTitle(int bar, const std::string& title) = 0;
    virtual bool IsVisible(int bar) const = 0;
    virtual void SetVisible(int bar, bool visible) = 0;
    virtual bool IsCustomizable(int bar) const = 0;
    // Whether the user may hide the bar.
    virtual bool IsCloseable(int bar) const = 0;
    virtual bool IsBuiltIn(int bar) const = 0;
    // Built-in title and controls again.
    virtual void Reset(int bar) = 0;
    virtual void Remove(int bar) = 0;
    // A new empty toolbar; its index.
    virtual int Add(const std::string& title) = 0;
};
