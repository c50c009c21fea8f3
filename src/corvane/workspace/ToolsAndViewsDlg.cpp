/*
 * Runs the tools-and-views command bar: builds its buttons from the session's settings, carries
 * out their commands on the image view and keeps their state in step with it. Create must come
 * before the bar can do anything and works once. A press arrives through the message map at
 * OnBarCommand or OnViewsCommand, which act on the view or hand the command to the session hook
 * and then refresh the buttons. A timer repeats that refresh, and OnUpdate decides for one command
 * at a time whether it is enabled and checked. The bar's state is loaded in Create and saved in
 * the destructor.
 */
#include "src/corvane/workspace/ToolsAndViewsDlg.h"

#include "platform/common/OCStyleClass.h"
#include "platform/common/ResString.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPPopupBar.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/UISettings.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/Theme.h"
#include "src/corvane/workspace/ToolsAndViewsRows.h"
#include "src/corvane/workspace/ZoomCombo.h"

#include <QPainter>
#include <QTimer>
#include <QToolBar>

#include <optional>

namespace OndixCorvane {

namespace {

using BarView = CCorvaneScrollView;

constexpr int kBarButtonSide = 18;
constexpr int kBarUpdateInterval = 200; // ms
// The split button's menu: the four views with their names.
constexpr struct {
    int command;
    UINT text;
} kViewsMenu[] = {{ID_CRVN_SPLITH, IDS_ACCEL_SPLITH},
                  {ID_CRVN_SPLITV, IDS_ACCEL_SPLITV},
                  {ID_CRVN_TILEH, IDS_ACCEL_TILEH},
                  {ID_CRVN_TILEV, IDS_ACCEL_TILEV}};

// The display mode a button shows.
std::optional<BarView::DisplayMode> BarCommandMode(int id)
{
    switch (id) {
    case ID_CRVN_LOUPE: return BarView::Loupe;
    case ID_CRVN_SPLITH: return BarView::SplitH;
    case ID_CRVN_SPLITV: return BarView::SplitV;
    case ID_CRVN_TILEH: return BarView::TileH;
    case ID_CRVN_TILEV: return BarView::TileV;
    case ID_CRVN_CROP: return BarView::Crop;
    case ID_CRVN_SPOT: return BarView::Spot;
    case ID_CRVN_REDEYE: return BarView::RedEye;
    case ID_CRVN_MASK: return BarView::Mask;
    // Undo, redo, zoom, pan and histogram have no display mode of their own. Callers that
    // dereference the result without a check pass ids listed above.
    default: return std::nullopt;
    }
}

// A button's picture: the style sheet's for its style class, else the library's own.
QIcon RowIcon(const BarRow& row)
{
    const std::string* png =
        OCStyleClass::GetInstance()["Corvane"]["ToolBar"]["Button"][row.style].foreground_bitmap();
    // The lookup in the library's string table happens when the style sheet has no picture for
    // this style.
    if (!png) png = GetResourceModule()->GetStringTable().GetRaw(row.icon);
    QPixmap picture;
    // No data, or data that does not load as PNG, gives an empty icon; the button is still made.
    if (!png || !picture.loadFromData(reinterpret_cast<const uchar*>(png->data()), uint(png->size()), "PNG")) return {};
    return QIcon(picture);
}

} // namespace

// A command needs a line in both halves: the first carries it out, the second enables and checks
// its button. The ranges hold one id each, a form that passes the id to the handler, so one
// handler can serve many commands. The four split and tile views have their own handler because
// they also change what the split button shows.
BEGIN_MESSAGE_MAP(CToolsAndViewsDlg, CWnd)
    ON_COMMAND_RANGE(ID_CRVN_PAN, ID_CRVN_PAN, &CToolsAndViewsDlg::OnBarCommand)
    ON_COMMAND_RANGE(ID_CRVN_REDEYE, ID_CRVN_REDEYE, &CToolsAndViewsDlg::OnBarCommand)
    ON_COMMAND_RANGE(ID_CRVN_SPOT, ID_CRVN_SPOT, &CToolsAndViewsDlg::OnBarCommand)
    ON_COMMAND_RANGE(ID_CRVN_CROP, ID_CRVN_CROP, &CToolsAndViewsDlg::OnBarCommand)
    ON_COMMAND_RANGE(ID_CRVN_UNDO, ID_CRVN_UNDO, &CToolsAndViewsDlg::OnBarCommand)
    ON_COMMAND_RANGE(ID_CRVN_REDO, ID_CRVN_REDO, &CToolsAndViewsDlg::OnBarCommand)
    ON_COMMAND_RANGE(ID_CRVN_LOUPE, ID_CRVN_LOUPE, &CToolsAndViewsDlg::OnBarCommand)
    ON_COMMAND_RANGE(ID_CRVN_SPLITH, ID_CRVN_SPLITH, &CToolsAndViewsDlg::OnViewsCommand)
    ON_COMMAND_RANGE(ID_CRVN_SPLITV, ID_CRVN_SPLITV, &CToolsAndViewsDlg::OnViewsCommand)
    ON_COMMAND_RANGE(ID_CRVN_TILEH, ID_CRVN_TILEH, &CToolsAndViewsDlg::OnViewsCommand)
    ON_COMMAND_RANGE(ID_CRVN_TILEV, ID_CRVN_TILEV, &CToolsAndViewsDlg::OnViewsCommand)
    ON_COMMAND_RANGE(ID_CRVN_ZOOMOUT, ID_CRVN_ZOOMOUT, &CToolsAndViewsDlg::OnBarCommand)
    ON_COMMAND_RANGE(ID_CRVN_ZOOMCOMBO, ID_CRVN_ZOOMCOMBO, &CToolsAndViewsDlg::OnBarCommand)
    ON_COMMAND_RANGE(ID_CRVN_ZOOMIN, ID_CRVN_ZOOMIN, &CToolsAndViewsDlg::OnBarCommand)
    ON_COMMAND_RANGE(ID_CRVN_ZOOMRECT, ID_CRVN_ZOOMRECT, &CToolsAndViewsDlg::OnBarCommand)
    ON_COMMAND_RANGE(ID_CRVN_MASK, ID_CRVN_MASK, &CToolsAndViewsDlg::OnBarCommand)
    ON_COMMAND_RANGE(ID_CRVN_HISTOGRAM, ID_CRVN_HISTOGRAM, &CToolsAndViewsDlg::OnBarCommand)
    ON_UPDATE_COMMAND_UI(ID_CRVN_PAN, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_REDEYE, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_SPOT, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_CROP, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_UNDO, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_REDO, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_LOUPE, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_SPLITH, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_SPLITV, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_TILEH, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_TILEV, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_ZOOMOUT, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_ZOOMCOMBO, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_ZOOMIN, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_ZOOMRECT, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_MASK, &CToolsAndViewsDlg::OnUpdate)
    ON_UPDATE_COMMAND_UI(ID_CRVN_HISTOGRAM, &CToolsAndViewsDlg::OnUpdate)
END_MESSAGE_MAP()

CToolsAndViewsDlg::CToolsAndViewsDlg(QWidget* parent)
    : QMainWindow(parent), CWnd(this), m_bars(this, this), m_viewsCommand(ID_CRVN_SPLITH), m_updateTimer(new QTimer(this))
{
    // A QMainWindow is a top-level window by default; this flag lets it sit inside its parent
    // while it can still dock a tool bar.
    setWindowFlags(Qt::Widget);
    // The buttons follow edits made elsewhere (the view, the panels, the keys) within a moment.
    m_updateTimer->setInterval(kBarUpdateInterval);
    // A hidden bar skips the work and catches up at the first tick after it shows. With this
    // object as context, the connection ends when the object goes.
    QObject::connect(m_updateTimer, &QTimer::timeout, this, [this] {
        if (isVisible()) UpdateControls();
    });
    m_updateTimer->start();
}

CToolsAndViewsDlg::~CToolsAndViewsDlg()
{
    // A bar that was not built has no state worth keeping, and saving it could overwrite the
    // stored one.
    if (m_created) m_bars.SaveCommandBars(kStateProfile);
}

bool CToolsAndViewsDlg::Create(const UISettings* settings, bool vertical)
{
    // A later call changes nothing, whatever settings or side it brings.
    if (m_created) return false;
    m_toolBar = m_bars.Add("Standard", vertical ? xtpBarLeft : xtpBarTop);
    m_toolBar->SetOwner(this);
    m_toolBar->SetIconSize({kBarButtonSide, kBarButtonSide});
    m_toolBar->SetCloseable(false);
    m_toolBar->EnableCustomization(false);
    // The settings choose the buttons, and the present views command tells which view the split
    // button starts on.
    for (const BarItem& item : BarItemsFor(settings, m_viewsCommand))
        AddItem(item.row.command, item.beginGroup, item.viewsPopup);
    SetIcons();
    m_toolBar->SetBuiltIn();
    m_bars.GetToolTipContext()->SetStyle(CXTPToolTipContext::xtpToolTipBalloon);
    if (settings) m_bars.GetCommandBarsOptions()->bShowShortcutsInTooltips = settings->m_bShortcutsInTooltips;
    auto* toolBar = static_cast<QToolBar*>(m_toolBar->GetWidget());
    // The user can neither drag the strip to another side nor float it.
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    m_toolBar->RecalcLayout();
    // Loaded after the buttons exist and before the side is checked, since the stored state may
    // name another side.
    m_bars.LoadCommandBars(kStateProfile);
    // The frame lays the strip out for its side: a stored side does not move it.
    const Qt::ToolBarArea area = vertical ? Qt::LeftToolBarArea : Qt::TopToolBarArea;
    // If the stored state puts the bar at the top and the strip is now vertical, the areas differ
    // and the bar is docked again at the left.
    if (toolBarArea(toolBar) != area) addToolBar(area, toolBar);
    toolBar->show();
    // Set last: the destructor saves only a bar that got this far.
    m_created = true;
    return true;
}

void CToolsAndViewsDlg::AddItem(int command, bool beginGroup, bool viewsPopup)
{
    // Makes one of three controls: the zoom box, the split button with its menu of views, or a
    // plain button. They then share the same tooltip, description and grouping steps below.
    CXTPControls& controls = *m_toolBar->GetControls();
    CXTPControl* control = nullptr;
    if (command == ID_CRVN_ZOOMCOMBO) {
        control = controls.Add(new ZoomCombo, command);
    } else if (viewsPopup) {
        auto* popup = dynamic_cast<CXTPControlPopup*>(controls.Add(xtpControlSplitButtonPopup, command));
        // Without the split button there is nothing to hang the menu on, so the item is left out.
        if (!popup) return;
        auto* menu = CXTPPopupBar::CreatePopupBar(&m_bars);
        for (const auto& entry : kViewsMenu)
            if (CXTPControl* item = menu->GetControls()->Add(xtpControlButton, entry.command))
                item->SetCaption(LoadResourceString(entry.text));
        popup->SetCommandBar(menu);
        // Kept so that OnViewsCommand can give the button another command later.
        m_viewsPopup = popup;
        control = popup;
    } else {
        control = controls.Add(xtpControlButton, command);
    }
    if (!control) return;
    const std::string prompt = LoadResourceString(UINT(command));
    // The name goes to the tooltip and description, not the caption, so the button is as small as
    // its picture.
    control->SetCaption({});
    control->SetTooltip(prompt);
    control->SetDescription(prompt);
    control->SetStyle(command == ID_CRVN_ZOOMCOMBO ? xtpButtonAutomatic : xtpButtonIcon);
    control->SetBeginGroup(beginGroup);
}

void CToolsAndViewsDlg::SetIcons()
{
    // Pictures are registered by command, not by button, so this does not depend on which buttons
    // the settings let in. Rows with icon id 0 are passed over.
    for (const BarRow& row : BarRows())
        if (row.icon) m_bars.GetImageManager()->SetCommandIcon(UINT(row.command), RowIcon(row));
}

ZoomCombo* CToolsAndViewsDlg::GetZoomCombo() const
{
    // Null before Create, and when the bar was built without the zoom box.
    return m_toolBar ? dynamic_cast<ZoomCombo*>(m_toolBar->GetControls()->FindControl(ID_CRVN_ZOOMCOMBO)) : nullptr;
}

// True also proves the view and its session non-null, which OnUpdate relies on when it reads the
// zoom.
bool CToolsAndViewsDlg::HasImage() const { return m_view && m_view->GetCvn() && m_view->GetCvn()->HasImage(); }

void CToolsAndViewsDlg::OnViewsCommand(UINT id)
{
    if (!m_view) return;
    // Changed together with the button's id below: CToolsAndViews::OnCommand finds the split
    // button by this value, and would miss it if the two drifted apart.
    m_viewsCommand = int(id);
    // The split button shows the view chosen last, with its picture.
    if (m_viewsPopup) m_viewsPopup->SetID(int(id));
    // The dereference holds because the message map sends this handler just the four split and
    // tile commands, and BarCommandMode knows them.
    m_view->SetDisplayMode(*BarCommandMode(int(id)), 2);
    UpdateControls();
}

void CToolsAndViewsDlg::OnBarCommand(UINT id)
{
    // Without a view a press has no effect, not even on the session hook.
    if (!m_view) return;
    const int command = int(id);
    switch (command) {
    case ID_CRVN_LOUPE: m_view->SetDisplayMode(BarView::Loupe, 2); break;
    case ID_CRVN_CROP:
    case ID_CRVN_SPOT:
    case ID_CRVN_REDEYE:
        // A second press of a tool's button leaves the tool.
        if (m_view->GetDisplayMode() == *BarCommandMode(command))
            m_view->RestoreLastDisplayMode();
        else
            m_view->SetDisplayMode(*BarCommandMode(command), 2);
        break;
    case ID_CRVN_MASK:
        // Works as a toggle like the tools above. On the way in the hook comes before the change
        // of display mode; without a hook the view still goes to the mask display.
        if (m_view->GetDisplayMode() == BarView::Mask) {
            m_view->RestoreLastDisplayMode();
        } else {
            if (m_sessionCommand) m_sessionCommand(command); // opens the mask editor
            m_view->SetDisplayMode(BarView::Mask, 2);
        }
        break;
    case ID_CRVN_PAN:
        // Panning is not a display mode but what is left when no tool runs. The button therefore
        // just leaves a running tool, and does nothing in the other modes.
        if (BarView::ToolMode(m_view->GetDisplayMode())) m_view->RestoreLastDisplayMode();
        break;
    case ID_CRVN_ZOOMIN: m_view->ZoomIn(); break;
    case ID_CRVN_ZOOMOUT: m_view->ZoomOut(); break;
    case ID_CRVN_ZOOMRECT: m_view->ZoomRect(); break;
    case ID_CRVN_ZOOMCOMBO:
        if (ZoomCombo* combo = GetZoomCombo()) SetZoom(*combo);
        break;
    default: // undo, redo, histogram
        if (m_sessionCommand) m_sessionCommand(command);
        break;
    }
    // Shows the result at once; the timer alone could lag by up to 200 ms.
    UpdateControls();
}

void CToolsAndViewsDlg::SetZoom(ZoomCombo& combo)
{
    if (!m_view) return;
    // Text that is neither a fit nor a percent matches no branch below and leaves the zoom alone.
    const ZoomCombo::Entry entry = ZoomCombo::ReadZoom(combo.GetEditText());
    if (entry.kind == ZoomCombo::Entry::Fit)
        m_view->ZoomToFit();
    else if (entry.kind == ZoomCombo::Entry::Percent)
        m_view->SetZoomFromText(entry.percent);
    // Moves the focus out of the box. OnUpdate does not touch the text of a focused box, so it
    // would otherwise stop following the zoom.
    m_view->setFocus();
    // An entry that asks nothing gives way to the zoom as it stands.
    combo.SetEditText(ZoomCombo::ZoomText(m_view->GetZoomPercent()));
}

void CToolsAndViewsDlg::OnUpdate(CCmdUI* pCmdUI)
{
    const int id = int(pCmdUI->m_nID);
    const bool image = HasImage();
    // Loupe only fills in for a missing view; image is false then, so the tests below come out
    // false whatever the mode.
    const BarView::DisplayMode shown = m_view ? m_view->GetDisplayMode() : BarView::Loupe;
    switch (id) {
    case ID_CRVN_ZOOMIN:
    case ID_CRVN_ZOOMOUT:
    // Zooming is off while the crop tool is shown; the zoom box follows the same rule.
    case ID_CRVN_ZOOMRECT: pCmdUI->Enable(image && shown != BarView::Crop); return;
    case ID_CRVN_ZOOMCOMBO: {
        pCmdUI->Enable(image && shown != BarView::Crop);
        auto* combo = dynamic_cast<ZoomCombo*>(CXTPControl::FromUI(pCmdUI));
        // Skipped while the box has the focus, or the timer would overwrite what the user is
        // typing five times a second.
        if (image && combo && !combo->HasFocus()) combo->SetEditText(ZoomCombo::ZoomText(m_view->GetZoomPercent()));
        return;
    }
    case ID_CRVN_PAN:
        pCmdUI->Enable(image);
        // Checked whenever no tool mode is on, the counterpart of the press that leaves a tool.
        pCmdUI->SetCheck(image && !BarView::ToolMode(shown));
        return;
    case ID_CRVN_UNDO:
    case ID_CRVN_REDO:
    case ID_CRVN_HISTOGRAM:
    case ID_CRVN_MASK: {
        CommandState state;
        // The session's owner knows these states. Without a hook, undo and redo stay available and
        // the histogram and mask are disabled.
        if (m_sessionState)
            state = m_sessionState(id);
        else
            state.enabled = id == ID_CRVN_UNDO || id == ID_CRVN_REDO;
        // The histogram toggles with or without an image.
        const bool session = m_view && m_view->GetCvn();
        // With a session but no image, the histogram button can be enabled while undo, redo and
        // mask are not.
        pCmdUI->Enable(state.enabled && (id == ID_CRVN_HISTOGRAM ? session : image));
        // The mask's check follows the view's display mode, not the hook's answer, so it agrees
        // with the toggle in OnBarCommand.
        pCmdUI->SetCheck(id == ID_CRVN_MASK ? image && shown == BarView::Mask : state.checked);
        return;
    }
    default:
        pCmdUI->Enable(image);
        // With SplitV shown, a split button standing on ID_CRVN_SPLITV is checked. A command
        // without a mode gives an empty optional, which equals no mode and stays unchecked.
        pCmdUI->SetCheck(image && BarCommandMode(id) == shown);
        return;
    }
}

void CToolsAndViewsDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The same theme colour as the pane around it, so no seam shows. It is read at each paint and
    // follows the current theme.
    const COLORREF colour = CurrentThemeColour(0);
    painter.fillRect(rect(), QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
}

} // namespace OndixCorvane
