/*
 * Makes, adds, finds and removes the controls of one bar. Every way of adding ends in Insert,
 * which gives the control its parent bar, puts it in place, syncs its action and asks the bar for
 * a delayed layout. The list holds the controls by unique_ptr, so removal destroys them and
 * pointers handed out earlier dangle. Adding through the site wraps this in two messages that
 * share one request, so the site can supply the control and then finish it.
 */
#include "platform/ui/bars/XTPControls.h"

#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPCommandBar.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPControlWidgets.h"

CXTPControls::~CXTPControls() = default;

CXTPControl* CXTPControls::CreateControl(int type)
{
    CXTPControl* control = nullptr;
    switch (type) {
    case xtpControlPopup:
    case xtpControlButtonPopup:
    case xtpControlSplitButtonPopup: control = new CXTPControlPopup; break;
    case xtpControlComboBox: control = new CXTPControlComboBox; break;
    case xtpControlEdit: control = new CXTPControlEdit; break;
    case xtpControlLabel: control = new CXTPControlLabel; break;
    case xtpControlCheckBox: control = new CXTPControlCheckBox; break;
    // Any type not listed becomes a plain button, and type is rewritten too, so that the type set
    // below agrees with the class made.
    default: control = new CXTPControlButton; type = xtpControlButton; break;
    }
    control->SetType(type);
    return control;
}

CXTPControl* CXTPControls::Add(int type, int id, int before, bool temporary)
{
    return Add(CreateControl(type), id, before, temporary);
}

CXTPControl* CXTPControls::Add(CXTPControl* control, int id, int before, bool temporary)
{
    if (!control) return nullptr;
    std::unique_ptr<CXTPControl> owned(control);
    owned->m_nId = id;
    owned->m_temporary = temporary;
    // An id of 0 or less loads no strings. LoadStrings is told whether the control came without a
    // caption.
    if (id > 0) owned->LoadStrings(owned->GetCaption().empty());
    return Insert(std::move(owned), before);
}

CXTPControl* CXTPControls::AddClone(const CXTPControl* source, int before, bool recursive)
{
    CXTPControl* copy = source ? source->Clone(recursive) : nullptr;
    return copy ? Insert(std::unique_ptr<CXTPControl>(copy), before) : nullptr;
}

CXTPControl* CXTPControls::AddFromSite(int id, bool onToolBar, bool beginGroup, const std::string& caption)
{
    CWnd* site = m_parent->GetSite();
    XTPCreateControlRequest request;
    request.nID = id;
    request.bToolBar = onToolBar;
    // The control will be appended, so its index will be the present count.
    request.nIndex = GetCount();
    request.pCommandBar = m_parent;
    request.caption = caption;
    if (site) site->SendMessage(XTPM_CREATECONTROL, 0, LPARAM(&request));

    CXTPControl* control = nullptr;
    if (request.pControl) {
        control = Add(request.pControl, id);
    } else {
        control = Add(request.controlType, id);
        if (request.buttonStyle != xtpButtonAutomatic) control->SetStyle(request.buttonStyle);
        if (request.controlType == xtpControlPopup) control->SetIconId(id);
    }
    // Set after Add, which may load strings for the id, so that the given caption wins.
    if (!caption.empty()) control->SetCaption(caption);
    if (beginGroup) control->SetBeginGroup(true);
    request.pControl = control;
    if (site) site->SendMessage(XTPM_AFTERCREATECONTROL, 0, LPARAM(&request));
    return control;
}

CXTPControl* CXTPControls::Insert(std::unique_ptr<CXTPControl> control, int before)
{
    CXTPControl* raw = control.get();
    raw->m_parent = m_parent;
    // With three controls, before -1 or 7 becomes 3 and appends, while 0 inserts in front.
    if (before < 0 || before > GetCount()) before = GetCount();
    m_controls.insert(m_controls.begin() + before, std::move(control));
    raw->SyncAction();
    m_parent->DelayLayout();
    return raw;
}

// A control not in the list gives index -1, which the other overload ignores.
void CXTPControls::Remove(CXTPControl* control) { Remove(IndexOf(control)); }

void CXTPControls::Remove(int index)
{
    if (index < 0 || index >= GetCount()) return;
    m_controls.erase(m_controls.begin() + index);
    m_parent->DelayLayout();
}

void CXTPControls::RemoveAll()
{
    if (m_controls.empty()) return;
    while (!m_controls.empty()) m_controls.pop_back(); // last to first
    m_parent->DelayLayout();
}

CXTPControl* CXTPControls::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_controls[std::size_t(index)].get() : nullptr;
}

int CXTPControls::IndexOf(const CXTPControl* control) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_controls[std::size_t(i)].get() == control) return i;
    return -1;
}

CXTPControl* CXTPControls::FindControl(int type, int id, bool visibleOnly, bool recursive) const
{
    // Depth first in bar order: a popup's contents are searched before the next control. With
    // visibleOnly a hidden popup is skipped along with its contents.
    for (const auto& control : m_controls) {
        if (visibleOnly && !control->IsVisible()) continue;
        if (control->GetID() == id && (type <= 0 || control->GetType() == type)) return control.get();
        if (!recursive) continue;
        if (auto* popup = dynamic_cast<CXTPControlPopup*>(control.get()); popup && popup->GetCommandBar()) {
            if (CXTPControl* found = popup->GetCommandBar()->GetControls()->FindControl(type, id, visibleOnly, true))
                return found;
        }
    }
    return nullptr;
}
