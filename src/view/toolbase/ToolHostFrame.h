#pragma once
// What the tools ask of the main frame: its context toolbar (command bar 1321, whose
// controls the current tool fills) and its refresh when the tool changes. The main frame
// implements it; the tools reach it as the application's main window.
class CBaseMt;
class CXTPControl;
class CXTPToolBar;
class IToolView;

class IToolHostFrame {
public:
    virtual ~IToolHostFrame() = default;

    // The context toolbar, or null when the frame has no command bars or no such bar.
    virtual CXTPToolBar* GetContextToolbar() const = 0;
    // The first control of the context toolbar with the id, or null.
    virtual CXTPControl* FindContextToolbarControl(int id) const = 0;
    // Lets the tool (null: the current tool) fill the context toolbar, unless that tool's
    // options are already shown and force is off.
    virtual void UpdateContextToolbar(CBaseMt* tool, bool force) = 0;
    // The view of the active document frame, or null.
    virtual IToolView* GetActiveChildView() const { return nullptr; }
};

// The application's main window as tool host, or null.
IToolHostFrame* GetToolHostFrame();
