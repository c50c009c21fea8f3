/*
 * Shows the filter stack's profile as a scrolling column of panel hosts and passes events between
 * those hosts, the session, the stack and the processing thread. Edits go to m_stack, which
 * submits filters through the host interface; the thread's messages come back by way of m_notify
 * to WindowProc, which hands them to m_stack. Positions are worked out in Resite, which leaves
 * them in m_layout for painting and for the drop marker. Create has to run before CreateHosts,
 * which uses the scroll bar made there.
 */
#include "src/corvane/workspace/CvnControlDialog.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/core/MessageBoxTypes.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PaneStrings.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/WorkerMessages.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/workspace/ManageAreasDlg.h"
#include "src/corvane/workspace/NewProfileDialog.h"
#include "src/corvane/workspace/ProfileThumbnail.h"
#include "src/corvane/workspace/Theme.h"
#include "src/corvane/workspace/TransparentProgress.h"

#include <QPainter>
#include <QTimer>
#include <QScrollBar>

namespace OndixCorvane {

namespace {

// The drop marker: a one-pixel checkerboard of black and white.
class DropMarker : public QWidget {
public:
    // The marker lies over the hosts, right where the pointer is dragging, so mouse events must
    // pass through it.
    explicit DropMarker(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Ties the pattern to the parent's origin: a marker at (10, 196) gets the brush origin
        // (-10, -196), so the checkerboard does not shift as the marker moves.
        painter.setBrushOrigin(-pos());
        painter.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
    }
};

// The marker's half height above and below the target's top.
constexpr int kDropMarkerReach = 4;

} // namespace

CvnControlDialog::CvnControlDialog(Corvane& session, QWidget* parent)
    : CColourDialog(IDD, parent, kThemeBackground), m_session(session)
{
    m_processing.SetWindow(&m_notify);
}

CvnControlDialog::~CvnControlDialog()
{
    // Messages are cut off before anything is torn down. The hosts then go while the stack and the
    // thread still exist; left to the member destructors, they would go after both.
    m_processing.SetWindow(nullptr);
    DestroyHosts();
}

void CvnControlDialog::InstallTemplate() { InstallDialogTemplate(IDD, {{}, {166, 386}, {}}, GetResourceModule()); }

bool CvnControlDialog::Create(QWidget* parent)
{
    if (!CDialog::Create(IDD, parent)) return false;
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->hide();
    // The user's scrolling moves the panels only: with keepScroll set, Resite leaves the bar's
    // range and value alone.
    QObject::connect(m_scroll, &QScrollBar::valueChanged, this, [this](int) { Resite(true, false); });
    m_dropMarker = new DropMarker(this);
    m_dropMarker->hide();
    m_header = std::make_unique<CPluginHeader>();
    m_header->SetCvn(&m_session);
    m_header->Create(this, CPoint(0, 0));
    m_header->SetControlDialog(this);
    show();
    return true;
}

CvnPlugin* CvnControlDialog::GetCurrentPanel() const { return m_current ? m_current->GetPlugin() : nullptr; }

void CvnControlDialog::Stop()
{
    // A timer left pending would still reach m_stack.OnTimer after the cancel, so the timers are
    // stopped too.
    for (const int timer : {FilterStack::kPreviewTimer, FilterStack::kFullTimer, FilterStack::kDrawTimeTimer, FilterStack::kRawTimer})
        KillTimer(timer);
    m_processing.Cancel();
}

// Asks the layout rather than the widget, whose isVisible is also false while the dialog itself is
// hidden.
bool CvnControlDialog::IsScrollBarShown() const { return m_scroll && m_layout.scrollShown; }

void CvnControlDialog::AddProfile(const Profile& chosen, bool replace)
{
    // The missing parameters are filled in on a copy; the caller's profile stays as it was.
    Profile profile(chosen);
    const PhotoResource* resource = m_session.GetCurrentResource();
    const LockedBitmap* image = resource ? resource->GetOriginalImage() : nullptr;
    FillDefaultParams(profile, image ? image->GetColourOrder() : Kernel::ColourOrder::RGB);
    const UISettings& settings = m_session.GetUISettings();
    // The replace setting wins: with it on, neither m_bAddTemporary nor the replace argument is
    // looked at.
    if (settings.m_bReplaceProfile)
        m_stack.OnSetProfile(profile, true, false);
    else
        m_stack.OnAddProfile(profile, settings.m_bAddTemporary, replace ? GetCurrentPanel() : nullptr);
}

// Only adds hosts that are missing, so it can follow a change that appended panels; to show
// another group or a changed order, DestroyHosts has to come first.
void CvnControlDialog::CreateHosts()
{
    const Profile* profile = m_stack.GetProfile();
    if (!profile) return;
    const int inset = StackInset(m_session.GetUISettings().m_bPalettes);
    // The scroll bar's width is set aside even while the bar is hidden. With palettes off, a width
    // of 300, a bar of 17 and an inset of 5, the right edge is 300 - 3 - 17 - 5 = 275.
    const int right = width() - (m_session.GetUISettings().m_bPalettes ? 0 : 3) - m_scroll->sizeHint().width() - inset;
    // The raw panels stay for the image; they are made once.
    for (int i = int(m_rawHosts.size()); i < profile->GetRawPluginCount(); ++i) {
        auto host = std::make_unique<CvnPluginHost>(profile->GetRawPlugin(i));
        if (!host->Create(this, CRect(inset, 0, right, 0))) continue;
        host->show();
        m_rawHosts.push_back(std::move(host));
    }
    // Hosts already made cover the first panels of the group shown; new ones follow for the rest.
    const auto [first, last] = ShownRange();
    // With the range [3, 7) and two hosts present, this starts at 5 and makes hosts for panels 5
    // and 6.
    for (int i = first + int(m_hosts.size()); i < last; ++i) {
        auto host = std::make_unique<CvnPluginHost>(profile->GetPlugin(i));
        if (!host->Create(this, CRect(inset, 0, right, 0))) continue;
        host->show();
        m_hosts.push_back(std::move(host));
    }
    // A lone panel becomes current by itself; with more, the current one stays as it was.
    if (m_hosts.size() == 1) m_current = m_hosts.front().get();
    const bool trial = std::any_of(m_hosts.begin(), m_hosts.end(), [](const auto& host) { return host->IsTemporary(); });
    // The trial header is made with the first temporary host and removed in Resite, when the
    // layout says to drop it.
    if (trial && !m_trial) {
        m_trial = std::make_unique<CTempPlugins>();
        m_trial->SetControlDialog(this);
        m_trial->Create(this, CPoint(0, 0));
    }
    if (m_header) m_header->UpdateSaveButton();
    Resite(false, true);
}

void CvnControlDialog::DestroyHosts()
{
    // m_current points into the host lists, so it is cleared before they are.
    m_current = nullptr;
    m_session.CallbackCancel(nullptr);
    m_hosts.clear();
    m_rawHosts.clear();
    m_trial.reset();
}

void CvnControlDialog::ResiteHosts() { Resite(false, false); }

// Collects the heights of the headers and hosts, lets LayoutStack work out the places, then moves
// everything to them. keepScroll is for calls that come from the scroll bar itself; otherwise the
// bar is set up again from the new layout.
void CvnControlDialog::Resite(bool keepScroll, bool scrollToEnd)
{
    // The bar is null until Create has made it; a resize before that has nothing to lay out.
    if (!m_scroll) return;
    const UISettings& settings = m_session.GetUISettings();
    StackLayoutInput in;
    in.client = CRect(0, 0, width(), height());
    in.windowWidth = width();
    in.palette = settings.m_bPalettes;
    in.reverse = settings.m_bReverseStack;
    in.hostAreaWidth = width() - (in.palette ? 0 : 3) - m_scroll->sizeHint().width();
    in.pluginHeader = m_header ? int(m_header->GetSize().cy) : 0;
    // -1 tells the layout that there is no trial header.
    in.temporaryHeader = m_trial ? int(m_trial->GetSize().cy) : -1;
    for (const auto& host : m_rawHosts) in.hosts.push_back({int(host->GetSize().cy), false});
    for (const auto& host : m_hosts) in.hosts.push_back({int(host->GetSize().cy), host->IsTemporary()});
    // m_layout still holds the previous layout here: a position is only worth keeping if the bar
    // was shown then.
    in.keepScroll = keepScroll && m_layout.scrollShown;
    in.scrollToEnd = scrollToEnd;
    in.scrollPos = m_scroll->value();
    // Undoes the subtraction made when the range is set below: content of 1000 with a page of 400
    // gives a maximum of 600, and 600 + 400 is 1000 again.
    in.scrollMax = m_scroll->maximum() + m_scroll->pageStep();
    m_layout = LayoutStack(in);
    if (m_header) m_header->Resite(m_layout.pluginHeader);
    if (m_layout.dropTemporaryHeader) m_trial.reset();
    if (m_trial) m_trial->Resite(m_layout.temporaryHeader);
    // The raw hosts come first in the layout.
    for (size_t i = 0; i < m_rawHosts.size() + m_hosts.size(); ++i) {
        CvnPluginHost& host = i < m_rawHosts.size() ? *m_rawHosts[i] : *m_hosts[i - m_rawHosts.size()];
        const CRect& place = m_layout.hosts[i];
        // A host given an empty place is not moved, but still gets its border.
        if (!place.IsRectEmpty()) host.SetPos(place);
        host.SetBorder(m_layout.borders[i]);
    }
    if (!keepScroll) {
        // Setting the range or value can emit valueChanged, which would call Resite again from
        // inside itself.
        const QSignalBlocker quiet(m_scroll);
        // Qt's range leaves out the page the scroll bar shows.
        m_scroll->setRange(0, std::max(0, m_layout.scrollMax - m_layout.scrollPage));
        m_scroll->setPageStep(m_layout.scrollPage);
        m_scroll->setSingleStep(1);
        m_scroll->setValue(m_layout.scrollPos);
    }
    m_scroll->setGeometry(in.hostAreaWidth, 0, m_scroll->sizeHint().width(), height());
    m_scroll->setVisible(m_layout.scrollShown);
    update();
}

void CvnControlDialog::OnExpand(CvnPluginHost* host)
{
    m_current = host;
    // Runs from the event loop, once the host's call has returned; with this as context, Qt drops
    // it if the dialog is gone by then.
    QTimer::singleShot(0, this, [this] { Resite(false, false); });
}

void CvnControlDialog::OnDelete(CvnPluginHost* host)
{
    // The host is inside its own button's handler: it goes once that has returned.
    CvnPlugin* panel = host->GetPlugin();
    QTimer::singleShot(0, this, [this, panel] { m_stack.OnDelete(panel); });
}

// Puts the marker across the top edge of the first host that starts below the pointer. With tops
// at 40, 120 and 200 and the pointer at 130, it spans 196 to 204. Below the last top no host
// matches and the marker stays hidden.
void CvnControlDialog::OnMoveHost(CvnPluginHost*, const CPoint& screen)
{
    const QPoint point = mapFromGlobal(QPoint(screen.x, screen.y));
    if (!rect().contains(point)) return;
    m_dropMarker->hide();
    for (const auto& host : m_hosts) {
        if (host->GetPlugin()->IsRaw() || host->GetPos().y <= point.y()) continue;
        const CRect& column = m_layout.permanentColumn;
        m_dropMarker->setGeometry(column.left, host->GetPos().y - kDropMarkerReach, column.Width(), 2 * kDropMarkerReach);
        m_dropMarker->show();
        m_dropMarker->raise();
        return;
    }
}

void CvnControlDialog::OnDropHost(CvnPluginHost* host, const CPoint& screen)
{
    // Hidden before the checks, so that a drop outside the dialog clears it as well.
    if (m_dropMarker) m_dropMarker->hide();
    const QPoint point = mapFromGlobal(QPoint(screen.x, screen.y));
    if (!rect().contains(point)) return;
    std::vector<int> tops;
    std::vector<bool> temporary;
    int dragged = -1;
    for (size_t i = 0; i < m_hosts.size(); ++i) {
        tops.push_back(m_hosts[i]->GetPos().y);
        temporary.push_back(m_hosts[i]->IsTemporary());
        if (m_hosts[i].get() == host) dragged = int(i);
    }
    // A host that is not in m_hosts, such as a raw one, cannot be reordered.
    if (dragged < 0) return;
    const std::vector<int> order = DropOrder(tops, temporary, dragged, point.y());
    std::vector<std::unique_ptr<CvnPluginHost>> reordered;
    // order[k] is the old index of the host that goes to place k. Each index must occur exactly
    // once, as the hosts are moved out of the old list.
    for (const int i : order) reordered.push_back(std::move(m_hosts[size_t(i)]));
    m_hosts = std::move(reordered);
    // The hosts show one group's panels: the rest of the profile keeps its order.
    const auto [first, last] = ShownRange();
    std::vector<int> profileOrder;
    // With six panels, the range [2, 5) and order {1, 0, 2}, the profile order becomes {0, 1, 3,
    // 2, 4, 5}.
    for (int i = 0; i < m_stack.GetProfile()->GetPluginCount(); ++i)
        profileOrder.push_back(i >= first && i < last ? first + order[size_t(i - first)] : i);
    m_stack.OnReorder(profileOrder);
}

std::pair<int, int> CvnControlDialog::ShownRange() const
{
    const Profile* profile = m_stack.GetProfile();
    if (!profile) return {0, 0};
    const int group = m_session.GetCurrentGroup();
    // A current group at or past the group count is passed on as -1. Without a profile the range
    // is empty, so loops over it do nothing.
    return profile->GroupRange(group < profile->GetNumGroups() ? group : -1);
}

void CvnControlDialog::OnSetCurrentGroup(int group)
{
    const Profile* profile = m_stack.GetProfile();
    // The index just past the last group opens the mask editor and leaves the hosts alone.
    if (profile && group == profile->GetNumGroups()) {
        OnMask(false);
        return;
    }
    // The group argument is not stored: ShownRange reads the session's current group, so that must
    // be set before this call.
    DestroyHosts();
    CreateHosts();
}

void CvnControlDialog::OnMask(bool startNew)
{
    const Profile* profile = m_stack.GetProfile();
    // Saved before the line below can overwrite it with -1; NewMask later hands it to the stack.
    m_savedGroup = m_session.GetCurrentGroup();
    if (startNew) m_session.SetCurrentGroup(-1, true);
    const int group = m_session.GetCurrentGroup();
    CvnPluginHost* masked = nullptr;
    // Only groups from 1 up are searched, and the first host with a mask is taken. In any other
    // case masked stays null and the session starts a new mask.
    if (profile && group > 0 && group < profile->GetNumGroups())
        for (const auto& host : m_hosts)
            if (!masked && host->GetPlugin()->GetMask()) masked = host.get();
    m_session.SetActiveMaskPlugin(masked, masked ? Corvane::MaskEdit : Corvane::MaskNew, nullptr);
    m_session.SetMode(Corvane::ModeMask, Corvane::Ask);
}

void CvnControlDialog::OnManageMasks()
{
    const Profile* profile = m_stack.GetProfile();
    if (!profile) return;
    ManageAreasDlg manager(window());
    manager.SetNames(profile->GetGroupNames());
    if (manager.DoModal() != IDOK) return;
    m_stack.OnManageGroups(manager.GetOrder(), manager.GetNames(), manager.NewPosition(m_session.GetCurrentGroup()));
}

void CvnControlDialog::SetCurrentPanel(CvnPlugin* panel)
{
    // If no host in m_hosts shows the panel, there is no current host afterwards; raw hosts are
    // not searched.
    m_current = nullptr;
    for (const auto& host : m_hosts)
        if (host->GetPlugin() == panel) m_current = host.get();
    update();
}

void CvnControlDialog::ShowProgress(bool shown)
{
    if (m_onProgress) m_onProgress(shown);
}

void CvnControlDialog::SetProgressBar(CTransparentProgress* bar)
{
    m_cancelPoll.m_bar = bar;
    m_cancelPoll.m_barRange = bar ? bar->maximum() : 0;
}

bool CvnControlDialog::CancelPoll::SetProgress(int percent)
{
    const bool goOn = CEffectFilterProgress::SetProgress(percent);
    // Scales the base's percentage to the bar, rounding down: 33 percent of a maximum of 250 gives
    // 82. Without a bar only the go-on answer matters.
    if (m_bar) m_bar->SetProgress(GetPercent() * m_barRange / 100);
    return goOn;
}

bool CvnControlDialog::CancelPoll::StepProgress()
{
    const bool goOn = CEffectFilterProgress::StepProgress();
    if (m_bar) m_bar->SetProgress(GetPercent() * m_barRange / 100);
    return goOn;
}

void CvnControlDialog::OnSave()
{
    const Profile* profile = m_stack.GetProfile();
    const ProfileClan* favourites = m_session.GetUserClan();
    // Checked before the dialog opens, so the user is not asked to name something that cannot be
    // kept.
    if (!profile || profile->IsEmpty(false) || !favourites) return;
    NewProfileDialog ask(*favourites, this);
    if (ask.DoModal() != IDOK) return;
    // The favourite keeps the group shown and a picture of the image filtered by what it keeps
    // (a render of the stack may not have finished yet).
    const std::unique_ptr<Profile> kept = profile->ClonePermanent(m_session.GetUISettings().m_bSaveDisabled, m_session.GetCurrentGroup());
    // Without a source bitmap the favourite is still added, with no new picture set.
    if (const LockedBitmap* source = m_session.GetSourceBitmap(false)) kept->SetBitmap(MakeProfileThumbnail(*source, kept.get()));
    if (m_session.AddFavourite(*kept, ask.GetCategoryName(), ask.GetProfileName()) && m_onFavouriteKept) m_onFavouriteKept();
}

bool CvnControlDialog::IsShownProfileEmpty() const
{
    const Profile* profile = m_stack.GetProfile();
    return !profile || profile->IsEmpty(false);
}

void CvnControlDialog::ShowMessage(const std::string& text) { AfxMessageBox(text, MB_OK); }

// Changes are previewed at the scale the session's view shows the picture at.
double CvnControlDialog::GetViewScale() const { return m_session.GetLoResScale().GetM11(); }

// Brings timers and the processing thread's messages to m_stack. Of the commands, only the trial
// header's commit is handled here; the rest go to the base class.
LRESULT CvnControlDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER: m_stack.OnTimer(int(wParam)); return 0;
    case WM_CVN_RESULT_READY: m_stack.OnResultReady(); return 0;
    case WM_CVN_RENDER_FAILED: m_stack.OnRenderFailed(int(lParam)); return 0;
    case WM_CVN_PROGRESS_START: m_stack.OnProgressStart(); return 0;
    case WM_CVN_PROGRESS_END: m_stack.OnProgressEnd(); return 0;
    case WM_COMMAND:
        if (LOWORD(DWORD(wParam)) != CTempPlugins::IDC_COMMIT) return CColourDialog::WindowProc(message, wParam, lParam);
        m_stack.OnMakePermanent(false);
        return 0;
    default: return CColourDialog::WindowProc(message, wParam, lParam);
    }
}

void CvnControlDialog::resizeEvent(QResizeEvent* event)
{
    CColourDialog::resizeEvent(event);
    // keepScroll is false because the bar's page and range depend on the new height.
    Resite(false, false);
}

void CvnControlDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColorFromRef(GetColour()));
    if (m_session.GetUISettings().m_bPalettes) return;
    // A rounded frame round the stack's column.
    const COLORREF line = CurrentThemeColour(kThemeFrameLine);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColorFromRef(line));
    const CRect& column = m_layout.permanentColumn;
    // The half-pixel offset centres the one-pixel line on whole pixels: a column at 10 with width
    // 200 is framed from 10.5 to 209.5.
    if (!column.IsRectEmpty()) painter.drawRoundedRect(QRectF(column.left + 0.5, 0.5, column.Width() - 1, height() - 1), 6, 6);
}

} // namespace OndixCorvane
