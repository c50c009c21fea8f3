#pragma once
// CXTPCommandBars: the command bars of a frame: its menu bar and toolbars (docked in rows
// along the frame's edges), with the icons, shortcut texts and tooltips their controls show,
// customise mode, the saved layout and the idle update of their command states.
#include "platform/ui/bars/XTPToolBar.h"

#include <QIcon>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QMainWindow;

// The icons of commands. A bitmap resource n is the program's Qt resource
// ":/bitmaps/<n>.svg" (or ".png"); each command shows the icon of the resource given to it.
class CXTPImageManager {
public:
    struct IconPair {
        UINT commandId;
        UINT resourceId;
    };
    // Gives each command the icon of its resource, in order (a later pair for the same
    // command replaces an earlier one); resources that do not exist are skipped. Answers how
    // many commands received an icon.
    int SetIcons(std::span<const IconPair> pairs);
    bool SetIcon(UINT commandId, UINT resourceId);
    // Gives a command a picture the program made itself (a library's own); it replaces the
    // command's resource. A null icon is refused (false).
    bool SetCommandIcon(UINT commandId, const QIcon& icon);
    // The icon of a command, empty when it has none.
    QIcon GetIcon(UINT commandId) const;
    UINT GetIconResource(UINT commandId) const;

    // The picture of a bitmap resource at a size, null when the resource does not exist.
    static QPixmap LoadBitmapResource(UINT resourceId, QSize size);

    // Images the user gave buttons, under ids from kFirstCustomIcon on; GetIcon answers them
    // by their ids too. A null icon is refused (0).
    static constexpr UINT kFirstCustomIcon = 0x10000;
    UINT AddCustomIcon(const QIcon& icon);
    void SetCustomIcon(UINT id, const QIcon& icon);

private:
    std::map<UINT, UINT> m_resources; // command id to resource id
    mutable std::map<UINT, QIcon> m_icons;
    std::map<UINT, QIcon> m_customIcons;
    std::map<UINT, QIcon> m_commandIcons; // given by SetCommandIcon
};

// The key texts that menus show beside their commands, from an accelerator resource.
class CXTPShortcutManager {
public:
    void SetAccelerators(UINT accelResourceId) { m_accelResourceId = accelResourceId; }
    // The accelerator resource; 0 for none.
    UINT GetAccelerators() const { return m_accelResourceId; }
    // "Ctrl+N" for the first key of the command in the resource; empty when it has none.
    std::string FindDefaultAccelerator(int commandId) const;

private:
    UINT m_accelResourceId = 0;
};

// How the controls' tooltips look.
class CXTPToolTipContext {
public:
    static constexpr int xtpToolTipStandard = 0;
    static constexpr int xtpToolTipBalloon = 2;

    bool IsBalloonStyleSupported() const { return true; }
    void SetStyle(int style) { m_style = style; }
    int GetStyle() const { return m_style; }
    void ShowTitleAndDescription(bool show, bool descriptionInStatusBar);
    // Tooltips show no images here; the call is accepted and changes nothing.
    void ShowImage(bool, int, bool) {}
    // The tooltip of a control: its title, and with titles and descriptions on, its
    // description below in a rich-text tip.
    std::string FormatTip(const std::string& title, const std::string& description) const;

private:
    int m_style = xtpToolTipStandard;
    bool m_titleAndDescription = false;
};

class CXTPPaintManager;

// Options of all bars: whether controls show tooltips, and whether these name the shortcut.
struct CXTPCommandBarsOptions {
    bool bShowTooltips = true;
    bool bShowShortcutsInTooltips = false;
};

class CXTPCommandBars {
public:
    // frame: the window whose edges hold the bars; site: the window that creates the bars'
    // controls and receives their commands.
    CXTPCommandBars(QMainWindow* frame, CWnd* site);
    ~CXTPCommandBars();
    CXTPCommandBars(const CXTPCommandBars&) = delete;
    CXTPCommandBars& operator=(const CXTPCommandBars&) = delete;

    QMainWindow* GetFrame() const { return m_frame; }
    CWnd* GetSite() const { return m_site; }

    // Makes the menu bar from a menu resource, titled; null when the resource is missing.
    CXTPMenuBar* SetMenu(const std::string& title, UINT menuId);
    CXTPMenuBar* GetMenuBar() const { return m_menuBar.get(); }
    // Adds a toolbar of a class (a CXTPToolBar) in a new row at an edge; null when the
    // class is not one.
    CXTPToolBar* Add(const std::string& title, int position, const CRuntimeClass* barClass = nullptr);
    // Takes a toolbar out of the frame and deletes it.
    void Remove(CXTPToolBar* bar);
    int GetCount() const { return int(m_toolBars.size()); }
    CXTPToolBar* GetAt(int index) const;
    // The toolbar with a bar id, or null.
    CXTPToolBar* GetToolBar(UINT barId) const;
    // Moves a toolbar into the row of another, right after it.
    void DockRightOf(CXTPToolBar* bar, CXTPToolBar* neighbour);
    // Searches the menu bar and the toolbars (see CXTPControls::FindControl).
    CXTPControl* FindControl(int type, int id, bool visibleOnly, bool recursive) const;

    CXTPImageManager* GetImageManager() { return &m_images; }
    CXTPShortcutManager* GetShortcutManager() { return &m_shortcuts; }
    CXTPToolTipContext* GetToolTipContext() { return &m_toolTips; }
    // Changing the options takes effect at the bars' next layout (RedrawCommandBars).
    CXTPCommandBarsOptions* GetCommandBarsOptions() { return &m_options; }
    CXTPPaintManager* GetPaintManager() const;

    bool IsCustomizeMode() const { return m_customizeMode; }
    // Leaving customise mode also clears the drag control.
    void SetCustomizeMode(bool on);
    // The control selected for customising (clicked while customising); null for none.
    CXTPControl* GetDragControl() const { return m_dragControl; }
    void SetDragControl(CXTPControl* control) { m_dragControl = control; }
    // The toolbar whose widget holds a widget (or is it), or null.
    CXTPToolBar* FindToolBarOf(const QWidget* widget) const;

    // The layout of the frame's bars (visibility, edge, row, order, floating places) as a
    // binary value in the user registry, in a section named after the profile, with whether
    // the frame's status bar shows beside it. Loading refuses damaged or oversized data and
    // then leaves the layout as it is.
    // The buttons of every customisable toolbar are kept too (their ids, types, styles, groups
    // and the captions the user gave them) and built again on loading, through the site.
    bool SaveCommandBars(const std::string& profileName) const;
    bool LoadCommandBars(const std::string& profileName);

    // Brings the command states of the toolbars' controls up to date (menus do it as they
    // open); a command without handler is disabled.
    void UpdateCommandBars();
    // Re-lays out and repaints every bar (after a theme change).
    void RedrawCommandBars();

private:
    // Re-adds the toolbars of an edge to the frame in their rows.
    void ApplyRows(int position);

    QMainWindow* m_frame;
    CWnd* m_site;
    std::unique_ptr<CXTPMenuBar> m_menuBar;
    std::vector<std::unique_ptr<CXTPToolBar>> m_toolBars;
    std::map<int, std::vector<std::vector<CXTPToolBar*>>> m_rows; // per edge, rows of bars
    CXTPImageManager m_images;
    CXTPShortcutManager m_shortcuts;
    CXTPToolTipContext m_toolTips;
    CXTPCommandBarsOptions m_options;
    bool m_customizeMode = false;
    CXTPControl* m_dragControl = nullptr;
};
