/*
 * Shows a bar's controls in a QMenu, either one action per row or, for the popup toolbar, as a
 * single widget action that holds a grid of buttons. The menu's aboutToShow signal starts the work
 * before an opening: OnPopup recalculates, lays out and updates states. Both Rebuild methods clear
 * the menu and refill it from the visible controls, so nothing in the menu needs to be kept in
 * step by hand.
 */
#include "platform/ui/bars/XTPPopupBar.h"

#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPCommandBars.h"

#include <QGridLayout>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

IMPLEMENT_DYNCREATE(CXTPPopupBar, CXTPCommandBar)
IMPLEMENT_DYNCREATE(CXTPPopupToolBar, CXTPPopupBar)

namespace {

// The rows of buttons of a popup toolbar, made afresh for each menu that shows it (the popup
// and its torn-off window). A click in the popup closes it; a torn-off window stays.
class ButtonGridAction : public QWidgetAction {
public:
    // The popup is the action's parent, so QMenu::clear in the next rebuild deletes the action
    // once no other widget shows it.
    ButtonGridAction(QMenu* popup, std::vector<QAction*> buttons, int columns, QSize iconSize)
        : QWidgetAction(popup), m_popup(popup), m_buttons(std::move(buttons)), m_columns(columns), m_iconSize(iconSize)
    {
    }

protected:
    QWidget* createWidget(QWidget* parent) override
    {
        auto* grid = new QWidget(parent);
        auto* layout = new QGridLayout(grid);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(1);
        for (std::size_t i = 0; i < m_buttons.size(); ++i) {
            auto* button = new QToolButton(grid);
            button->setDefaultAction(m_buttons[i]);
            button->setAutoRaise(true);
            button->setIconSize(m_iconSize);
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            // Needs at least one column, which GetColumns ensures. With 4 columns, button 5 lands
            // in row 5 / 4 = 1, column 5 % 4 = 1.
            layout->addWidget(button, int(i) / m_columns, int(i) % m_columns);
            // A button inside a widget action triggers its own default action, not the menu's, so
            // the popup would stay open without this.
            if (parent == m_popup) QObject::connect(button, &QToolButton::clicked, m_popup, &QMenu::close);
        }
        return grid;
    }

private:
    QMenu* m_popup;
    std::vector<QAction*> m_buttons;
    int m_columns;
    QSize m_iconSize;
};

} // namespace

CXTPPopupBar::CXTPPopupBar() : CXTPCommandBar(xtpBarTypePopup) { SetPosition(xtpBarPopup); }

CXTPPopupBar* CXTPPopupBar::CreatePopupBar(CXTPCommandBars* bars)
{
    auto* bar = new CXTPPopupBar;
    bar->SetCommandBars(bars);
    return bar;
}

// The flag is stored before the widget is fetched, so CreateWidget finds it when the menu is made;
// the last line covers a menu that exists already.
void CXTPPopupBar::SetTearOffPopup(const std::string& title, UINT id, int width)
{
    m_tearOff = true;
    m_tearOffId = id;
    m_tearOffWidth = width;
    SetTitle(title);
    if (QMenu* menu = qobject_cast<QMenu*>(GetWidget())) menu->setTearOffEnabled(true);
}

// A source that is not a tear-off popup leaves this bar's own tear-off settings alone.
void CXTPPopupBar::Copy(const CXTPCommandBar* source)
{
    CXTPCommandBar::Copy(source);
    if (auto* popup = dynamic_cast<const CXTPPopupBar*>(source); popup && popup->m_tearOff)
        SetTearOffPopup(popup->GetTitle(), popup->m_tearOffId, popup->m_tearOffWidth);
}

QMenu* CXTPPopupBar::GetMenu() { return qobject_cast<QMenu*>(GetWidget()); }

QWidget* CXTPPopupBar::CreateWidget()
{
    auto* menu = new QMenu(GetFrameWidget());
    menu->setTearOffEnabled(m_tearOff);
    // The menu is the connection's context, so the connection ends with it. The lambda needs the
    // bar alive whenever the menu opens.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { OnPopup(); });
    return menu;
}

// States are updated last, so that they also reach items added by the steps before.
void CXTPPopupBar::OnPopup()
{
    OnCalcDynamicSize();
    RecalcLayout();
    UpdateCmdUI();
}

void CXTPPopupBar::Rebuild(QWidget* widget)
{
    auto* menu = static_cast<QMenu*>(widget);
    menu->clear();
    menu->setTitle(QString::fromStdString(GetTitle()));
    bool first = true;
    for (int i = 0; i < GetControls()->GetCount(); ++i) {
        CXTPControl* control = GetControls()->GetAt(i);
        if (!control->IsVisible()) continue;
        // A group start on the first visible control draws no line, and one on a hidden control is
        // skipped with it.
        if (control->GetBeginGroup() && !first) menu->addSeparator();
        menu->addAction(control->GetAction());
        first = false;
    }
}

CXTPPopupToolBar* CXTPPopupToolBar::CreatePopupToolBar(CXTPCommandBars* bars)
{
    auto* bar = new CXTPPopupToolBar;
    bar->SetCommandBars(bars);
    return bar;
}

// A width of 116 gives 116 / 24 = 4 buttons per row; a width below 24 still gives one.
void CXTPPopupToolBar::SetWidth(int width)
{
    m_width = width;
    DelayLayout();
}

void CXTPPopupToolBar::Copy(const CXTPCommandBar* source)
{
    CXTPPopupBar::Copy(source);
    if (auto* bar = dynamic_cast<const CXTPPopupToolBar*>(source)) m_width = bar->m_width;
}

// Group starts have no effect in the grid. The columns and icon size are fixed when the action is
// made, so changing either needs another rebuild.
void CXTPPopupToolBar::Rebuild(QWidget* widget)
{
    auto* menu = static_cast<QMenu*>(widget);
    menu->clear();
    menu->setTitle(QString::fromStdString(GetTitle()));
    std::vector<QAction*> buttons;
    for (int i = 0; i < GetControls()->GetCount(); ++i) {
        CXTPControl* control = GetControls()->GetAt(i);
        if (control->IsVisible()) buttons.push_back(control->GetAction());
    }
    CSize icon = GetIconSize();
    menu->addAction(new ButtonGridAction(menu, std::move(buttons), GetColumns(), QSize(icon.cx, icon.cy)));
}
