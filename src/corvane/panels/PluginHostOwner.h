#pragma once
// What a panel host asks of the filter stack that shows it (the stack's control dialog
// implements it): the window it lies in, the session and profile, and the changes it reports.
#include "platform/win/Geometry.h"

class CWnd;

namespace OndixCorvane {

class Corvane;
class CvnPlugin;
class CvnPluginHost;
class Profile;

class PluginHostOwner {
public:
    virtual ~PluginHostOwner() = default;
    // The window the hosts are children of.
    virtual CWnd* GetHostParent() = 0;
    virtual Corvane* GetCvn() const = 0;
    // The profile shown (its masks fill the mask menu); may be null.
    virtual Profile* GetShownProfile() const = 0;
    // A panel's setting changed (controlId -1: the panel as a whole); record asks for undo.
    virtual void OnPluginSettingChanged(CvnPlugin* panel, int controlId, bool record) = 0;
    // The host was expanded or minimised: the stack lays itself out again.
    virtual void OnExpand(CvnPluginHost* host) = 0;
    // The host's delete button: the stack takes the panel out.
    virtual void OnDelete(CvnPluginHost* host) = 0;
    virtual void SetCurrentHost(CvnPluginHost* host) = 0;
    // Dragging a host by its header, in screen coordinates.
    virtual void OnMoveHost(CvnPluginHost* host, const CPoint& screen) = 0;
    virtual void OnDropHost(CvnPluginHost* host, const CPoint& screen) = 0;
    // Holds back (modal) or releases rendering while a menu is open; false refuses.
    virtual bool SetModal(bool modal, bool cancel) = 0;
    // Drops the stack's image cache (before a mask is edited).
    virtual void ClearCache() = 0;
};

} // namespace OndixCorvane
