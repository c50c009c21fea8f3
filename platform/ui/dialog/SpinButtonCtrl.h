#pragma once
// CSpinButtonCtrl: the framework's up-down control beside a buddy window. A press on either
// arrow steps once and repeats while held; each step is offered to the control itself first
// (OnDeltaPos, the reflected UDN_DELTAPOS), then to the parent as WM_NOTIFY, and moves the
// position unless one of them took it. With the default range (100 down to 0) the up arrow
// steps by -1.
#include "platform/ui/Wnd.h"
#include "platform/ui/dialog/Notify.h"

#include <QWidget>

class QTimer;

struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};

constexpr UINT UDN_DELTAPOS = UINT(-722);

class CSpinButtonCtrl : public QWidget, public CWnd {
public:
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);

    void SetBuddy(CWnd* buddy) { m_buddy = buddy; }
    CWnd* GetBuddy() const { return m_buddy; }
    void SetRange(int lower, int upper);
    int GetPos() const { return m_pos; }
    void SetPos(int position);

    // One step of an arrow, as a click on it gives.
    void StepArrow(bool up);

protected:
    // The step as a notification reflected to the control; true takes it.
    virtual bool OnDeltaPos(NMUPDOWN& change);
    // The mouse button was released after a press on an arrow.
    virtual void OnLButtonUp();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CWnd* m_buddy = nullptr;
    int m_lower = 100;
    int m_upper = 0;
    int m_pos = 0;
    bool m_upHeld = false;
    QTimer* m_repeat; // repeats the held arrow's step
};
