#pragma once
// CBaseMt: the base of every mouse tool. A tool is a command target with the command id that
// selects it. It fixes how a view's input reaches a tool: hover, press, drag and release with
// the mouse captured (tracking), feedback hidden and shown in pairs, keys with Esc cancelling
// and modifiers re-running the drag, arrow keys nudging the selection as one undo step,
// timers for repeated work and auto-scroll, the filling of the context toolbar, tool-preset
// hooks, and whether the edited layer grows to the canvas or is trimmed when the tool becomes
// current. Subclasses override the virtual operations; each has a working default.
//
// Points are view client coordinates; mouse flags are MK_SHIFT (4) and MK_CONTROL (8); key
// flags are the high word of a key message's parameter (0x4000: the key was down before).
#include "platform/ui/bars/XTPDefines.h"
#include "platform/win/Geometry.h"
#include "src/view/toolbase/BaseCt.h"

#include <Qt>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

class CDC;
class CLayer;
class CToolPreset;
class CXTPControl;
class CXTPControlComboBox;
class IToolView;
class O2DLtBase;
class O2DOutline;

class CBaseMt : public CBaseCt {
public:
    // Modes every tool shares: none, the rubber band of the base, and the mode of a tool that
    // cannot act on the current edit target.
    static constexpr int kModeNone = 0;
    static constexpr int kModeRubberBand = 5;
    static constexpr int kModeCannotAct = 14;
    // The view timers of the tools.
    static constexpr UINT_PTR kTrackTimer = 1024;
    static constexpr UINT_PTR kAutoScrollTimer = 1026;
    static constexpr UINT_PTR kCaretTimer = 1028;
    // The timer that ends a press-or-drag wait, and the wait.
    static constexpr UINT_PTR kPressWaitTimer = 1025;
    static constexpr UINT kPressWaitTickMs = 25;
    static constexpr std::chrono::milliseconds kPressWait{250};
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr UINT kAutoScrollMs = 200;
    // The previous-key-state bit of the key flags.
    static constexpr UINT kKeyWasDown = 0x4000;

    explicit CBaseMt(int commandId);
    // For dynamic creation; the command id is 0.
    CBaseMt();
    ~CBaseMt() override;

    int GetCommandId() const { return m_nCommandId; }
    // The tool that receives the input while Alt is held, null when none.
    CBaseMt* GetAlternateTool() const { return m_pAlternateTool; }
    void SetAlternateTool(CBaseMt* tool) { m_pAlternateTool = tool; }
    // Whether dragging outside the view scrolls it.
    bool GetAutoScroll() const { return m_bAutoScroll != 0; }
    void SetAutoScroll(bool on) { m_bAutoScroll = on ? 1 : 0; }
    int GetMode() const { return m_nMode; }
    bool IsTracking() const { return m_bTracking != 0; }
    bool IsNudging() const { return m_bNudging; }
    CPoint GetStartPoint() const { return m_startPoint; }
    CPoint GetCurrentPoint() const { return m_currentPoint; }
    // Selection tools give way to the move tool under Ctrl over selected pixels.
    virtual bool IsSelectionTool() const { return false; }

    // --- Document changes and drawing ---
    // Grows the edit target to the canvas for a tool that wants that (hints 0, 1, 4, 9, 15,
    // 17 and 23).
    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    // Draws over one finished block of the view (its pixels at their place in view pixels).
    virtual void RenderOverlay(CLayer& /*tile*/, const O2DLtBase& /*docToView*/) {}
    virtual void OnRenderView(CLayer& tile, const O2DLtBase& docToView) { RenderOverlay(tile, docToView); }
    // Draws the tool's feedback in the view's paint pass, usually with an exclusive-or mode;
    // the view calls it only while the feedback is shown. The base draws the rubber band.
    virtual void DrawFeedback(CDC* dc);
    // Draws what the tool shows in a view other than the tools' view (the clone tool's source
    // cross), in that view's paint pass while the feedback is shown.
    virtual void DrawFeedbackInOtherView(CDC* /*dc*/, IToolView& /*view*/) {}
    // The cursor over the view; false: the view keeps its cursor.
    virtual bool GetCursor(Qt::CursorShape& cursor);
    // The status-bar prompt; false: none.
    virtual bool GetStatusText(std::string& /*text*/) { return false; }
    // The named context menu the view shows for the tool: none gives the view's own menu, an
    // empty name no menu at all.
    virtual std::optional<std::string> GetContextMenu() const { return std::nullopt; }

    // --- Activation ---
    // The tool becomes current: asks for the first idle call and applies the canvas policy.
    virtual void OnActivate();
    virtual void OnDeactivate() {}
    // The tools' view changes while the tool is current.
    virtual void OnViewActivate(bool activate, IToolView* view);

    // --- Input ---
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnMouseLeave() {}
    // True when the tool used the wheel.
    virtual bool OnMouseWheel(UINT /*flags*/, int /*delta*/, CPoint) { return false; }
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT /*flags*/, CPoint) {}
    virtual void OnRButtonDblClk(UINT flags, CPoint point) { OnRButtonDown(flags, point); }
    // Esc: ends a nudge, and ends a drag without its EndTrack.
    virtual void CancelTracking();
    // Keys: true when the tool used the key.
    virtual bool OnKeyDown(UINT key, UINT repeat, UINT keyFlags);
    virtual bool OnKeyUp(UINT key, UINT repeat, UINT keyFlags);
    virtual bool OnSysKeyDown(UINT key, UINT repeat, UINT keyFlags);
    virtual bool OnSysKeyUp(UINT key, UINT repeat, UINT keyFlags);
    virtual bool OnChar(UINT /*ch*/, UINT /*repeat*/, UINT /*keyFlags*/) { return false; }
    // True when more idle time is wanted.
    virtual bool OnIdle();
    // Timers 1024 (while tracking), 1028 and 1026.
    virtual void OnTrackTimer() {}
    virtual void OnTimer1028() {}
    virtual void OnAutoScrollTimer();
    // Timer 1025: ends a press-or-drag wait once its time has passed.
    void OnPressWaitTimer();
    bool IsWaitingForMove() const { return m_pressWait.has_value(); }
    // The clock of the press-or-drag wait (the steady clock unless a test sets another).
    static void SetClock(Clock clock);

    // --- Tool presets ---
    virtual bool CanMakePreset() const { return true; }
    // A new preset holding the tool's settings, null for a tool without a preset class.
    virtual std::unique_ptr<CToolPreset> CreatePreset() const;
    // Takes the settings of a preset of the tool's own class; others are ignored.
    virtual void ApplyPreset(const CToolPreset& /*preset*/) {}

    // --- Context toolbar ---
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

    // Counted hiding and showing of the feedback through the tool manager; mode 1 acts only
    // when the feedback is in the matching state.
    virtual void ShowFeedback(int mode);
    virtual void HideFeedback(int mode);

    // Adds the control of a command id to the context toolbar; 0 makes the next control
    // begin a group.
    void AddContextControl(int id);
    // Removes every control of the context toolbar, last first, telling the tool of each
    // and destroying the windows of custom controls.
    void RemoveAllContextControls();

    // Asks for OnFirstIdle at the next idle call or start of a drag.
    void SetFirstIdle() { m_bFirstIdle = 1; }

protected:
    // --- Steps a subclass overrides ---
    // The pointer moved without a drag: the base refreshes the prompt.
    virtual void OnHover(UINT flags, CPoint point);
    // A press starts a drag: the base tracks the rubber band.
    virtual void BeginTracking(UINT flags, CPoint point) { BeginTrackingInMode(kModeRubberBand, flags, point); }
    virtual void OnFirstIdle() {}
    // The drag started; a subclass may end it here (EndTrackingNow).
    virtual void OnBeginTrack() {}
    virtual void Track(UINT flags);
    virtual void EndTrack(UINT flags);
    virtual void OnCancelTrack() {}
    // After EndTrack and after OnCancelTrack.
    virtual void OnEndTrack() {}
    virtual void OnDoubleClickAction(CPoint /*point*/) {}
    // The end of a press-or-drag wait: dragged when the mouse moved or the wait's time
    // passed, not when the button was released first.
    virtual void OnPressWaitEnded(bool /*dragged*/, UINT /*flags*/, CPoint /*point*/) {}
    // Esc, Shift, Ctrl, Alt and Space.
    virtual bool OnModifierKey(bool down, UINT key, UINT repeat, UINT keyFlags);
    virtual bool OnSysModifierKey(bool down, UINT key, UINT repeat, UINT keyFlags)
    {
        return OnModifierKey(down, key, repeat, keyFlags);
    }
    // The period of timer 1024 while tracking; 0: none.
    virtual UINT GetTrackTimerInterval() const { return 0; }
    virtual bool WantsFullCanvasLayer() const { return false; }
    virtual void TrackRect(UINT /*flags*/) {}
    virtual void EndTrackRect(UINT /*flags*/) {}
    virtual void DrawTrackRect(CDC* dc);
    virtual bool SelectAt(CPoint /*point*/) { return true; }
    // An arrow key moves the selection by one view pixel (10 document pixels with Shift),
    // repeat times.
    virtual void Nudge(UINT key, UINT repeat);

    // --- The steps of tracking ---
    void SetMode(int mode) { m_nMode = mode; }
    void BeginTrackingInMode(int mode, UINT flags, CPoint point);
    void StartTracking(UINT flags, CPoint point);
    void DragTo(UINT flags, CPoint point);
    void EndTracking(UINT flags, CPoint point);
    void AbortTracking();
    // After a press, waits up to 250 ms for the mouse to move (OnPressWaitEnded tells how the
    // wait ended); the next mouse event or the wait's time ends it.
    void WaitForMouseMove(UINT flags, CPoint point);
    // Ends the drag from OnBeginTrack.
    void EndTrackingNow() { m_bTracking = 0; }
    // The rectangle from the start to the current point, normalised unless keepOrder.
    void GetDragRect(CRect& rect, bool keepOrder = false) const;
    // Clamps into the canvas (extent: the canvas and the top-level layers); the inclusive
    // form keeps the point on a pixel.
    static void ClampToImage(CPoint& point, bool extent = false);
    static void ClampToImageInclusive(CPoint& point, bool extent = false);
    // Moves the rectangle, without resizing it, inside the same bounds.
    static void ClampRectToImage(CRect& rect, bool extent = false);
    // The flags of the held Shift and Ctrl keys.
    static UINT HeldKeyFlags();
    // The view asks the input tool for its cursor and prompt again.
    static void RefreshCursorAndPrompt();
    static void RefreshPrompt();

private:
    static CRect ImageBounds(bool extent);
    void EndNudge();
    void EndPressWait(bool dragged, UINT flags, CPoint point);

    struct PressWait {
        std::chrono::steady_clock::time_point start;
        UINT flags;
        CPoint point;
    };

    int m_bFirstIdle = 1;
    int m_nCommandId = 0;
    int m_nMode = kModeNone;
    int m_bTracking = 0;
    bool m_bNudging = false;
    CPoint m_startPoint;
    CPoint m_currentPoint;
    CBaseMt* m_pAlternateTool = nullptr;
    int m_bAutoScroll = 0;
    CPoint m_lastMousePoint;
    CPoint m_nudgeStart;
    bool m_bGroupPending = false;
    std::optional<PressWait> m_pressWait;
};

// Draws an open or closed polyline of view points with the tools' one-pixel grey
// exclusive-or pen.
void DrawXorPolyline(CDC* dc, std::span<const CPoint> points, bool closed);
// The same for each closed polygon of every element of an outline.
void DrawXorOutline(CDC* dc, const O2DOutline& outline);

// Whether a rectangle is narrower or lower than 8 pixels.
bool IsTinyRect(const CRect& rect);

// Widens a combo box of the context toolbar to its widest item text plus 40 pixels when it
// is narrower.
void SizeComboToContents(CXTPControlComboBox* combo);
