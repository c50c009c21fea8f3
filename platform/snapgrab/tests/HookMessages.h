/*
 * Gives tests a window whose received list keeps the hook messages in order of arrival, each with
 * the point decoded from its lParam.
 */
#pragma once
// A window that notes the screen-capture hook messages posted to it.
#include "platform/snapgrab/Snapgrab.h"
#include "platform/ui/Wnd.h"

#include <QWidget>

#include <vector>

class HookMessageWindow : public QWidget, public CWnd {
public:
    struct Message {
        UINT message;
        QPoint point;
    };
    HookMessageWindow() : CWnd(this) {}
    std::vector<Message> received;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Other messages are not noted, but every message still goes on to CWnd.
        if (message == SnapgrabStartCaptureMessage() || message == SnapgrabMouseMoveMessage() ||
            message == SnapgrabButtonDownMessage())
            received.push_back({message, SnapgrabPointFromParam(lParam)});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
