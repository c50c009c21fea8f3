#pragma once
// The kit's list placeholders of menus: the recent files and the open windows. A placeholder
// stands in a menu for the items it generates when the menu is laid out; the program's lists
// derive from these and generate their items.
#include "platform/ui/bars/XTPControl.h"

#include <string>

class CRecentFileList;

class CXTPControlRecentFileList : public CXTPControlButton {
    DECLARE_DYNCREATE(CXTPControlRecentFileList)
public:
    // The list whose files the placeholder shows: the application's.
    virtual CRecentFileList* GetRecentFileList();
};

class CXTPControlWindowList : public CXTPControlButton {
    DECLARE_DYNCREATE(CXTPControlWindowList)
public:
    // How many windows the menu lists at most.
    static inline int m_nItemCount = 9;

    // The numbered caption of the item at a one-based position: "&1 name" up to 9 (a
    // mnemonic), "10 name" after.
    static std::string ConstructCaption(const std::string& name, int position);
};
