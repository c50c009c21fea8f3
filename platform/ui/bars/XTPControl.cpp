/*
 * Keeps the state of a bar control and mirrors it onto a Qt action. The setters here store a value
 * and call SyncAction, which writes the whole state to the action once GetAction has made one;
 * changes of type, style, group or visibility go through LayoutChanged, which also asks the parent
 * bar for a new layout. Triggering the action leads to OnExecute, which hands a command id to the
 * parent bar. In the other direction UpdateCmdUI wraps the control in a CXTPControlCmdUI, through
 * which update handlers set the enabled state, check mark and caption. A control without a parent
 * has no icon and runs no command.
 */
#include "platform/ui/bars/XTPControl.h"

#include "platform/common/ResString.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPCommandBar.h"
#include "platform/ui/bars/XTPCommandBars.h"

#include <QAction>
#include <QGuiApplication>

IMPLEMENT_DYNCREATE(CXTPControl, CObject)
IMPLEMENT_DYNCREATE(CXTPControlButton, CXTPControl)

namespace {

// The caption without mnemonic markers ("&Open" shows "Open"; "&&" stays one '&').
QString PlainCaption(const std::string& caption)
{
    QString text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skips the marker and takes the character after it as it is, so "E&xit" gives "Exit" and
        // "A && B" gives "A & B". A marker at the very end has nothing after it and stays in the
        // text.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += QChar(caption[i]);
    }
    return text;
}

} // namespace

CXTPControl::CXTPControl() = default;

CXTPControl::~CXTPControl()
{
    if (!m_action) return;
    // The action may be in the middle of its own signal: it goes once control returns to the
    // event loop, and it no longer reaches this object.
    QObject::disconnect(m_action, nullptr, m_action, nullptr);
    m_action->deleteLater();
}

void CXTPControl::SetID(int id)
{
    m_nId = id;
    SyncAction();
}

void CXTPControl::SetType(int type)
{
    // An unchanged value must not reach LayoutChanged, which makes the parent bar rebuild what it
    // shows; the other setters that call it keep the same check.
    if (m_type == type) return;
    m_type = type;
    LayoutChanged();
}

void CXTPControl::SetStyle(int style)
{
    if (m_style == style) return;
    m_style = style;
    LayoutChanged();
}

void CXTPControl::SetCaption(const std::string& caption)
{
    m_caption = caption;
    SyncAction();
}

void CXTPControl::SetTooltip(const std::string& tooltip)
{
    m_tooltip = tooltip;
    SyncAction();
}

void CXTPControl::SetDescription(const std::string& description)
{
    m_description = description;
    SyncAction();
}

void CXTPControl::LoadStrings(bool withCaption)
{
    std::string text = OCResString(UINT(m_nId)).str();
    // An entry of "Opens a file", a line break and "Open" gives the description "Opens a file" and
    // the tooltip "Open". Without a line break the whole text is the description and the tooltip
    // is empty.
    std::size_t lineBreak = text.find('\n');
    m_description = text.substr(0, lineBreak);
    m_tooltip = lineBreak == std::string::npos ? std::string() : text.substr(lineBreak + 1);
    // The short tooltip text serves as the caption; an entry without one lends its description
    // instead.
    if (withCaption) m_caption = m_tooltip.empty() ? m_description : m_tooltip;
    SyncAction();
}

void CXTPControl::SetHideFlags(DWORD flags)
{
    if (m_hideFlags == flags) return;
    m_hideFlags = flags;
    LayoutChanged();
}

void CXTPControl::SetBeginGroup(bool beginGroup)
{
    if (m_beginGroup == beginGroup) return;
    m_beginGroup = beginGroup;
    LayoutChanged();
}

void CXTPControl::SetEnabled(bool enabled)
{
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    SyncAction();
}

void CXTPControl::SetChecked(int checked)
{
    if (m_checked == checked) return;
    m_checked = checked;
    SyncAction();
}

void CXTPControl::SetExecuteID(int id)
{
    m_executeId = id;
    SyncAction();
}

void CXTPControl::SetIconId(int id)
{
    m_iconId = id;
    SyncAction();
}

void CXTPControl::SetCustomCaption(const std::string& caption)
{
    // The own caption is saved only on the step from no custom caption to one. With "Open"
    // replaced by "A" and then by "B", the saved text is still "Open", and an empty custom caption
    // brings it back.
    if (m_customCaption.empty()) m_ownCaption = m_caption;
    m_customCaption = caption;
    SetCaption(caption.empty() ? m_ownCaption : caption);
}

bool CXTPControl::HasImage() const { return !GetIcon().isNull(); }

void CXTPControl::Reset()
{
    if (!m_customCaption.empty()) SetCustomCaption({});
    SetCustomIconId(0);
    SetStyle(xtpButtonAutomatic);
}

void CXTPControl::SetCustomIconId(int id)
{
    m_customIconId = id;
    SyncAction();
}

CSize CXTPControl::GetSize() const { return {m_width, m_height}; }

void CXTPControl::SetWidth(int width)
{
    // A new size goes to the action without a layout request; RedrawParent asks the bar for one.
    m_width = width;
    SyncAction();
}

void CXTPControl::SetHeight(int height)
{
    m_height = height;
    SyncAction();
}

int CXTPControl::GetIndex() const { return m_parent ? m_parent->GetControls()->IndexOf(this) : -1; }

CXTPCommandBars* CXTPControl::GetCommandBars() const { return m_parent ? m_parent->GetCommandBars() : nullptr; }

CWnd* CXTPControl::GetSite() const { return m_parent ? m_parent->GetSite() : nullptr; }

void CXTPControl::Init(const CRect& rect, std::span<const UINT>)
{
    if (rect.Width() > 0) m_width = rect.Width();
    if (rect.Height() > 0) m_height = rect.Height();
    SyncAction();
}

// The parent and the action are left out: a copy makes its own action when one is asked for. The
// fields are written directly, so that a single SyncAction at the end shows them together. A state
// field added to the class must be added here too, or clones lose it.
void CXTPControl::Copy(const CXTPControl* source, bool)
{
    if (!source || source == this) return;
    m_nId = source->m_nId;
    m_type = source->m_type;
    m_style = source->m_style;
    m_caption = source->m_caption;
    m_customCaption = source->m_customCaption;
    m_ownCaption = source->m_ownCaption;
    m_tooltip = source->m_tooltip;
    m_description = source->m_description;
    m_flags = source->m_flags;
    m_userFlags = source->m_userFlags;
    m_hideFlags = source->m_hideFlags;
    m_beginGroup = source->m_beginGroup;
    m_temporary = source->m_temporary;
    m_enabled = source->m_enabled;
    m_checked = source->m_checked;
    m_executeId = source->m_executeId;
    m_iconId = source->m_iconId;
    m_customIconId = source->m_customIconId;
    m_width = source->m_width;
    m_height = source->m_height;
    SyncAction();
}

// Creation goes through the run-time class, so a derived control is cloned as its own class and
// its Copy override adds its part. The result is null when the class cannot be created that way;
// otherwise it has no parent yet and the caller must take care of it.
CXTPControl* CXTPControl::Clone(bool recursive) const
{
    auto* copy = static_cast<CXTPControl*>(GetRuntimeClass()->CreateObject());
    if (copy) copy->Copy(this, recursive);
    return copy;
}

bool CXTPControl::IsCustomizeDragOverAvail(CXTPCommandBar*, CPoint, DWORD&) { return true; }

void CXTPControl::OnExecute()
{
    if (!m_parent) return;
    // The chosen menu is hidden by now, but the windows it covered are drawn again only when
    // the window system asks for it: that happens first, so that no picture of the menu stays
    // on the screen while the command works.
    if (m_parent->GetType() == xtpBarTypePopup) QGuiApplication::sync();
    m_parent->ExecuteCommand(m_executeId > 0 ? m_executeId : m_nId);
}

LRESULT CXTPControl::NotifySite(int code)
{
    CWnd* site = GetSite();
    if (!site) return 0;
    // The record lives on the stack for the length of this synchronous send, so a receiver must
    // not keep its address.
    NMXTPCONTROL record{m_nId, code, this};
    return site->SendMessage(WM_NOTIFY, WPARAM(m_nId), LPARAM(&record));
}

void CXTPControl::RedrawParent()
{
    if (m_parent) m_parent->RecalcLayout();
}

CXTPControl* CXTPControl::FromUI(CCmdUI* pCmdUI)
{
    auto* ui = dynamic_cast<CXTPControlCmdUI*>(pCmdUI);
    return ui ? ui->m_pControl : nullptr;
}

void CXTPControl::UpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler)
{
    // Without a positive id there is no command to ask about, and a control flagged
    // xtpFlagManualUpdate keeps the state the program gave it.
    if (!target || m_nId <= 0 || (m_flags & xtpFlagManualUpdate)) return;
    CXTPControlCmdUI ui(this);
    // A caption runs no command: only a handler of its own greys it.
    ui.DoUpdate(target, disableIfNoHandler && GetType() != xtpControlLabel);
}

QAction* CXTPControl::GetAction()
{
    if (!m_action) {
        m_action = CreateAction();
        // m_action is set before this first sync because an override may come back through
        // SyncAction, as a popup does when it creates its bar.
        OnSyncAction(m_action);
    }
    return m_action;
}

void CXTPControl::SyncAction()
{
    if (m_action) OnSyncAction(m_action);
}

QAction* CXTPControl::CreateAction()
{
    auto* action = new QAction;
    // The action is its own context object, which lets the destructor cut this connection with one
    // disconnect call.
    QObject::connect(action, &QAction::triggered, action, [this] { OnExecute(); });
    return action;
}

std::string CXTPControl::BarsTooltip(CXTPCommandBars& bars) const
{
    const CXTPCommandBarsOptions& options = *bars.GetCommandBarsOptions();
    if (!options.bShowTooltips) return {};
    std::string title = m_tooltip.empty() ? m_caption : m_tooltip;
    if (options.bShowShortcutsInTooltips) {
        const std::string keys = bars.GetShortcutManager()->FindDefaultAccelerator(m_executeId > 0 ? m_executeId : m_nId);
        // A title "Open" with the key Ctrl+O becomes "Open (Ctrl+O)".
        if (!keys.empty()) title += " (" + keys + ")";
    }
    return bars.GetToolTipContext()->FormatTip(title, m_description);
}

void CXTPControl::OnSyncAction(QAction* action)
{
    QString caption = QString::fromStdString(m_caption);
    CXTPCommandBars* bars = GetCommandBars();
    bool inMenu = m_parent && m_parent->GetType() != xtpBarTypeNormal;
    // Qt menus set the text after a tab apart as the key column. A caption that already has a tab
    // brings its own key text and is left alone.
    if (bars && inMenu && !caption.contains('\t')) {
        std::string keys = bars->GetShortcutManager()->FindDefaultAccelerator(m_executeId > 0 ? m_executeId : m_nId);
        if (!keys.empty()) caption += '\t' + QString::fromStdString(keys);
    }
    action->setText(caption);
    action->setIconText(PlainCaption(m_caption));
    action->setIcon(GetIcon());
    action->setToolTip(bars ? QString::fromStdString(BarsTooltip(*bars)) : QString::fromStdString(m_tooltip));
    action->setStatusTip(QString::fromStdString(m_description));
    action->setEnabled(m_enabled);
    // State 0 gives a plain action, 1 a checked one, and 2 a checkable but unchecked one, since a
    // Qt action has no third state.
    action->setCheckable(m_checked != 0);
    action->setChecked(m_checked == 1);
    action->setVisible(IsVisible());
}

void CXTPControl::LayoutChanged()
{
    SyncAction();
    if (m_parent) m_parent->DelayLayout();
}

QIcon CXTPControl::GetIcon() const
{
    CXTPCommandBars* bars = GetCommandBars();
    if (!bars) return {};
    // The user's image wins over the icon id, and that over the control's own id: with id 100,
    // icon id 200 and no custom image, the icon of command 200 shows.
    int id = m_customIconId ? m_customIconId : (m_iconId ? m_iconId : m_nId);
    return bars->GetImageManager()->GetIcon(UINT(id));
}

CXTPControlCmdUI::CXTPControlCmdUI(CXTPControl* control) : CCmdUI(UINT(control->GetID())), m_pControl(control) {}

void CXTPControlCmdUI::Enable(bool bOn)
{
    CCmdUI::Enable(bOn);
    m_pControl->SetEnabled(bOn);
}

void CXTPControlCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    m_pControl->SetChecked(nCheck);
}

void CXTPControlCmdUI::SetText(const char* text)
{
    CCmdUI::SetText(text);
    // A null text becomes an empty caption, as a std::string cannot be built from null.
    m_pControl->SetCaption(text ? text : "");
}
