#pragma once
// CBaseMt: the base of every mouse tool. A tool is a command target with the command id that
// selects it; it may have an alternate tool that takes the input while Alt is held, may
// scroll the view when dragged outside it, and fills the context toolbar with its options
// when it becomes current.
#include "platform/ui/bars/XTPDefines.h"
#include "platform/win/Geometry.h"
#include "src/view/toolbase/BaseCt.h"

class CDC;
class CLayer;
class CTavrinView;
class CXTPControl;
class CXTPControlComboBox;
class O2DLtBase;

class CBaseMt : public CBaseCt {
public:
    explicit CBaseMt(int commandId);
    // For dynamic creation; the command id is 0.
    CBaseMt();

    int GetCommandId() const { return m_nCommandId; }
    // The tool that receives the input while Alt is held, null when none.
    CBaseMt* GetAlternateTool() const { return m_pAlternateTool; }
    void SetAlternateTool(CBaseMt* tool) { m_pAlternateTool = tool; }
    // Whether dragging outside the view scrolls it.
    bool GetAutoScroll() const { return m_bAutoScroll != 0; }
    void SetAutoScroll(bool on) { m_bAutoScroll = on ? 1 : 0; }

    // The tool becomes current, or stops being current.
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

    // --- Input from a document view: points in view pixels, flags MK_* ---
    virtual void OnLButtonDown(CTavrinView*, UINT /*flags*/, CPoint) {}
    virtual void OnLButtonUp(CTavrinView*, UINT /*flags*/, CPoint) {}
    virtual void OnLButtonDblClk(CTavrinView*, UINT /*flags*/, CPoint) {}
    virtual void OnRButtonDown(CTavrinView*, UINT /*flags*/, CPoint) {}
    virtual void OnRButtonUp(CTavrinView*, UINT /*flags*/, CPoint) {}
    virtual void OnMouseMove(CTavrinView*, UINT /*flags*/, CPoint) {}
    virtual void OnMouseLeave(CTavrinView*) {}
    // Keys by virtual-key code; flags as key messages carry them.
    virtual void OnKeyDown(CTavrinView*, UINT /*key*/, UINT /*flags*/) {}
    virtual void OnKeyUp(CTavrinView*, UINT /*key*/, UINT /*flags*/) {}
    // True when the tool used the wheel.
    virtual bool OnMouseWheel(CTavrinView*, UINT /*flags*/, int /*delta*/, CPoint) { return false; }
    // Timers 1024 to 1026 and 1028 of the view.
    virtual void OnTimer(CTavrinView*, UINT_PTR /*id*/) {}
    // A drag is in progress.
    virtual bool IsTracking() const { return false; }
    // The tool starts or stops working in a view.
    virtual void OnEnterView(CTavrinView*) {}
    virtual void OnLeaveView(CTavrinView*) {}
    // Draws over a finished tile of the view (its pixels lie at its place in view pixels).
    virtual void RenderViewOverlay(CLayer& /*tile*/, const O2DLtBase& /*docToView*/) {}
    // Draws the tool's feedback over the painted view.
    virtual void DrawFeedback(CTavrinView*, CDC*) {}

    // The context toolbar asks for a control that its table does not name; true when the
    // tool made one and stored it in the request.
    virtual bool CreateContextControl(XTPCreateControlRequest* request);
    // A control of the context toolbar was made. The base clears the tooltip and description
    // of the option bars' caption labels.
    virtual void InitContextControl(XTPCreateControlRequest* request);
    // A control of the context toolbar is about to be removed.
    virtual void OnRemoveContextControl(int id, CXTPControl* control);
    // Empties the context toolbar: OnClearContextToolbar, then every control removed.
    virtual void ClearContextToolbar();
    // Adds the tool's controls (by command id) to the context toolbar.
    virtual void FillContextToolbar() {}
    // Brings the filled controls up to date.
    virtual void UpdateContextToolbar() {}
    virtual void OnClearContextToolbar() {}

    // Adds the control of a command id to the context toolbar; 0 makes the next control
    // begin a group.
    void AddContextControl(int id);
    // Removes every control of the context toolbar, last first, telling the tool of each
    // and destroying the windows of custom controls.
    void RemoveAllContextControls();

private:
    int m_nCommandId = 0;
    CBaseMt* m_pAlternateTool = nullptr;
    int m_bAutoScroll = 0;
    bool m_bGroupPending = false;
};

// Widens a combo box of the context toolbar to its widest item text plus 40 pixels when it
// is narrower.
void SizeComboToContents(CXTPControlComboBox* combo);
