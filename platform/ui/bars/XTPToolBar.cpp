/*
 * Mirrors a bar's controls into Qt widgets: a QToolBar with a style and popup mode for its
 * buttons, or a QMenuBar for the menu bar. CreateWidget makes the bare widget and Rebuild refills
 * it from the visible controls, so it can run again after any change. SetBuiltIn keeps the title
 * and clones of the controls, and Reset later builds the bar from those.
 */
#include "platform/ui/bars/XTPToolBar.h"

#include "platform/ui/bars/XTPControlPopup.h"

#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

IMPLEMENT_DYNCREATE(CXTPToolBar, CXTPCommandBar)
IMPLEMENT_DYNCREATE(CXTPMenuBar, CXTPToolBar)

namespace {

constexpr int kButtonMargin = 12; // a button's frame and padding around its icon

Qt::ToolButtonStyle ButtonStyle(CXTPControl& control)
{
    switch (control.GetStyle()) {
    case xtpButtonCaption: return Qt::ToolButtonTextOnly;
    case xtpButtonIconAndCaption: return Qt::ToolButtonTextBesideIcon;
    case xtpButtonIcon: return Qt::ToolButtonIconOnly;
    // With no style chosen, an action without an icon shows its text, so the button is not blank.
    default: return control.GetAction()->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly;
    }
}

QToolButton::ToolButtonPopupMode PopupMode(int type)
{
    // A split button runs its own command on the main part and opens the menu from the arrow;
    // other popups open on any click.
    return type == xtpControlSplitButtonPopup ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup;
}

} // namespace

CXTPToolBar::CXTPToolBar() : CXTPCommandBar(xtpBarTypeNormal) { SetIconSize({18, 18}); }

CXTPToolBar::CXTPToolBar(int barType) : CXTPCommandBar(barType) {}

void CXTPToolBar::SetBuiltIn()
{
    m_builtIn = true;
    m_builtInTitle = GetTitle();
    m_builtInControls.clear();
    // Clones are kept, so later changes to the live controls do not reach them. Calling this again
    // replaces the earlier snapshot.
    for (int i = 0; i < GetControls()->GetCount(); ++i) m_builtInControls.emplace_back(GetControls()->GetAt(i)->Clone(true));
}

void CXTPToolBar::Reset()
{
    if (!m_builtIn) return;
    SetTitle(m_builtInTitle);
    GetControls()->RemoveAll();
    // The bar gets clones of the clones, so the kept set survives for the next Reset.
    for (const auto& control : m_builtInControls) GetControls()->AddClone(control.get(), -1, true);
    RecalcLayout();
}

bool CXTPToolBar::IsVisible() const
{
    QWidget* widget = ExistingWidget();
    // A bar in a frame that is not shown is not visible to Qt, yet need not be hidden, so isHidden
    // is the one to ask.
    return widget ? !widget->isHidden() : CXTPCommandBar::IsVisible();
}

QWidget* CXTPToolBar::CreateWidget()
{
    auto* toolBar = new QToolBar(GetFrameWidget());
    // An explicit hide also keeps the toolbar hidden when the frame is shown later.
    if (!IsVisible()) toolBar->hide();
    return toolBar;
}

void CXTPToolBar::Rebuild(QWidget* widget)
{
    auto* toolBar = static_cast<QToolBar*>(widget);
    toolBar->setWindowTitle(QString::fromStdString(GetTitle()));
    CSize icon = GetIconSize();
    toolBar->setIconSize(QSize(icon.cx, icon.cy));
    bool vertical = GetPosition() == xtpBarLeft || GetPosition() == xtpBarRight;
    toolBar->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    // An empty bar (the context toolbar between tools) keeps the size of a row of buttons.
    int across = int(vertical ? icon.cx : icon.cy) + kButtonMargin;
    // With the default 18 pixel icons the bar is at least 18 + 12 = 30 pixels across.
    if (vertical)
        toolBar->setMinimumWidth(across);
    else
        toolBar->setMinimumHeight(across);

    toolBar->clear();
    // QToolBar::clear takes actions off without deleting them, so old separators would pile up
    // with each rebuild.
    for (QAction* separator : m_separators) delete separator;
    m_separators.clear();
    bool first = true;
    for (int i = 0; i < GetControls()->GetCount(); ++i) {
        CXTPControl* control = GetControls()->GetAt(i);
        if (!control->IsVisible()) continue;
        if (control->GetBeginGroup() && !first) m_separators.push_back(toolBar->addSeparator());
        QAction* action = control->GetAction();
        toolBar->addAction(action);
        // The button exists only once the action is added. Widget actions may give another widget,
        // which the cast skips.
        if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action))) {
            button->setToolButtonStyle(ButtonStyle(*control));
            if (dynamic_cast<CXTPControlPopup*>(control)) button->setPopupMode(PopupMode(control->GetType()));
        }
        first = false;
    }
}

CXTPMenuBar::CXTPMenuBar() : CXTPToolBar(xtpBarTypeMenuBar) {}

bool CXTPMenuBar::LoadMenuBar(UINT menuId)
{
    const std::vector<MenuItemDef>* menu = LoadMenuResource(menuId);
    // Returning before RemoveAll leaves the present menus in place when the resource is unknown.
    if (!menu) return false;
    GetControls()->RemoveAll();
    return LoadMenu(*menu);
}

QWidget* CXTPMenuBar::CreateWidget() { return new QMenuBar(GetFrameWidget()); }

void CXTPMenuBar::Rebuild(QWidget* widget)
{
    auto* menuBar = static_cast<QMenuBar*>(widget);
    menuBar->clear();
    for (int i = 0; i < GetControls()->GetCount(); ++i) {
        CXTPControl* control = GetControls()->GetAt(i);
        if (control->IsVisible()) menuBar->addAction(control->GetAction());
    }
}
