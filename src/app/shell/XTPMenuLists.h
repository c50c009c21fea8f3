#pragma once
// The dynamic lists of the program's menus. Each is a placeholder control that, whenever its
// menu is laid out, removes the items it generated last time and inserts the current ones
// right after itself (as temporary controls, not saved with the bar layout); in customise
// mode it shows only itself.
#include "platform/ui/bars/XTPControlLists.h"
#include "src/app/shell/MenuListItems.h"

#include <functional>
#include <string>
#include <vector>

// The files of the history (57616 + position).
class XTPControlRecentFileList : public CXTPControlRecentFileList {
    DECLARE_DYNCREATE(XTPControlRecentFileList)
public:
    void OnCalcDynamicSize() override;
};

// The open windows (12710 + position, "&More Windows..." 12708 when some are left out);
// the main frame keeps which window each item activates.
class XTPControlWindowList : public CXTPControlWindowList {
    DECLARE_DYNCREATE(XTPControlWindowList)
public:
    void OnCalcDynamicSize() override;
};

// A list of named entries that the application supplies (none until it does). Only popup
// bars accept it when customising.
class XTPControlNamedEntryList : public CXTPControlButton {
    DECLARE_DYNAMIC(XTPControlNamedEntryList)
public:
    using Source = std::function<std::vector<std::string>()>;

    void OnCalcDynamicSize() override;
    bool IsCustomizeDragOverAvail(CXTPCommandBar* target, CPoint point, DWORD& dropEffect) override;

protected:
    virtual int GetFirstId() const = 0;
    virtual const Source& GetSource() const = 0;
};

// The browse entries of the File menu (41100 + position).
class XTPControlBrowseMenuList : public XTPControlNamedEntryList {
    DECLARE_DYNCREATE(XTPControlBrowseMenuList)
public:
    static void SetSource(Source source) { s_source = std::move(source); }

protected:
    int GetFirstId() const override { return kFirstBrowseEntryId; }
    const Source& GetSource() const override { return s_source; }

private:
    static inline Source s_source;
};

// The web sites of the Help menu (41000 + position).
class XTPControlOnlineResourceList : public XTPControlNamedEntryList {
    DECLARE_DYNCREATE(XTPControlOnlineResourceList)
public:
    static void SetSource(Source source) { s_source = std::move(source); }

protected:
    int GetFirstId() const override { return kFirstWebSiteId; }
    const Source& GetSource() const override { return s_source; }

private:
    static inline Source s_source;
};

// The "Plugin Filters" submenu (40000) with a submenu per plug-in category.
class XTPControlPluginMenuList : public CXTPControlButton {
    DECLARE_DYNCREATE(XTPControlPluginMenuList)
public:
    using Source = std::function<const PluginCatalogue*()>;
    // Where the list finds the plug-in catalogue; without one the placeholder stays.
    static void SetCatalogueSource(Source source) { s_source = std::move(source); }

    void OnCalcDynamicSize() override;
    bool IsCustomizeDragOverAvail(CXTPCommandBar* target, CPoint point, DWORD& dropEffect) override;

private:
    static inline Source s_source;
};

// A placeholder that hides itself and begins a group with the control after it.
class XTPControlImportMenuList : public CXTPControlButton {
    DECLARE_DYNCREATE(XTPControlImportMenuList)
public:
    void OnCalcDynamicSize() override;
    bool IsCustomizeDragOverAvail(CXTPCommandBar* target, CPoint point, DWORD& dropEffect) override;
};
