/*
 * Puts a header with buttons around a panel's window and carries events between the panel, the
 * stack that owns the host and the session. Create ties the three together, and until it has
 * stored the owner there is no session, so requests are dropped and default settings apply.
 * Changes made in the panel or through the header update the buttons first and then go to the
 * owner. Mask commands pass through a menu whose numbers are built and decoded by two methods that
 * must agree. Width and height are handled apart: the width comes from the owner's rectangle, the
 * height from the header, the panel's window and the minimised state.
 */
#include "src/corvane/panels/CvnPluginHost.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/engine/MaskUndo.h"
#include "src/corvane/engine/PanelStrings.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/HeaderArt.h"
#include "src/corvane/panels/PanelTemplates.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginHostOwner.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace OndixCorvane {

namespace {

const QColor kHeaderBackground(58, 58, 58);
const QColor kUpperLine(30, 30, 30);
const QColor kLowerLine(86, 86, 86);
const QColor kTitle(230, 230, 230);
const QColor kTemporaryTitle(240, 190, 90);

// The defaults a host follows without a session.
const UISettings& DefaultSettings()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const UISettings settings;
    return settings;
}

// Puts a name in place of the first "%s". A text without the marker comes back unchanged, and the
// inserted name is not searched, so a "%s" inside it stays as it is.
std::string Replace(std::string text, const std::string& with)
{
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, with);
    return text;
}

// Builds the menu from the flat list and blocks until it closes. The command travels as the
// action's data, so the answer does not depend on the entry's text or place.
int RunMaskMenu(const std::vector<MaskMenuItem>& items)
{
    QMenu menu;
    QMenu* submenu = nullptr;
    for (const MaskMenuItem& item : items) {
        QMenu* into = item.inSubmenu && submenu ? submenu : &menu;
        if (item.command == 0 && item.text.empty()) {
            into->addSeparator();
        } else if (item.command == 0) {
            // The submenu's title has to come before its entries in the list; an entry marked
            // inSubmenu that comes earlier lands in the main menu.
            submenu = menu.addMenu(QString::fromStdString(item.text));
            submenu->setEnabled(item.enabled);
        } else {
            QAction* action = into->addAction(QString::fromStdString(item.text));
            action->setData(item.command);
            action->setEnabled(item.enabled);
            // Qt ignores setChecked on an action that is not checkable, so this has to come first.
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
        }
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    // exec answers null when the menu is dismissed, which becomes command 0.
    return chosen ? chosen->data().toInt() : 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CvnPluginHost, CDialog)
    ON_COMMAND(IDC_EXPAND, &CvnPluginHost::OnExpand)
    ON_COMMAND(IDC_ENABLE, &CvnPluginHost::OnEnable)
    ON_COMMAND(IDC_RESET, &CvnPluginHost::OnReset)
    ON_COMMAND(IDC_DELETE, &CvnPluginHost::OnDelete)
    ON_COMMAND(IDC_MASK, &CvnPluginHost::OnPluginMask)
END_MESSAGE_MAP()

CvnPluginHost::MaskMenuRunner& CvnPluginHost::MaskMenu()
{
    // Handed out by reference, so that assigning to the result replaces the runner for later
    // calls.
    static MaskMenuRunner runner = RunMaskMenu;
    return runner;
}

CvnPluginHost::CvnPluginHost(CvnPlugin* panel)
    : CDialog(IDD_PLUGIN_HOST, nullptr, GetResourceModule()), m_panel(panel), m_minimized(panel->IsMinimized())
{
}

CvnPluginHost::~CvnPluginHost()
{
    // The stack takes a panel's hosts down before it deletes the panel: a request still
    // pending would answer a deleted panel.
    if (Corvane* session = GetCvn()) session->WithdrawRequest(m_panel);
    // Create on another host for the same panel overwrites the link, so it is cleared only while
    // it still points here.
    if (m_panel->GetHost() == this) m_panel->SetHost(nullptr);
}

const UISettings& CvnPluginHost::Settings() const
{
    const Corvane* session = GetCvn();
    return session ? session->GetUISettings() : DefaultSettings();
}

Corvane* CvnPluginHost::GetCvn() const { return m_owner ? m_owner->GetCvn() : nullptr; }

bool CvnPluginHost::IsTemporary() const { return m_panel->IsTemporary(); }

bool CvnPluginHost::Create(PluginHostOwner* owner, const CRect& rect)
{
    m_owner = owner;
    CWnd* parent = owner->GetHostParent();
    if (!CDialog::Create(IDD_PLUGIN_HOST, parent ? parent->GetWidget() : nullptr)) return false;
    m_position = rect;
    // Taken before any resizing, because LayOutWidth and the title's drawing measure how far the
    // host has grown from this width.
    m_templateWidth = width();
    CWnd* header = GetDlgItem(IDC_HOST_HEADER);
    m_width = rect.Width();
    // The template's header control serves only to give the height. It is hidden afterwards, since
    // paintEvent draws the header itself.
    m_headerHeight = header->GetWidget()->height();
    header->ShowWindow(SW_HIDE);

    // The panel gets its session and host link before its window is made, so both are in place
    // while the window sets up its controls. If that fails, the destructor takes the link back.
    m_panel->SetCvn(owner->GetCvn());
    m_panel->SetHost(this);
    m_window = MakePanelWindow(*m_panel);
    if (!m_window->CreateIn(this, CPoint(0, m_headerHeight))) return false;

    SubclassDlgItem(IDC_EXPAND, m_expand);
    SubclassDlgItem(IDC_ENABLE, m_enable);
    SubclassDlgItem(IDC_MASK, m_mask);
    SubclassDlgItem(IDC_RESET, m_reset);
    SubclassDlgItem(IDC_DELETE, m_delete);
    UpdateMaskButtonIcon();
    // The gaps are closed before the x positions are recorded; LayOutWidth places the buttons from
    // those records and would otherwise bring the gaps back.
    CloseButtonGaps();
    m_rightButtonsX = {m_mask.x(), m_reset.x(), m_delete.x()};

    // A temporary panel opens in full even if it is marked as minimised, while an automatic one
    // starts minimised and has no expand button to change that.
    m_minimized = (m_panel->IsMinimized() && !m_panel->IsTemporary()) || m_panel->IsAuto();
    m_expand.SetImages(HeaderButtonArt(HeaderButton::Expand), 0);
    m_enable.SetImages(HeaderButtonArt(HeaderButton::Enable), 0);
    m_reset.SetImages(HeaderButtonArt(HeaderButton::Reset), 0);
    m_delete.SetImages(HeaderButtonArt(HeaderButton::Delete), 0);
    // Pressed stands for the "off" state on both toggles: minimised here, disabled on the next
    // button.
    m_expand.SetPressed(m_minimized);
    m_enable.SetPressed(!m_panel->IsEnabled());
    m_reset.setToolTip(QString::fromStdString(LoadResourceString(IDS_TIP_RESET)));
    m_expand.setToolTip(QString::fromStdString(LoadResourceString(IDS_TIP_EXPAND)));
    m_enable.setToolTip(QString::fromStdString(LoadResourceString(IDS_TIP_ENABLE)));
    m_delete.setToolTip(QString::fromStdString(LoadResourceString(IDS_TIP_DELETE)));
    HideButtons();

    // The panel's window gets its width first, then the host takes its height from GetSize.
    LayOutWidth(m_width);
    move(rect.left, rect.top);
    Resize(GetSize().cy);
    show();
    return true;
}

void CvnPluginHost::CloseButtonGaps()
{
    // From the delete button to the mask button: a hidden button leaves a gap that the
    // shown buttons to its left close by moving right.
    const UISettings& settings = Settings();
    struct Entry {
        FlexiDlgButton* button;
        bool shown;
        FlexiDlgButton* leftNeighbour;
    };
    const Entry entries[] = {{&m_delete, settings.m_bDeleteButton, &m_reset},
                             {&m_reset, settings.m_bResetButton, &m_mask},
                             {&m_mask, settings.m_bMaskButton, nullptr}};
    // With right edges at 100, 80 and 60 for delete, reset and mask, a hidden delete button gives
    // a shift of 20, which moves reset and mask by 20. If reset is hidden as well, the shift grows
    // to 40 and the mask button ends at 100. The sum works because hidden buttons are not moved,
    // so their edges are still the template's.
    int shift = 0;
    for (const Entry& entry : entries) {
        QWidget* widget = entry.button;
        if (!entry.shown) {
            if (entry.leftNeighbour) shift += widget->geometry().right() - entry.leftNeighbour->geometry().right();
        } else {
            widget->move(widget->x() + shift, widget->y());
        }
    }
}

// A button shows only if the panel supports it and the user's settings allow it. Automatic panels
// lose expand and reset whatever the settings say.
void CvnPluginHost::HideButtons()
{
    const UISettings& settings = Settings();
    const bool automatic = m_panel->IsAuto();
    m_enable.setVisible(m_panel->CanDisable() && settings.m_bEnableButton);
    m_mask.setVisible(m_panel->CanMask() && settings.m_bMaskButton);
    m_expand.setVisible(!automatic && m_panel->CanMinimize() && settings.m_bMinimiseButton);
    m_delete.setVisible(m_panel->CanDelete() && settings.m_bDeleteButton);
    m_reset.setVisible(!automatic && m_panel->CanReset() && settings.m_bResetButton);
}

CSize CvnPluginHost::GetFullSize() const
{
    // A header of 24 and a panel window of 200 give 226; the last two rows hold the border lines
    // drawn by paintEvent. Before the window exists its height counts as 0.
    const int panelHeight = m_window ? m_window->GetSize().cy : 0;
    return CSize(m_width, m_headerHeight + panelHeight + 2);
}

CSize CvnPluginHost::GetSize() const { return m_minimized ? GetMinSize() : GetFullSize(); }

void CvnPluginHost::Resize(int height) { setFixedSize(m_width, height); }

void CvnPluginHost::LayOutWidth(int newWidth)
{
    // The title area stretches; the mask, reset and delete buttons keep to the right edge.
    m_width = newWidth;
    // The order must match that of m_rightButtonsX. Positions are worked out from the recorded
    // ones, not the current ones, so repeated calls do not drift: a button recorded at 200 in a
    // template 260 wide goes to 240 when the host is 300 wide.
    FlexiDlgButton* rightButtons[] = {&m_mask, &m_reset, &m_delete};
    for (size_t i = 0; i < m_rightButtonsX.size(); ++i)
        rightButtons[i]->move(m_rightButtonsX[i] + m_width - m_templateWidth, rightButtons[i]->y());
    if (m_window) {
        // The window's left offset is kept free on the right too. An unchanged width is skipped to
        // spare the panel a new layout.
        const int panelWidth = m_width - 2 * m_window->x();
        if (panelWidth != m_window->GetSize().cx) m_window->SetWidth(panelWidth);
    }
}

void CvnPluginHost::SetPos(const CRect& rect)
{
    // The owner may pass the same rectangle repeatedly; nothing is laid out again then.
    if (rect == m_position) return;
    m_position = rect;
    if (rect.Width() != m_width) LayOutWidth(rect.Width());
    move(rect.left, rect.top);
    Resize(GetSize().cy);
    if (isHidden()) show();
}

// Changes the host alone. The panel's own minimised flag is set in OnExpand, and the owner is not
// told from here.
bool CvnPluginHost::Minimize()
{
    m_minimized = true;
    Resize(m_headerHeight);
    return true;
}

bool CvnPluginHost::Maximize()
{
    m_minimized = false;
    Resize(GetFullSize().cy);
    return true;
}

void CvnPluginHost::SetBorder(bool border)
{
    m_border = border;
    update();
}

// Only the button follows here; the panel's state is neither read nor changed.
void CvnPluginHost::SetEnabled(bool enabled) { m_enable.SetPressed(!enabled); }

void CvnPluginHost::SetCurrent()
{
    if (m_owner) m_owner->SetCurrentHost(this);
}

bool CvnPluginHost::CanDrag() const
{
    const UISettings& settings = Settings();
    return settings.m_bDragPanels && !settings.m_bReverseStack && !m_panel->IsTemporary() && !m_panel->IsRaw();
}

// The refresh makes the window's controls take over the faders' new enabled state.
void CvnPluginHost::EnableUI(bool enabled) { m_panel->EnableUI(enabled); if (m_window) m_window->Refresh(); }

void CvnPluginHost::OnPluginSettingChanged(int controlId, bool enable, bool record)
{
    // Editing a disabled panel switches it on, so that the edit takes effect. The owner is told
    // afterwards and thus finds the panel already enabled.
    if (enable && !m_panel->IsEnabled()) {
        m_enable.SetPressed(false);
        m_panel->SetEnabled(true, false);
    }
    if (m_owner) m_owner->OnPluginSettingChanged(m_panel, controlId, record);
}

void CvnPluginHost::OnPluginSizeChanged()
{
    // The owner hears of the change before the host takes its new height.
    if (m_owner) m_owner->OnExpand(this);
    if (m_minimized) {
        Minimize();
        // Keyboard focus must not stay on a control that the collapsed host no longer shows, so it
        // goes to the stack's window.
        if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus) && m_owner && m_owner->GetHostParent())
            m_owner->GetHostParent()->SetFocus();
    } else {
        Maximize();
    }
    update();
}

void CvnPluginHost::RequestPoint()
{
    // The panel goes along as the one to answer. Without a session the request is dropped
    // silently, as in the request methods below.
    if (Corvane* session = GetCvn()) session->RequestPoint(m_panel);
}

void CvnPluginHost::RequestRect(const O2DDblRect& rect)
{
    if (Corvane* session = GetCvn()) session->RequestRect(rect, m_panel);
}

void CvnPluginHost::RequestColour()
{
    if (Corvane* session = GetCvn()) session->RequestColour(m_panel);
}

void CvnPluginHost::CancelRequest()
{
    if (Corvane* session = GetCvn()) session->CallbackCancel(m_panel);
}

void CvnPluginHost::StartAngleDistanceRequest(int angle, double distance)
{
    if (Corvane* session = GetCvn()) session->StartAngleDistanceRequest(angle, distance, m_panel);
}

void CvnPluginHost::EndAngleDistanceRequest()
{
    if (Corvane* session = GetCvn()) session->EndAngleDistanceRequest();
}

void CvnPluginHost::StartPanRequest(const O2DDblSize& offset)
{
    if (Corvane* session = GetCvn()) session->StartPanRequest(offset, m_panel);
}

void CvnPluginHost::EndPanRequest()
{
    if (Corvane* session = GetCvn()) session->EndPanRequest();
}

void CvnPluginHost::OnExpand()
{
    // The flag has to flip before OnPluginSizeChanged, which reads it to choose between Minimize
    // and Maximize.
    m_minimized = !m_minimized;
    m_expand.SetPressed(m_minimized);
    m_panel->Minimize(m_minimized);
    OnPluginSizeChanged();
}

void CvnPluginHost::OnEnable()
{
    const bool enabled = !m_panel->IsEnabled();
    m_panel->SetEnabled(enabled, false);
    m_enable.SetPressed(!enabled);
    if (m_owner) m_owner->OnPluginSettingChanged(m_panel, -1, Settings().m_bRecordEnable);
}

void CvnPluginHost::OnReset()
{
    m_panel->ResetToDefault();
    if (m_window) m_window->Refresh();
    // Read again after the reset, so that the button shows whatever enabled state the panel now
    // has.
    m_enable.SetPressed(!m_panel->IsEnabled());
    if (m_owner) m_owner->OnPluginSettingChanged(m_panel, -1, Settings().m_bRecordReset);
}

void CvnPluginHost::OnDelete()
{
    // With a header height of 0 paintEvent returns at once, so the host draws nothing more while
    // the owner removes it. The owner's call comes last and no member is touched after it.
    m_width = 0;
    m_headerHeight = 0;
    if (m_owner) m_owner->OnDelete(this);
}

bool CvnPluginHost::HasMask() const { return m_panel->HasMask(); }

void CvnPluginHost::UpdateMaskButtonIcon()
{
    const Kernel::CPtr<CFilterParamsMask>& mask = m_panel->GetMask();
    m_mask.SetImages(HeaderButtonArt(mask ? HeaderButton::Mask : HeaderButton::MaskNone), 0);
    const std::string tip = mask ? Replace(LoadResourceString(IDS_MASK_TIP), mask->GetName()) : LoadResourceString(IDS_MASK_NONE_TIP);
    m_mask.setToolTip(QString::fromStdString(tip));
}

void CvnPluginHost::OnMask()
{
    if (m_owner) m_owner->ClearCache();
    if (Corvane* session = GetCvn()) {
        // The panel's own mask is edited; without one a new mask is made for it.
        session->SetActiveMaskPlugin(this, HasMask() ? Corvane::MaskEdit : Corvane::MaskNew, m_panel->GetMask());
        session->SetMode(Corvane::ModeMask, Corvane::Ask);
    }
}

std::vector<MaskMenuItem> CvnPluginHost::MaskMenuItems() const
{
    const Profile* profile = m_owner ? m_owner->GetShownProfile() : nullptr;
    const int masks = profile ? profile->CountMasks() : 0;
    std::vector<MaskMenuItem> items;
    // The numbers of the two mask lists must not overlap. With two masks in the profile, 6 and 7
    // assign a mask directly, while 8 and 9 make a new one from it. ChooseMask decodes them by
    // stepping through GetMasks in the same order, so both methods have to change together.
    items.push_back({kMaskNew, LoadResourceString(IDS_MASK_NEW)});
    items.push_back({0, LoadResourceString(IDS_MASK_NEW_FROM), masks > 0});
    const auto addMasks = [&](int first, bool submenu) {
        if (!profile) return;
        int i = 0;
        for (const auto& [name, mask] : profile->GetMasks())
            items.push_back({first + i++, name, true, !submenu && mask == m_panel->GetMask(), submenu});
    };
    addMasks(masks + kFirstMask, true);
    items.push_back({kMaskEdit, LoadResourceString(IDS_MASK_EDIT), HasMask()});
    items.push_back({});
    items.push_back({kMaskNone, LoadResourceString(IDS_MASK_NONE), true, !HasMask()});
    addMasks(kFirstMask, false);
    return items;
}

void CvnPluginHost::OnPluginMask()
{
    if (m_owner && !m_owner->SetModal(true, false)) {
        // The owner refused the modal state, so the command is posted again and tried when the
        // message queue reaches it.
        PostMessage(WM_COMMAND, IDC_MASK);
        return;
    }
    const int command = MaskMenu()(MaskMenuItems());
    // The modal state ends before the choice is carried out, as that may switch the session to
    // mask mode. The second argument tells the owner whether anything was chosen.
    if (m_owner) m_owner->SetModal(false, command != 0);
    ChooseMask(command);
}

void CvnPluginHost::ChooseMask(int command)
{
    const Profile* profile = m_owner ? m_owner->GetShownProfile() : nullptr;
    const int masks = profile ? profile->CountMasks() : 0;
    if (command == 0) return;
    if (command == kMaskNew || command == kMaskEdit || command >= masks + kFirstMask) {
        // New and edit start from a clear cache; a new mask from another keeps it.
        if (command < masks + kFirstMask && m_owner) m_owner->ClearCache();
        if (Corvane* session = GetCvn()) {
            Kernel::CPtr<CFilterParamsMask> from;
            if (command >= masks + kFirstMask && profile) {
                auto at = profile->GetMasks().begin();
                // With two masks, command 9 gives 9 - 2 - 6 = 1, the second mask.
                std::advance(at, command - masks - kFirstMask);
                from = at->second;
            }
            const Corvane::MaskEditMode mode = command == kMaskNew ? Corvane::MaskNew : command == kMaskEdit ? Corvane::MaskEdit : Corvane::MaskNewFrom;
            // For a wholly new mask the pointer passed is null.
            session->SetActiveMaskPlugin(this, mode, command == kMaskEdit ? m_panel->GetMask() : from);
            session->SetMode(Corvane::ModeMask, Corvane::Ask);
        }
        return;
    }
    Kernel::CPtr<CFilterParamsMask> chosen;
    // A command from kFirstMask up gets this far only if it is below masks + kFirstMask, which
    // needs at least one mask and therefore a profile. With two masks, command 7 steps on by 1 to
    // the second.
    if (command != kMaskNone) {
        auto at = profile->GetMasks().begin();
        std::advance(at, command - kFirstMask);
        chosen = at->second;
    }
    // Choosing the mask already in use adds no undo step and reports no change.
    if (chosen == m_panel->GetMask()) return;
    // The undo step is given the panel's present mask, so it has to be made before SetMask
    // replaces it.
    if (Corvane* session = GetCvn())
        session->AddUndo(std::make_unique<UndoMask>(*session, *m_panel, m_panel->GetMask().get(), chosen.get(), UndoMask::Chosen));
    m_panel->SetMask(chosen, true);
    UpdateMaskButtonIcon();
    if (m_owner) m_owner->OnPluginSettingChanged(m_panel, -1, false);
}

FlexiDlgButton* CvnPluginHost::GetButton(UINT id)
{
    switch (id) {
    case IDC_EXPAND: return &m_expand;
    case IDC_ENABLE: return &m_enable;
    case IDC_RESET: return &m_reset;
    case IDC_DELETE: return &m_delete;
    case IDC_MASK: return &m_mask;
    default: return nullptr;
    }
}

bool CvnPluginHost::InHeader(const QPoint& point) const { return point.x() < m_width && point.y() < m_headerHeight; }

void CvnPluginHost::paintEvent(QPaintEvent*)
{
    if (m_headerHeight == 0) return;
    // The header is composed in an image and copied to the widget in one go at the end.
    QImage render(size(), QImage::Format_ARGB32_Premultiplied);
    render.fill(kHeaderBackground);
    QPainter painter(&render);
    if (m_border) {
        // At a height of 226 the dark line falls on row 224 and the light one on row 225.
        const int bottom = height() - 1;
        painter.setPen(kUpperLine);
        painter.drawLine(0, bottom - 1, width(), bottom - 1);
        painter.setPen(kLowerLine);
        painter.drawLine(0, bottom, width(), bottom);
    }
    const CWnd* titleArea = GetDlgItem(IDC_TITLE);
    QRect title = titleArea ? titleArea->GetWidget()->geometry() : QRect(0, 0, m_width, m_headerHeight);
    // The title stretches with the host up to the buttons on the right.
    title.setRight(title.right() + (m_width - m_templateWidth));
    painter.setPen(m_panel->IsTemporary() ? kTemporaryTitle : kTitle);
    const QString name =
        painter.fontMetrics().elidedText(QString::fromStdString(m_panel->GetName()), Qt::ElideRight, title.width());
    painter.drawText(title, Qt::AlignVCenter | Qt::AlignLeft, name);
    painter.end();
    QPainter(this).drawImage(0, 0, render);
}

void CvnPluginHost::mousePressEvent(QMouseEvent* event)
{
    CDialog::mousePressEvent(event);
    // A press with any button, anywhere the host receives it, makes this host current; only a left
    // press in the header goes on to start a drag.
    SetCurrent();
    if (event->button() != Qt::LeftButton || !CanDrag() || !InHeader(event->position().toPoint())) return;
    // Capture keeps the moves and the release coming here when the pointer leaves the host.
    SetCapture();
    m_dragging = true;
    setCursor(Qt::ClosedHandCursor);
}

void CvnPluginHost::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_dragging) {
        // Screen coordinates stay meaningful to the owner even if the host itself is moved during
        // the drag.
        const QPoint screen = event->globalPosition().toPoint();
        if (m_owner) m_owner->OnMoveHost(this, CPoint(screen.x(), screen.y()));
        return;
    }
    if (CanDrag() && InHeader(point))
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

void CvnPluginHost::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging) return;
    ReleaseCapture();
    // The drag is over before the owner handles the drop, so mouse moves that arrive during it are
    // not taken as more dragging.
    m_dragging = false;
    unsetCursor();
    const QPoint screen = event->globalPosition().toPoint();
    if (m_owner) m_owner->OnDropHost(this, CPoint(screen.x(), screen.y()));
}

} // namespace OndixCorvane
