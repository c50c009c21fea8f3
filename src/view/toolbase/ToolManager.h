#pragma once
// CToolManager: the process-wide owner of the mouse tools. The main frame registers every
// tool with it at start-up; switching tools goes through it, and it has the main frame show
// the new tool's options. It keeps the tool that takes the input while the pen's eraser end
// is in use.
#include "platform/ui/core/WinMessages.h"
#include "platform/win/Geometry.h"

#include <map>
#include <memory>

class CBaseMt;
class CTavrinView;

class CToolManager {
public:
    // The ruler guide tool, which selects itself for a drag and keeps the options shown.
    static constexpr int kRulerTool = 225;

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

    void SetEraserTool(CBaseMt* tool) { m_eraserTool = tool; }
    CBaseMt* GetEraserTool() const { return m_eraserTool; }

    // Destroys every tool and forgets the current, previous and eraser tools.
    void RemoveAllTools();

    // --- Document views ---
    // The tool that receives input: the current tool.
    CBaseMt* GetInputTool() const { return GetCurrentTool(); }
    // A view's frame became active (the current tool leaves the old view and enters the new
    // one) or inactive; the manager keeps the view that tools work in.
    void SetActiveView(bool activate, CTavrinView* view, CTavrinView* oldView);
    CTavrinView* GetActiveView() const { return m_activeView; }
    // The view under the pointer, as the views report it on every move.
    CTavrinView* GetViewUnderPointer() const { return m_viewUnderPointer; }
    void SetViewUnderPointer(CTavrinView* view) { m_viewUnderPointer = view; }
    // Counted hiding of the current tool's feedback.
    void HideFeedback() { ++m_feedbackHidden; }
    void ShowFeedback() { if (m_feedbackHidden > 0) --m_feedbackHidden; }
    bool IsFeedbackHidden() const { return m_feedbackHidden > 0; }
    // A view that goes away is forgotten.
    void ForgetView(CTavrinView* view);

    // Input of a view, handed to the input tool.
    void OnLButtonDown(CTavrinView* view, UINT flags, CPoint point);
    void OnLButtonUp(CTavrinView* view, UINT flags, CPoint point);
    void OnLButtonDblClk(CTavrinView* view, UINT flags, CPoint point);
    void OnRButtonDown(CTavrinView* view, UINT flags, CPoint point);
    void OnRButtonUp(CTavrinView* view, UINT flags, CPoint point);
    void OnMouseMove(CTavrinView* view, UINT flags, CPoint point);
    void OnMouseLeave(CTavrinView* view);
    void OnKeyDown(CTavrinView* view, UINT key, UINT flags);
    void OnKeyUp(CTavrinView* view, UINT key, UINT flags);
    // True when the input tool used the wheel.
    bool OnMouseWheel(CTavrinView* view, UINT flags, int delta, CPoint point);
    void OnTimer(CTavrinView* view, UINT_PTR id);

private:
    CToolManager() = default;

    std::map<int, std::unique_ptr<CBaseMt>> m_tools;
    int m_currentId = 0;
    int m_previousId = -1;
    CBaseMt* m_eraserTool = nullptr;
    CTavrinView* m_activeView = nullptr;
    CTavrinView* m_viewUnderPointer = nullptr;
    int m_feedbackHidden = 0;
};
