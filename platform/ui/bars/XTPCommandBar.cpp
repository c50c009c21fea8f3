/*
 * Keeps a bar's controls in step with the Qt widget that shows them, and passes their commands
 * outward. A bar is filled from ids, from menu items or by copying another bar; its widget comes
 * later, on the first GetWidget, and takes the id and title stored until then. Later changes can
 * ask for DelayLayout, which gathers them into one Rebuild by the derived class. The site and the
 * collection are looked up on each call, directly or through the popup control holding the bar.
 */
#include "platform/ui/bars/XTPCommandBar.h"

#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPCommandBars.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPPopupBar.h"

#include <QMainWindow>
#include <QTimer>

IMPLEMENT_DYNAMIC(CXTPCommandBar, CObject)

CXTPCommandBar::CXTPCommandBar(int barType) : m_barType(barType), m_controls(this) {}

CXTPCommandBar::~CXTPCommandBar()
{
    // The controls go while the widget still exists. The widget may already have been deleted by
    // its Qt parent; the QPointer is then null and the delete does nothing.
    m_controls.RemoveAll();
    delete m_widget.data();
}

namespace {

QString WidgetName(UINT barId) { return QString("Bar%1").arg(barId); }

} // namespace

void CXTPCommandBar::SetBarID(UINT id)
{
    m_barId = id;
    if (m_widget) m_widget->setObjectName(WidgetName(id));
}

void CXTPCommandBar::SetTitle(const std::string& title)
{
    m_title = title;
    if (m_widget) m_widget->setWindowTitle(QString::fromStdString(title));
}

void CXTPCommandBar::SetIconSize(CSize size)
{
    m_iconSize = size;
    DelayLayout();
}

CWnd* CXTPCommandBar::GetSite() const
{
    if (m_owner) return m_owner;
    if (m_controlPopup && m_controlPopup->GetParent()) return m_controlPopup->GetParent()->GetSite();
    return m_commandBars ? m_commandBars->GetSite() : nullptr;
}

CXTPCommandBars* CXTPCommandBar::GetCommandBars() const
{
    if (m_commandBars) return m_commandBars;
    return m_controlPopup ? m_controlPopup->GetCommandBars() : nullptr;
}

bool CXTPCommandBar::IsCustomizeMode() const
{
    CXTPCommandBars* bars = GetCommandBars();
    return bars && bars->IsCustomizeMode();
}

void CXTPCommandBar::SetVisible(bool visible)
{
    m_visible = visible;
    // A bar on no frame yet is not shown as a window of its own.
    if (m_widget && m_barType == xtpBarTypeNormal && (m_widget->parentWidget() || !visible))
        m_widget->setVisible(visible);
}

bool CXTPCommandBar::SetButtons(std::span<const UINT> ids)
{
    // New controls join those already in the bar. The ids 10, 0, 11 give two controls, the second
    // beginning a group; repeated zeros count once and a trailing zero has no effect.
    if (!GetSite()) return false;
    bool beginGroup = false;
    for (UINT id : ids) {
        if (id == 0) {
            beginGroup = true;
            continue;
        }
        m_controls.AddFromSite(int(id), m_barType == xtpBarTypeNormal, beginGroup);
        beginGroup = false;
    }
    return true;
}

bool CXTPCommandBar::LoadMenu(std::span<const MenuItemDef> items)
{
    bool beginGroup = false;
    for (const MenuItemDef& item : items) {
        if (item.kind == MenuItemDef::Kind::Separator) {
            beginGroup = true;
            continue;
        }
        if (item.kind == MenuItemDef::Kind::Command) {
            m_controls.AddFromSite(int(item.id), false, beginGroup, item.text);
        } else {
            auto* popup = static_cast<CXTPControlPopup*>(m_controls.Add(xtpControlPopup, 0));
            popup->SetCaption(item.text);
            popup->SetBeginGroup(beginGroup);
            // The popup bar has no owner of its own, so it is attached to its control before its
            // items are loaded: GetSite can then look for a site through that control.
            popup->SetCommandBar(CXTPPopupBar::CreatePopupBar(nullptr));
            popup->GetCommandBar()->LoadMenu(item.items);
        }
        beginGroup = false;
    }
    return true;
}

CXTPCommandBar* CXTPCommandBar::Clone() const
{
    auto* copy = static_cast<CXTPCommandBar*>(GetRuntimeClass()->CreateObject());
    if (copy) copy->Copy(this);
    return copy;
}

void CXTPCommandBar::Copy(const CXTPCommandBar* source)
{
    // Copying a bar onto itself must stop here, since RemoveAll below would empty the source
    // before its controls were cloned.
    if (!source || source == this) return;
    SetBarID(source->m_barId);
    SetTitle(source->m_title);
    m_position = source->m_position;
    m_iconSize = source->m_iconSize;
    m_owner = source->m_owner;
    m_commandBars = source->m_commandBars;
    m_controls.RemoveAll();
    for (int i = 0; i < source->m_controls.GetCount(); ++i) m_controls.AddClone(source->m_controls.GetAt(i), -1, true);
}

void CXTPCommandBar::OnCalcDynamicSize()
{
    // A list may insert or remove the controls after it: walk by index and re-read the count.
    for (int i = 0; i < m_controls.GetCount(); ++i) m_controls.GetAt(i)->OnCalcDynamicSize();
}

bool CXTPCommandBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CWnd* site = GetSite();
    return site && site->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CXTPCommandBar::UpdateCmdUI()
{
    for (int i = 0; i < m_controls.GetCount(); ++i) {
        CXTPControl* control = m_controls.GetAt(i);
        if (control->IsVisible()) control->UpdateCmdUI(this, true);
    }
}

bool CXTPCommandBar::ExecuteCommand(int id)
{
    if (id <= 0) return false;
    // The update handlers run first and record in this state whether the command is enabled;
    // CN_COMMAND is sent only if it still is.
    CCmdUI state{UINT(id)};
    OnCmdMsg(UINT(id), CN_UPDATE_COMMAND_UI, &state, nullptr);
    return state.IsEnabled() && OnCmdMsg(UINT(id), CN_COMMAND, nullptr, nullptr);
}

void CXTPCommandBar::DelayLayout()
{
    if (!m_widget || m_layoutPending) return;
    m_layoutPending = true;
    // The widget is the timer's context, so Qt drops the call if the widget is destroyed first. If
    // RecalcLayout has run in the meantime, the flag is clear and the call does nothing.
    QTimer::singleShot(0, m_widget.data(), [this] {
        if (m_layoutPending) RecalcLayout();
    });
}

void CXTPCommandBar::RecalcLayout()
{
    // Cleared before Rebuild, so that a change made during the rebuild can schedule another pass.
    m_layoutPending = false;
    if (m_widget) Rebuild(m_widget);
}

QWidget* CXTPCommandBar::GetWidget()
{
    if (!m_widget) {
        m_widget = CreateWidget();
        if (!m_widget) return nullptr;
        m_widget->setObjectName(WidgetName(m_barId));
        m_widget->setWindowTitle(QString::fromStdString(m_title));
        Rebuild(m_widget);
    }
    return m_widget;
}

QWidget* CXTPCommandBar::GetFrameWidget() const
{
    CXTPCommandBars* bars = GetCommandBars();
    return bars ? bars->GetFrame() : nullptr;
}
