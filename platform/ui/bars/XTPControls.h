#pragma once
// CXTPControls: the controls of one command bar, in order. The bar owns them: a control
// removed from the list is destroyed.
#include "platform/ui/bars/XTPControl.h"

#include <memory>
#include <vector>

class CXTPControls {
public:
    explicit CXTPControls(CXTPCommandBar* parent) : m_parent(parent) {}
    ~CXTPControls();
    CXTPControls(const CXTPControls&) = delete;
    CXTPControls& operator=(const CXTPControls&) = delete;

    // Adds a new control of a type (the kit's class for it) with an id; before -1 appends.
    // A control with an id takes its caption and texts from the string table.
    CXTPControl* Add(int type, int id, int before = -1, bool temporary = false);
    // Adds an existing control, which the bar then owns; null is ignored.
    CXTPControl* Add(CXTPControl* control, int id, int before = -1, bool temporary = false);
    // Adds a copy of a control (of its class, with its state); recursive copies popup contents.
    CXTPControl* AddClone(const CXTPControl* source, int before = -1, bool recursive = false);
    // Adds a control the way bars fill themselves: the site is asked to create the control
    // of the id (XTPM_CREATECONTROL); when it does not, a control of the type it named is
    // made. The site then completes it (XTPM_AFTERCREATECONTROL). A caption replaces the
    // string-table caption.
    CXTPControl* AddFromSite(int id, bool onToolBar, bool beginGroup = false, const std::string& caption = {});

    void Remove(CXTPControl* control);
    void Remove(int index);
    void RemoveAll();

    int GetCount() const { return int(m_controls.size()); }
    CXTPControl* GetAt(int index) const;
    int IndexOf(const CXTPControl* control) const;
    // The first control with the id; with type above 0 only a control of that type; with
    // visibleOnly only a visible one; recursive also searches the popup bars of popups.
    CXTPControl* FindControl(int id) const { return FindControl(0, id, false, false); }
    CXTPControl* FindControl(int type, int id, bool visibleOnly, bool recursive) const;

    // The control class that the kit makes for a type.
    static CXTPControl* CreateControl(int type);

private:
    CXTPControl* Insert(std::unique_ptr<CXTPControl> control, int before);

    CXTPCommandBar* m_parent;
    std::vector<std::unique_ptr<CXTPControl>> m_controls;
};
