#pragma once
// CvnControlDialog: the session dialog's filter stack. It shows the current image's profile as
// a column of panels with a scroll bar, renders every change on its processing thread through
// its FilterStack (timers and results arrive as its own window messages), and takes profiles
// chosen in a palette.
#include "platform/ui/WndNotifyWindow.h"
#include "src/corvane/engine/ProcessingThread.h"
#include "src/corvane/panels/PluginHostOwner.h"
#include "src/corvane/workspace/ColourDialog.h"
#include "src/corvane/workspace/FilterStack.h"
#include "src/corvane/workspace/StackHeaders.h"
#include "src/corvane/workspace/StackLayout.h"

#include <memory>
#include <vector>

class QScrollBar;

namespace OndixCorvane {

class CTransparentProgress;
class Corvane;
class CvnPluginHost;

class CvnControlDialog : public CColourDialog, public FilterStackHost, public PluginHostOwner, public StackHeaderOwner {
public:
    static constexpr UINT IDD = 4000;

    CvnControlDialog(Corvane& session, QWidget* parent);
    ~CvnControlDialog() override;
    static void InstallTemplate();

    bool Create(QWidget* parent);
    FilterStack& GetStack() { return m_stack; }
    // A profile chosen in a palette: it replaces the stack when the session's settings say so,
    // else it is added (to the trial zone, or in place of the current panel with replace).
    void AddProfile(const Profile& profile, bool replace);
    CvnPlugin* GetCurrentPanel() const;
    CvnPluginHost* GetCurrentHost() const { return m_current; }
    const std::vector<std::unique_ptr<CvnPluginHost>>& GetHosts() const { return m_hosts; }
    // The hosts of a raw image's development panels, above the stack.
    const std::vector<std::unique_ptr<CvnPluginHost>>& GetRawHosts() const { return m_rawHosts; }
    bool IsScrollBarShown() const;
    // The marker a dragged panel shows where it would go; hidden while nothing is dragged.
    QWidget* GetDropMarker() const { return m_dropMarker; }
    // No render is due or running any more.
    void Stop();
    // The bar the renders report their progress to (from the processing thread).
    void SetProgressBar(CTransparentProgress* bar);
    // The bars above the panels and above the trial zone (null while there is none).
    CPluginHeader* GetHeader() const { return m_header.get(); }
    CTempPlugins* GetTrialPanel() const { return m_trial.get(); }

    // FilterStackHost.
    void StartTimer(int id, int milliseconds) override { SetTimer(UINT_PTR(id), UINT(milliseconds)); }
    bool KillTimer(int id) override { return CWnd::KillTimer(UINT_PTR(id)); }
    void Submit(std::unique_ptr<EffectFilter> filter) override { m_processing.Process(std::move(filter)); }
    void CancelRender() override { m_processing.Cancel(); }
    void WaitIdle(bool pump) override { m_processing.Wait(pump); }
    std::unique_ptr<EffectFilter> TakeFinished() override { return m_processing.TakeResult(); }
    CEffectFilterProgress* GetProgress() override { return &m_cancelPoll; }
    void CreateHosts() override;
    void DestroyHosts() override;
    void ResiteHosts() override;
    void SetCurrentPanel(CvnPlugin* panel) override;
    void ShowProgress(bool shown) override;
    void ShowMessage(const std::string& text) override;
    void ShowResult() override
    {
        if (m_onRendered) m_onRendered();
    }
    double GetViewScale() const override;

    // PluginHostOwner.
    CWnd* GetHostParent() override { return this; }
    Corvane* GetCvn() const override { return &m_session; }
    Profile* GetShownProfile() const override { return m_stack.GetProfile(); }
    void OnPluginSettingChanged(CvnPlugin* panel, int controlId, bool record) override
    {
        m_stack.OnPluginSettingChanged(panel, controlId, record);
    }
    void OnExpand(CvnPluginHost* host) override;
    void OnDelete(CvnPluginHost* host) override;
    void SetCurrentHost(CvnPluginHost* host) override { m_current = host; }
    void OnMoveHost(CvnPluginHost* host, const CPoint& screen) override;
    void OnDropHost(CvnPluginHost* host, const CPoint& screen) override;
    bool SetModal(bool modal, bool cancel) override { return m_processing.SetModal(modal, cancel); }
    void ClearCache() override { m_stack.ClearCache(); }

    // StackHeaderOwner.
    bool IsProfileLocked() const override { return m_stack.IsProfileLocked(); }
    void OnLockProfile(bool locked) override { m_stack.OnLockProfile(locked); }
    void OnSave() override;
    void OnQuickAddProfile(const Profile& profile) override { AddProfile(profile, false); }
    void SaveDefaultProfile() override { m_stack.SaveDefaultProfile(); }
    bool IsShownProfileEmpty() const override;
    CWnd* GetCommandTarget() override { return this; }

    // Mask groups: the hosts show the session's current group (the group past the last opens
    // the mask editor); a mask session for the current group, or for a new one; the area
    // manager, whose changes are one undo step.
    void OnSetCurrentGroup(int group);
    void OnMask(bool startNew);
    void OnManageMasks();
    // A mask session without a panel kept its mask: it starts a new group of its own.
    void NewMask(const Kernel::CPtr<CFilterParamsMask>& mask) { m_stack.OnNewGroup(mask, m_savedGroup); }

    // The session dialog's progress bar, shown while a render reports progress.
    std::function<void(bool)> m_onProgress;
    // The session's picture changed: the view shows it again.
    std::function<void()> m_onRendered;
    // The shown stack was kept as a favourite: the palettes show it.
    std::function<void()> m_onFavouriteKept;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The render's stop requests come from the processing thread's cancel; its progress goes
    // to the bar, which posts it to itself.
    class CancelPoll : public CEffectFilterProgress {
    public:
        explicit CancelPoll(const ProcessingThread& thread) : m_thread(thread) {}
        bool IsCancelRequested() override { return m_thread.IsCancelled(); }
        bool SetProgress(int percent) override;
        bool StepProgress() override;
        CTransparentProgress* m_bar = nullptr;
        int m_barRange = 0; // the bar's maximum, read here on the UI thread

    private:
        const ProcessingThread& m_thread;
    };
    void Resite(bool keepScroll, bool scrollToEnd);
    // The profile positions [first, last) of the panels the hosts show.
    std::pair<int, int> ShownRange() const;

    Corvane& m_session;
    std::vector<std::unique_ptr<CvnPluginHost>> m_hosts;
    std::vector<std::unique_ptr<CvnPluginHost>> m_rawHosts;
    CvnPluginHost* m_current = nullptr;
    QScrollBar* m_scroll = nullptr;
    QWidget* m_dropMarker = nullptr; // a child window over the hosts
    StackLayout m_layout;
    std::unique_ptr<CPluginHeader> m_header;
    std::unique_ptr<CTempPlugins> m_trial;
    CWndNotifyWindow m_notify{*this};
    // Made before the thread that polls it, so that it is destroyed after that thread has stopped.
    CancelPoll m_cancelPoll{m_processing};
    ProcessingThread m_processing; // after the window it posts to
    FilterStack m_stack{m_session, *this};
    // The group current when the last mask session started.
    int m_savedGroup = 0;
};

} // namespace OndixCorvane
