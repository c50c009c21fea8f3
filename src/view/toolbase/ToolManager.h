#pragma once
// CToolManager: the process-wide owner of the mouse tools. The main frame registers every
// tool with it at start-up; switching tools goes through it; the document views hand it
// their input, timers and activation, and it decides which tool receives each: a tool that
// is dragging keeps the input; otherwise the pen's eraser end selects the eraser, Space the
// pan tool (not over the text tool), Alt the tool's alternate, and Ctrl over the selection
// turns a selection tool into the move tool. It also counts the hiding of the tools'
// feedback, keeps the member last chosen in each tool fly-out and smooths pen pressure.
#include "platform/ui/core/WinMessages.h"
#include "platform/win/Geometry.h"

#include <Qt>

#include <array>
#include <map>
#include <memory>

class CBaseMt;
class IToolView;

class CToolManager {
public:
    // Tools the routing names.
    static constexpr int kTextTool = 11821;
    static constexpr int kPanTool = 11822;
    static constexpr int kMoveTool = 11837;
    static constexpr int kPictureBrushTool = 204;
    // The ruler guide tool, which selects itself for a drag and keeps the options shown.
    static constexpr int kRulerTool = 225;
    // The selection tools' mode while the pointer is over selected pixels.
    static constexpr int kOverSelectionMode = 3;
    // Pointer kinds of the tablet.
    static constexpr int kPenTip = 1;
    static constexpr int kEraserEnd = 2;
    // Modifier bits of the key state (Shift and Ctrl as in mouse flags).
    static constexpr UINT kShift = 0x4;
    static constexpr UINT kCtrl = 0x8;
    static constexpr UINT kAlt = 0x20;
    static constexpr int kPressureSamples = 10;

    static CToolManager& Instance();

    // Takes the tool and files it under its command id; an id already present keeps its
    // first tool and the new one is destroyed (answer false).
    bool AddTool(CBaseMt* tool);
    // The tool of an id, null when none is registered.
    CBaseMt* GetTool(int id) const;
    int GetCurrentToolId() const { return m_currentId; }
    int GetPreviousToolId() const { return m_previousId; }
    // The current tool, null when the current id is 0 or not registered.
    CBaseMt* GetCurrentTool() const { return GetTool(m_currentId); }

    // Makes a tool current: a different id (not 0) deactivates the old tool, records it as
    // previous and activates the new one (an unregistered id is recorded and activates
    // nothing). Whatever the id, unless it is 0 or the ruler tool, the main frame is then
    // asked to show the current tool's options (it does nothing when they are shown).
    void SelectTool(int id);
    // Selects the previous tool, when there is one.
    void RestorePreviousTool();

    void SetEraserTool(CBaseMt* tool) { m_eraserTool = tool; }
    CBaseMt* GetEraserTool() const { return m_eraserTool; }

    // Destroys every tool and forgets the current, previous and eraser tools, the views,
    // the key state, the pressure samples and the fly-out members.
    void RemoveAllTools();

    // --- Routing ---
    // The tool that takes input other than presses and moves: the tracking current tool,
    // else the eraser, the pan tool under Space or the alternate under Alt, else the
    // current (or eraser) tool.
    CBaseMt* GetEffectiveTool() const;
    // The effective tool, or the move tool for a selection tool over the selection with Ctrl.
    CBaseMt* GetInputTool() const;
    // The modifier keys as the views last saw them (kShift, kCtrl, kAlt) and Space.
    void SetKeyState(UINT modifiers) { m_keyState = modifiers; }
    UINT GetKeyState() const { return m_keyState; }
    // Releasing Space ends a pan drag that Space started, so the pan tool is not left dragging
    // while the current tool takes the input back.
    void SetSpaceDown(bool down);
    bool IsSpaceDown() const { return m_spaceDown; }
    // Modal filter dialogs keep Space from panning while they are open.
    void SetSpacePans(bool on) { m_spacePans = on; }
    bool GetSpacePans() const { return m_spacePans; }

    // --- Views ---
    // A view became active or inactive: the current tool hears it, and the manager keeps
    // the view that tools work in.
    void SetActiveView(bool activate, IToolView* view, IToolView* oldView);
    IToolView* GetCurrentView() const { return m_currentView; }
    // The view that last passed a mouse move while it was the tools' view.
    IToolView* GetMouseView() const { return m_mouseView; }
    void SetMouseView(IToolView* view) { m_mouseView = view; }
    // A view that goes away is forgotten.
    void ForgetView(IToolView* view);

    // --- Feedback ---
    // Counted: only the outermost pair redraws. While the count is 0 the current view draws
    // the current tool's feedback in its paint pass. Mode 1 hides only visible feedback and
    // shows only feedback hidden once.
    void HideFeedback(int mode = 0);
    void ShowFeedback(int mode = 0);
    int GetFeedbackHideCount() const { return m_hideCount; }
    bool IsFeedbackHidden() const { return m_hideCount > 0; }
    // The mode of the hide or show call that is redrawing, 0 otherwise.
    int GetFeedbackMode() const { return m_feedbackMode; }

    // --- Pen pressure ---
    void SetMaxPressure(int value) { m_maxPressure = value; }
    int GetMaxPressure() const { return m_maxPressure; }
    void SetPointerKind(int kind) { m_pointerKind = kind; }
    int GetPointerKind() const { return m_pointerKind; }
    // A stroke's first sample fills the record, a 0 clears it, others shift it.
    void AddPressureSample(int pressure);
    // The mean of the last ten samples, rounded halves up.
    int GetSmoothedPressure() const;

    // --- Fly-outs ---
    // The member last chosen in a tool fly-out group (0 for an unknown group).
    int GetFlyoutMember(int groupId) const;
    void SetFlyoutMember(int groupId, int memberId);

    // --- Input of the current view ---
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    // True when the input tool used the wheel.
    bool OnMouseWheel(UINT flags, int delta, CPoint point);
    // The input tool's cursor; false: none.
    bool OnSetCursor(Qt::CursorShape& cursor);
    void OnTimer(UINT_PTR id);
    bool OnKeyDown(UINT key, UINT repeat, UINT keyFlags);
    bool OnKeyUp(UINT key, UINT repeat, UINT keyFlags);
    bool OnChar(UINT ch, UINT repeat, UINT keyFlags);
    bool OnSysKeyDown(UINT key, UINT repeat, UINT keyFlags);
    bool OnSysKeyUp(UINT key, UINT repeat, UINT keyFlags);
    // The application is idle; true when the current tool wants more idle time.
    bool OnIdle();

private:
    CToolManager();
    using KeyHandler = bool (CBaseMt::*)(UINT, UINT, UINT);
    // Keys go to the current tool itself; false without one.
    bool KeyToCurrentTool(KeyHandler handler, UINT key, UINT repeat, UINT keyFlags) const;
    void RedrawFeedback(int mode);
    void ResetState();

    std::map<int, std::unique_ptr<CBaseMt>> m_tools;
    int m_currentId = 0;
    int m_previousId = -1;
    int m_feedbackMode = 0;
    int m_hideCount = 1;
    std::array<int, kPressureSamples> m_pressure{};
    int m_maxPressure = 0;
    int m_pointerKind = kPenTip;
    CBaseMt* m_eraserTool = nullptr;
    IToolView* m_mouseView = nullptr;
    IToolView* m_currentView = nullptr;
    std::map<int, int> m_flyoutMembers;
    bool m_spacePans = true;
    UINT m_keyState = 0;
    bool m_spaceDown = false;
};
