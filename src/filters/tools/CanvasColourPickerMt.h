#pragma once
// The canvas colour picker of the colour-range dialogs: while Replace Colour is open, a press
// on the document takes the active layer's colour under the pointer and hands it to the
// dialog to set, add to or subtract from its range, by the dialog's picking mode. The dialog
// binds the tool and unbinds it when it goes; an unbound tool picks nothing.
#include "src/view/toolbase/BaseMt.h"

// What the picker needs of its dialog: the three colour call-backs (colours 0x00BBGGRR).
class IColourPickTarget {
public:
    virtual ~IColourPickTarget() = default;
    virtual void OnPickColour(DWORD colour) = 0;
    virtual void OnAddColour(DWORD colour) = 0;
    virtual void OnSubtractColour(DWORD colour) = 0;
};

class CCanvasColourPickerMt : public CBaseMt {
public:
    static constexpr int kModePick = 2;

    explicit CCanvasColourPickerMt(int commandId) : CBaseMt(commandId) {}

    void Bind(IColourPickTarget* target) { m_target = target; }
    void Unbind() { m_target = nullptr; }
    bool IsBoundTo(const IColourPickTarget* target) const { return target && m_target == target; }
    // 0 pick (set), 1 add, 2 subtract.
    void SetPickMode(int mode) { m_pickMode = mode; }
    int GetPickMode() const { return m_pickMode; }

    // Hands the active layer's colour at the document point to the dialog by the mode.
    void PickAt(CPoint docPoint) const;

    bool GetCursor(Qt::CursorShape& cursor) override;

protected:
    void BeginTracking(UINT flags, CPoint point) override;
    void EndTrack(UINT) override {}

private:
    IColourPickTarget* m_target = nullptr;
    int m_pickMode = 0;
};
