/*
 * Creates the Layers tab's controls, places them by hand on every resize and passes values between
 * them and the rest of the program. The two button tables drive the creation, the order on screen
 * and the later state updates, and each command id also finds the button's tooltip. Lock, command
 * and blend controls get their enabled state by asking the command targets, while the opacity box
 * gets its own through ShowOpacity and ClearLayers. The rows themselves belong to the tree's
 * model, to which document updates are handed on.
 */
#include "src/panels/layers/LayerPropertiesDlg.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/core/MessageBoxTypes.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/MenuMgr.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "platform/ui/dialog/UnitSlidingEdit.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/dialogs/controls/BlendModeCb.h"
#include "src/panels/layers/LayersTabStrings.h"
#include "src/panels/layers/LayersTreeModel.h"
#include "src/dialogs/controls/LXTreeCtrl.h"
#include "src/settings/Preferences.h"

#include <QCursor>
#include <QAbstractItemView>
#include <QMainWindow>
#include <QSignalBlocker>

namespace {
constexpr UINT kLayersTabMenu = 1098;
// The menu is registered under this name and GetPaneMenu looks it up by it, so both must use the
// same one.
constexpr char kLayersTabMenuName[] = "LayersTab";
constexpr UINT ID_LOCK_TRANSPARENCY = 12333;
constexpr UINT ID_LOCK_PIXELS = 12334;
constexpr UINT ID_LOCK_POSITION = 12335;
constexpr UINT ID_LOCK_ALL = 12336;
constexpr UINT ID_NEW_FILL_OR_ADJUSTMENT_LAYER = 12003;
// LayOut also steps from button to button by 26, written out there; a new width needs the same
// change in it.
constexpr int kLayersButtonWidth = 26;
constexpr int kLayersButtonHeight = 23;

// Commands and image cells of the buttons along the bottom, left to right, Delete last.
constexpr std::pair<UINT, int> kLayersCommandButtons[] = {
    {ID_LAYER_NEW, 12}, {ID_NEW_LAYER_GROUP, 17}, {ID_NEW_FILL_OR_ADJUSTMENT_LAYER, 15}, {ID_ADD_LAYER_MASK_BUTTON, 14},
    {ID_ADD_LAYER_DEPTH_MAP, 16}, {ID_LAYER_EFFECTS, 9}, {ID_LAYER_DELETE, 7}};
// The order here is the order on screen, since LayOut places the buttons by their index.
constexpr std::pair<UINT, int> kLayersLockButtons[] = {
    {ID_LOCK_TRANSPARENCY, 18}, {ID_LOCK_PIXELS, 19}, {ID_LOCK_POSITION, 20}, {ID_LOCK_ALL, 21}};

void InstallLayersTabMenu()
{
    InstallMenuResource(kLayersTabMenu, {MenuItemDef::Command(ID_LAYERS_TAB_SMALL_THUMBNAILS, "Small Thumbnails"),
                                         MenuItemDef::Command(ID_LAYERS_TAB_LARGE_THUMBNAILS, "Large Thumbnails")});
    OUIMenuMgr::Instance().RegisterDefaultMenu(kLayersTabMenuName, kLayersTabMenu, 0);
}
} // namespace

// The controls are created with this widget as parent, so Qt deletes them and the raw pointers
// need no clean-up.
CLayerPropertiesDlg::CLayerPropertiesDlg()
    : LXDockDialogBase(kTemplateId), m_strip(QStringLiteral(":/bitmaps/4198.png")),
      m_opacity(new OUIUnitSlidingEdit(this)), m_blendMode(new CBlendModeCb(this)), m_opacityLabel(new CStatic(this)),
      m_lockLabel(new CStatic(this)),
      m_tree(new CLXTreeCtrl(std::make_unique<CLayersTreeModel>(), this))
{
    InstallLayersTabMenu();
    m_tree->SetDlgCtrlID(kTreeId);
    // Set before any row exists, because rows take their thumbnail size from this height when they
    // are built.
    m_tree->Model().SetDefaultItemHeight(GetPreferences().GetLayerTabItemHeight());
    GetTreeModel().SetMessageSink([this](const std::string& text) {
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    });
    for (const auto& [id, cell] : kLayersLockButtons) m_locks.push_back(AddButton(id, cell));
    for (const auto& [id, cell] : kLayersCommandButtons) m_commands.push_back(AddButton(id, cell));
    m_opacity->SetDlgCtrlID(kOpacityEdit);
    m_opacity->SetRange(0, 100, 100);
    // The box stays disabled until ShowOpacity enables it.
    m_opacity->setEnabled(false);
    m_blendMode->SetDlgCtrlID(kBlendModeId);
    m_blendMode->SetShowPaintModes(false);
    m_blendMode->FillList();
    m_blendMode->SetCurSel(0);
    m_opacityLabel->SetWindowText(LayersTabStrings::Text(LayersTabStrings::IDS_OPACITY_LABEL));
    m_opacityLabel->setBuddy(m_opacity); // "&Opacity:" underlines O, which focuses the box
    m_lockLabel->SetWindowText(LayersTabStrings::Text(LayersTabStrings::IDS_LOCK_LABEL));
    // Both calls need the finished controls: the first colours the tree, and LayOut reads the last
    // command button, which must exist.
    UpdateThemeColours();
    LayOut();
}

CLayerPropertiesDlg::~CLayerPropertiesDlg() = default;

// The cast holds because the constructor gives the tree control a CLayersTreeModel.
CLayersTreeModel& CLayerPropertiesDlg::GetTreeModel() const
{
    return static_cast<CLayersTreeModel&>(m_tree->Model());
}

FlexiDlgButton* CLayerPropertiesDlg::AddButton(UINT id, int cell)
{
    auto* button = new FlexiDlgButton(this);
    button->SetDlgCtrlID(id);
    // Cells are 16 pixels wide, so cell 12 is cut from x 192. If the strip did not load, the
    // button simply has no image.
    if (!m_strip.isNull()) button->SetImages(m_strip.copy(cell * 16, 0, 16, 16), 0);
    const std::string prompt = OCResString(id).str();
    // The string may hold a prompt and a tip parted by a line break. Only the part after the break
    // becomes the tooltip; without a break the whole string does.
    const std::size_t tip = prompt.find('\n');
    button->setToolTip(QString::fromStdString(tip == std::string::npos ? prompt : prompt.substr(tip + 1)));
    return button;
}

const std::vector<MenuItemDef>* CLayerPropertiesDlg::GetPaneMenu() const
{
    return OUIMenuMgr::Instance().GetDefaultMenu(kLayersTabMenuName);
}

void CLayerPropertiesDlg::DoUpdateCmdUI(int)
{
    // Asks the targets about one id and copies the answer to the control. Only the locks pass a
    // pressable button, and only a check of exactly 1 presses it.
    auto update = [this](QWidget& control, UINT id, FlexiDlgButton* pressable) {
        CCmdUI state(id);
        state.DoUpdate(this, true);
        control.setEnabled(state.IsEnabled());
        if (pressable) pressable->SetPressed(state.GetCheck() == 1);
    };
    for (FlexiDlgButton* lock : m_locks) update(*lock, lock->GetDlgCtrlID(), lock);
    for (FlexiDlgButton* button : m_commands) update(*button, button->GetDlgCtrlID(), nullptr);
    update(*m_blendMode, kBlendModeId, nullptr);
}

void CLayerPropertiesDlg::OnUpdateStatusBar()
{
    const QPoint cursor = m_tree->mapFromGlobal(QCursor::pos());
    if (!m_tree->rect().contains(cursor)) return;
    // The tab's window need not be a main window with a status bar; then there is nowhere to show
    // the hint.
    auto* frame = qobject_cast<QMainWindow*>(window());
    auto* bar = frame ? dynamic_cast<CStatusBar*>(frame->statusBar()) : nullptr;
    if (!bar) return;
    const std::string text = GetTreeModel().StatusHintAt(CPoint(cursor.x(), cursor.y()), bar->GetPaneText(0));
    // The bar is written only when the text differs, so repeated calls with the cursor at rest do
    // not set it again.
    if (text != bar->GetPaneText(0)) bar->SetPaneText(0, text);
}

void CLayerPropertiesDlg::UpdateThemeColours()
{
    LXDockDialogBase::UpdateThemeColours();
    m_tree->SetBackground(LXTreeColours::kButtonFace);
    // Rows already in the tree keep their own background, so the root's direct children are
    // recoloured too.
    for (const auto& row : m_tree->Model().GetRoot().GetChildren()) row->SetBackground(LXTreeColours::kButtonFace);
}

void CLayerPropertiesDlg::OnDocumentUpdate(IDocumentView* view, CTavrinDoc* document, LPARAM hint, CObject* hintObject)
{
    GetTreeModel().OnUpdate(view, document, hint, hintObject);
}

void CLayerPropertiesDlg::ClearLayers()
{
    GetTreeModel().Clear();
    m_opacity->setEnabled(false);
}

// Existing rows have thumbnails made for the old height, so they are rebuilt. Without a document
// the height is only stored for later rows.
void CLayerPropertiesDlg::SetRowHeight(int height)
{
    CLayersTreeModel& tree = GetTreeModel();
    tree.SetDefaultItemHeight(height);
    if (tree.GetDocument()) tree.Rebuild(false);
}

void CLayerPropertiesDlg::ShowOpacity(int percent, bool enabled)
{
    m_opacity->setEnabled(enabled);
    int typed = -1;
    // A box that already reads the right value is left alone, so the text is not replaced under
    // the user. If no value can be read, the percent is written.
    if (m_opacity->GetValue(typed) && typed == percent) return;
    // Only typing starts the delay that applies the box's value; the shown value is no change.
    const QSignalBlocker quiet(m_opacity);
    m_opacity->SetValue(percent);
}

int CLayerPropertiesDlg::GetChosenBlendMode() const { return m_blendMode->GetSelectedBlendMode(); }

void CLayerPropertiesDlg::ShowBlendMode(int mode)
{
    // While the list is open the choice is left to the user; changing it then would move the
    // selection under the cursor.
    if (!m_blendMode->view()->isVisible() && m_blendMode->GetSelectedBlendMode() != mode) m_blendMode->SelectBlendMode(mode);
}

bool CLayerPropertiesDlg::GetTypedOpacity(int& percent) const
{
    return m_opacity->GetValue(percent);
}

void CLayerPropertiesDlg::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    LayOut();
}

// Positions are worked out from the current size. At 300 x 400 the blend list runs from 2 to 172,
// the opacity label starts at 176 and the box at 234; the tree fills 64 to 374 and the bottom
// buttons start at 377.
void CLayerPropertiesDlg::LayOut()
{
    const int w = width(), h = height();
    // Below a width of 190 the list stops shrinking and stays at 60.
    m_blendMode->setGeometry(2, 3, std::max(60, w - 130), 22);
    m_opacityLabel->setGeometry(w - 124, 5, 56, 18);
    m_opacity->setGeometry(w - 66, 3, 62, 22);
    m_lockLabel->setGeometry(2, 33, 36, 18);
    // The vertical centre of the lock label, which is 18 high; the 23 high buttons start 11 above
    // it to line up.
    const int middle = 33 + 9;
    for (size_t i = 0; i < m_locks.size(); ++i)
        m_locks[i]->setGeometry(38 + 26 * int(i) + 2, middle - 11, kLayersButtonWidth, kLayersButtonHeight);
    // The limits keep a very small tab from giving the tree a negative size.
    m_tree->setGeometry(1, 64, std::max(0, w - 2), std::max(0, h - 90));
    // Stops before the last button, Delete, which is set apart at the right edge below.
    for (size_t i = 0; i + 1 < m_commands.size(); ++i)
        m_commands[i]->setGeometry(5 + 26 * int(i), h - 23, kLayersButtonWidth, kLayersButtonHeight);
    m_commands.back()->setGeometry(w - 31, h - 23, kLayersButtonWidth, kLayersButtonHeight);
}

// Only the factory is stored here; a dialog is made each time the registry calls it.
void RegisterLayersTab(StudioTabRegistry& registry)
{
    registry.Add(ILayersTab::kPaneId, [] { return std::make_unique<CLayerPropertiesDlg>(); });
}
