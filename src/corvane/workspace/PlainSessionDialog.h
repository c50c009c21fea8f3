#pragma once
// The session dialog's stand-in until the workspace's own windows exist: the session's title,
// the frame with the image view and its tools-and-views bar, OK and Cancel. It makes the session's first image current as it starts, renders the current
// image's profile on its processing thread, and on OK waits for the final render, which the
// session keeps as the image's modified picture; its keys undo and redo the session's changes
// through the library's accelerator table.
#include "platform/ui/WndNotifyWindow.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/corvane/engine/ProcessingThread.h"
#include "src/corvane/engine/SessionWindow.h"
#include "src/corvane/workspace/CorvaneViewSession.h"

#include <memory>

namespace OndixCorvane {

class CCorvaneFrame;
class CCorvaneScrollView;
class CToolsAndViews;

class PlainSessionDialog : public CDialog, public SessionWindow {
public:
    PlainSessionDialog(Corvane& session, UINT templateId, QWidget* parent);
    ~PlainSessionDialog() override;
    // Installs the two templates in the library's resource module.
    static void InstallTemplates();

    Corvane& GetSession() const { return m_session; }
    CWnd* GetWnd() override { return this; }
    int RunModal() override { return DoModal(); }
    void End(int result) override { EndDialog(result); }
    // Submits a render of the current image's profile; nothing when it yields no effect.
    void Process();
    CCorvaneScrollView* GetView() const;
    CToolsAndViews* GetToolsAndViews() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The render's stop requests come from the processing thread's cancel.
    class CancelPoll : public CEffectFilterProgress {
    public:
        explicit CancelPoll(const ProcessingThread& thread) : m_thread(thread) {}
        bool IsCancelRequested() override { return m_thread.IsCancelled(); }

    private:
        const ProcessingThread& m_thread;
    };
    void EndFilter(std::unique_ptr<EffectFilter> request);

    Corvane& m_session;
    CorvaneViewSession m_viewSession{m_session};
    CCorvaneFrame* m_frame = nullptr; // a child window
    CWndNotifyWindow m_notify{*this};
    // Made before the thread that polls it, so that it is destroyed after that thread has stopped.
    CancelPoll m_cancelPoll{m_processing};
    ProcessingThread m_processing; // after the window it posts to
};

} // namespace OndixCorvane
