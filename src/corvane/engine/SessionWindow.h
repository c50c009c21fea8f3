#pragma once
// SessionWindow: the session dialog as the engine sees it. The workspace library installs the
// maker at start-up (as the host's SessionMaker is installed); the engine never includes the
// windows themselves. Without a maker a session shows no window and cannot run.
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CWnd;

namespace OndixCorvane {

class Corvane;

// The question SettleTrialZone asks (a text of the library's resources).
constexpr UINT IDS_COMMIT_TRIAL = 1004;

// Templates of the session dialog: the standard layout and the gallery layout.
constexpr UINT IDD_CORVANE_DIALOG = 4001;
constexpr UINT IDD_CORVANE_GALLERY_DIALOG = 4097;

class SessionWindow {
public:
    virtual ~SessionWindow() = default;
    virtual CWnd* GetWnd() = 0;
    // Runs the dialog modally; answers 1 for OK, 2 for Cancel, or the code given to End.
    virtual int RunModal() = 0;
    // Ends the modal run with a code.
    virtual void End(int result) = 0;
    // The session's tool mode changed.
    virtual void OnModeChanged() {}
    // Shows a prompt in the status line (empty: none).
    virtual void SetPrompt(const std::string&) {}
    // Counts the low-resolution picture in the histogram a little later, once for a burst of
    // previews; false when the window cannot, and the session counts at once.
    virtual bool DeferHistogram() { return false; }
    // The session's current mask group changed: from the mask chooser the chooser shows it,
    // otherwise the filter stack shows the group's panels.
    virtual void OnGroupChanged(bool /*fromChooser*/) {}
    // Panels left in the trial zone when the current image is let go: with ask the user is asked
    // whether to commit them and Yes makes them permanent; otherwise they are deleted.
    virtual void SettleTrialZone(bool /*ask*/) {}
    // The filter stack's area manager: masks reordered, renamed, deleted.
    virtual void ManageMasks() {}
    // Where the dialog opens and how it ended: the normal window's rectangle in screen
    // coordinates (empty: where the template puts it) and the show state (0 none recorded,
    // 2 minimised, 3 maximised, 9 normal).
    virtual void SetPlacement(const CRect&) {}
    virtual void SetShowState(int) {}
    virtual CRect GetPlacement() const { return CRect(); }
    virtual int GetShowState() const { return 0; }
};

// The work areas of the screens, the one nearest the program's main window first; the
// workspace installs it. None known: a stored placement is kept as it is.
std::function<std::vector<CRect>()>& ScreenWorkAreas();

using SessionWindowFactory = std::function<std::unique_ptr<SessionWindow>(Corvane& session, UINT templateId, CWnd* parent)>;
SessionWindowFactory& SessionWindowMaker();

} // namespace OndixCorvane
