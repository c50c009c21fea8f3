#pragma once
// A parent window that records the notification codes of the WM_COMMANDs its children send.
#include "platform/ui/Wnd.h"

#include <QWidget>

#include <vector>

class RecordingParent : public QWidget, public CWnd {
public:
    RecordingParent() : CWnd(this) {}
    std::vector<WORD> codes;

protected:
    bool OnCommand(WPARAM wParam, LPARAM) override
    {
        codes.push_back(HIWORD(DWORD(wParam)));
        return true;
    }
};
