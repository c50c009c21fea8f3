/*
 * Adapts a CXTPCommandBars object to the IToolbarSet interface, where a toolbar is addressed by an
 * integer index.
 */
#pragma once
// CCommandBarsToolbarSet: the toolbars of a set of command bars as the Toolbars page sees them.
#include "src/dialogs/preferences/ToolbarSet.h"

class CXTPCommandBars;
class CXTPToolBar;

class CCommandBarsToolbarSet : public IToolbarSet {
public:
    explicit CCommandBarsToolbarSet(CXTPCommandBars& bars) : m_bars(bars) {}

    int GetCount() const override;
    std::string GetTitle(int bar) const override;
    void SetTitle(int bar, const std::string& title) override;
    bool IsVisible(int bar) const override;
    void SetVisible(int bar, bool visible) override;
    bool IsCustomizable(int bar) const override;
    bool IsCloseable(int bar) const override;
    bool IsBuiltIn(int bar) const override;
    void Reset(int bar) override;
    void Remove(int bar) override;
    int Add(const std::string& title) override;

private:
    CXTPToolBar& Bar(int bar) const;

    // Held by reference, not copied: the command bars must outlive this object, and const methods
    // can still reach bars they may change.
    CXTPCommandBars& m_bars;
};
