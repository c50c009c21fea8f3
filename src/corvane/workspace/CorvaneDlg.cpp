/*
 * Runs the session's main dialog, with the view's frame on one side and a column of panels round
 * the filter stack on the other. OnInitDialog builds the children in an order the later ones
 * depend on; LayoutColumn then places the column's parts and runs again when their heights or the
 * dialog's size change. Previews, thumbnails and developed raw pictures are announced by window
 * messages, which WindowProc turns into calls on the session and repaints. OK and Cancel go
 * through Finish and End, which stop the background work before the dialog closes. Saved state has
 * to be loaded before OnInitDialog uses it.
 */
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CvnFarm.h"
#include "src/corvane/workspace/LoadingProgressDlg.h"
#include "src/corvane/workspace/ManageAreasDlg.h"
#include "src/corvane/workspace/MaskComboDialog.h"
#include "src/corvane/workspace/MaskDialog.h"

#include "platform/common/OCRegistry.h"
#include "platform/ui/AcceleratorKeys.h"
#include "platform/ui/BitmapImage.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/core/MessageBoxTypes.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/WorkerMessages.h"
#include "src/corvane/engine/UndoStack.h"
#include "src/corvane/workspace/AddReplaceDialog.h"
#include "src/corvane/workspace/ColumnLayout.h"
#include "src/corvane/workspace/CorvaneFrame.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/workspace/CvnPaletteDialog.h"
#include "src/corvane/workspace/FlyingIcon.h"
#include "src/corvane/workspace/Gripper.h"
#include "src/corvane/workspace/ManageFavouritesDlg.h"
#include "src/corvane/workspace/MediaListDialog.h"
#include "src/corvane/workspace/MediaListPane.h"
#include "src/corvane/workspace/NewProfileDialog.h"
#include "src/corvane/workspace/PalettePane.h"
#include "src/corvane/workspace/HistogramDlg.h"
#include "src/corvane/workspace/ToolColumn.h"
#include "src/corvane/workspace/ToolsAndViews.h"
#include "src/corvane/workspace/TransparentProgress.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QPainter>

#include <optional>

namespace OndixCorvane {

namespace {

// Function key codes run in sequence, so three past F1 is F4.
constexpr int VK_F4_KEY = VK_F1 + 3;
// WinHelp's command that opens a topic by its context number.
constexpr UINT kHelpContext = 1;
constexpr int kProgressRange = 1000;
// The media list pane's height: a strip of cells, the filter button and margins.
constexpr int kMediaPaneHeight = 130;
// The show states a placement is kept with.
constexpr int kShownMinimised = 2, kShownMaximised = 3, kShownNormal = 9;

// Placeholders are hidden frames; the buttons and texts are visible.
DlgTemplate SessionTemplate(bool gallery)
{
    const DWORD hidden = 0;
    // Both layouts use the same control ids at different places, so OnInitDialog can treat them
    // alike.
    DlgTemplate t{LoadResourceString(IDS_CORVANE), gallery ? CSize(367, 295) : CSize(373, 295), {}};
    t.items = {
        {CCorvaneDlg::IDC_FRAME_AREA, DlgItemKind::Placeholder, gallery ? CRect(0, 2, 169, 273) : CRect(0, 2, 199, 273), "", hidden},
        {CCorvaneDlg::IDC_COLUMN_AREA, DlgItemKind::Placeholder, gallery ? CRect(170, 2, 366, 273) : CRect(200, 2, 372, 273), "", hidden},
        {CCorvaneDlg::IDC_HELP, DlgItemKind::PushButton, gallery ? CRect(170, 276, 216, 290) : CRect(200, 276, 246, 290), "Help"},
        {IDOK, DlgItemKind::DefPushButton, gallery ? CRect(264, 276, 310, 290) : CRect(266, 276, 312, 290), "OK"},
        {CCorvaneDlg::IDC_CANCEL, DlgItemKind::PushButton, gallery ? CRect(312, 276, 358, 290) : CRect(316, 276, 362, 290), "Cancel"},
        {CCorvaneDlg::IDC_PROGRESS, DlgItemKind::Placeholder, gallery ? CRect(117, 280, 163, 286) : CRect(117, 280, 195, 286), "", hidden},
        {CCorvaneDlg::IDC_STATUS, DlgItemKind::Placeholder, CRect(3, 278, 110, 288), "", hidden},
    };
    // Only this layout has a palette in the column, so only it needs a place from which the
    // gripper is made.
    if (gallery) t.items.push_back({CCorvaneDlg::IDC_GRIPPER, DlgItemKind::Placeholder, CRect(319, 279, 366, 293), "", hidden});
    return t;
}

// Child dialogs start at their template's fixed size; the column sizes them.
void Place(QWidget& widget, const CRect& rect)
{
    widget.setMinimumSize(0, 0);
    widget.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget.setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    widget.show();
}

} // namespace

// Makes a theme manager only when there is none yet; an existing one stays in use and is not owned
// here.
SessionTheme::SessionTheme() : m_own(ThemeManager::GetInstance() ? nullptr : std::make_unique<ThemeManager>()) {}

CCorvaneDlg::CCorvaneDlg(Corvane& session, UINT templateId, QWidget* parent)
    : CColourDialog(templateId, parent, kThemeBackground), m_session(session)
{
    // From here on the session reports to this object's queues, so the destructor has to take both
    // pointers back.
    m_session.GetGallery().SetWindow(&m_livePreviews);
    m_session.SetRawWindow(&m_rawNotify);
}

// Detaches the session from everything this dialog lent it. The calls End makes are repeated
// because a dialog can be destroyed without having been ended, and the session would otherwise
// keep pointers to queues, histogram and view that are gone. The frame's configuration is saved
// last, while the frame still exists.
CCorvaneDlg::~CCorvaneDlg()
{
    m_session.StopThumbnails();
    m_session.GetGallery().SetWindow(nullptr);
    m_session.GetGallery().Cancel();
    m_session.SetRawWindow(nullptr);
    if (m_histogram) m_session.SetHistogram(nullptr);
    m_session.SetView(nullptr);
    if (m_frame) m_frame->SaveConfiguration(m_session.GetRegistry());
}

// Null until OnInitDialog has made the frame, as is GetToolsAndViews.
CCorvaneScrollView* CCorvaneDlg::GetView() const { return m_frame ? m_frame->GetView() : nullptr; }

CToolsAndViews* CCorvaneDlg::GetToolsAndViews() const { return m_frame ? m_frame->GetToolsAndViews() : nullptr; }

// Registers the templates of the session dialog, in both layouts, and of the dialogs it opens or
// embeds. This has to run before one of them is created from its id.
void CCorvaneDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD_CORVANE_DIALOG, SessionTemplate(false), GetResourceModule());
    InstallDialogTemplate(IDD_CORVANE_GALLERY_DIALOG, SessionTemplate(true), GetResourceModule());
    CvnControlDialog::InstallTemplate();
    CvnPaletteDialog::InstallTemplate();
    ManageFavouritesDlg::InstallTemplates();
    MediaListDialog::InstallTemplate();
    NewProfileDialog::InstallTemplates();
    MaskComboDialog::InstallTemplate();
    LoadingProgressDlg::InstallTemplate();
    ManageAreasDlg::InstallTemplates();
    AddReplaceDialog::InstallTemplate();
    HistogramDlg::InstallTemplates();
    CPluginHeader::InstallTemplate();
    CTempPlugins::InstallTemplate();
}

CRect CCorvaneDlg::ControlRect(UINT id) const
{
    const CWnd* control = GetDlgItem(id);
    if (!control || !control->GetWidget()) return {};
    const QRect r = control->GetWidget()->geometry();
    // QRect::right() is the last pixel inside, whereas CRect's right edge lies one past it, so the
    // edges come from width and height: left 10 and width 50 give a right edge of 60, not 59.
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

// Widens the column to the left and takes the same number of pixels from the frame area, so the
// dialog keeps its width and the gap between the two stays the same. It has to run before the
// resize rules record the controls' places.
void CCorvaneDlg::ScaleForLargeFonts()
{
    QWidget* column = GetDlgItem(IDC_COLUMN_AREA)->GetWidget();
    QWidget* frame = GetDlgItem(IDC_FRAME_AREA)->GetWidget();
    const int extra = ColumnWidening(column->width(), logicalDpiX());
    column->setGeometry(column->geometry().adjusted(-extra, 0, 0, 0));
    frame->setGeometry(frame->geometry().adjusted(0, 0, -extra, 0));
}

// Builds the dialog in dependent steps: scale the areas, record the resize rules, make the frame
// and its panes, derive the smallest size, then fill the column. The mask chooser and the tools
// take the control dialog by reference, so that one is made before them. Placement and the column
// layout come last, when the parts they move exist.
BOOL CCorvaneDlg::OnInitDialog()
{
    CColourDialog::OnInitDialog();
    const UISettings& settings = m_session.GetUISettings();
    for (const UINT id : {UINT(IDOK), IDC_CANCEL, IDC_HELP}) {
        QWidget* button = GetDlgItem(id)->GetWidget();
        // An odd height is raised by one pixel, 23 to 24, so the buttons end up with even heights.
        if (button->height() % 2) button->resize(button->width(), button->height() + 1);
    }
    // The areas' sizes before scaling, for the smallest size that shows the frame whole.
    const QSize frameArea = GetDlgItem(IDC_FRAME_AREA)->GetWidget()->size();
    const QSize columnArea = GetDlgItem(IDC_COLUMN_AREA)->GetWidget()->size();
    ScaleForLargeFonts();
    RzInit(this, false);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Across: the frame area, status text and progress bar stretch, the column and the
    // buttons keep to the right. Down: the two areas stretch, the rest keeps to the bottom.
    RzAddControl(IDC_FRAME_AREA, kRzStretch, 0);
    RzAddControl(IDC_STATUS, kRzStretch, 0);
    RzAddControl(IDC_PROGRESS, kRzStretch, 0);
    RzAddControl(IDC_COLUMN_AREA, kRzRight, 0);
    for (const UINT id : {IDC_HELP, UINT(IDOK), IDC_CANCEL}) RzAddControl(id, kRzRight, 0);
    // The height and the rectangles below are the fixed reference for resizeEvent. They are taken
    // after scaling, so later resizes start from the widened column.
    m_initialHeight = height();
    for (const UINT id : {IDC_FRAME_AREA, IDC_COLUMN_AREA, IDC_STATUS, IDC_PROGRESS, IDC_HELP, UINT(IDOK), IDC_CANCEL})
        m_vertical.push_back({id, ControlRect(id), id == IDC_FRAME_AREA || id == IDC_COLUMN_AREA});

    m_frame = new CCorvaneFrame(m_viewSession, settings.m_bVerticalToolbar, this);
    Place(*m_frame, ControlRect(IDC_FRAME_AREA));
    m_frame->LoadConfiguration(m_session.GetRegistry(), m_session.GetResources().size());
    // The panes first: the smallest dialog shows them beside the view.
    CreatePaneFarm();
    const QSize frameMin = m_frame->GetMinSize();
    // What is left of the dialog without its two areas is margin; the frame's minimum and the
    // scaled column are added to it. A dialog 600 wide with areas of 340 and 200 has 60 of margin,
    // so a frame minimum of 300 and a column of 250 give 610. Down, the column's height is
    // exchanged for the frame's minimum height in the same way.
    setMinimumSize(width() - frameArea.width() - columnArea.width() + frameMin.width() + GetDlgItem(IDC_COLUMN_AREA)->GetWidget()->width(),
                   height() - columnArea.height() + frameMin.height());
    // The template's size can be below the new minimum; this raises it where needed and leaves a
    // larger size alone.
    resize(size().expandedTo(minimumSize()));
    m_session.SetView(GetView());
    // Undo, redo and the histogram go through OnCommand, so a toolbar button takes the same path
    // as an accelerator key. The mask brush has no case there and is started directly.
    GetToolsAndViews()->m_sessionCommand = [this](int id) {
        if (id == ID_CRVN_UNDO || id == ID_CRVN_REDO || id == ID_CRVN_HISTOGRAM) OnCommand(WPARAM(id), 0);
        if (id == ID_CRVN_MASK) SetMaskEditor();
    };
    GetToolsAndViews()->m_sessionState = [this](int id) {
        // The histogram button shows whether the histogram window is up.
        if (id == ID_CRVN_HISTOGRAM) return CToolsAndViewsDlg::CommandState{true, m_session.IsHistogramEnabled()};
        const auto& stacks = m_session.GetUndo();
        if (stacks.empty()) return CToolsAndViewsDlg::CommandState{};
        const UndoStack& undo = *stacks.back();
        // The mask brush edits the current panel's mask: a panel must be chosen.
        if (id == ID_CRVN_MASK) return CToolsAndViewsDlg::CommandState{MaskEditorHost() != nullptr};
        // The condition reads as undo's answer for the undo id, otherwise redo's answer if the id
        // is redo; other ids give false. Both ask the last stack in the list, the one OnCancel
        // also looks at.
        return CToolsAndViewsDlg::CommandState{id == ID_CRVN_UNDO ? undo.CanUndo() : id == ID_CRVN_REDO && undo.CanRedo()};
    };
    GetView()->OnSetCurrentResource();
    GetToolsAndViews()->UpdateControls();
    if (!settings.m_strTitle.empty()) setWindowTitle(QString::fromStdString(settings.m_strTitle));

    // Uses the stored minimised flag, so LoadState has to have run by now.
    CreateHistogram(m_histogramMinimized);
    if (settings.m_bAddReplaceDialog) {
        m_addReplace = std::make_unique<AddReplaceDialog>(true, this);
        m_addReplace->Create(this);
    }
    if (settings.m_bGalleryLayout && !settings.m_Palettes.empty()) {
        const ProfileClan* first = m_session.GetClan(settings.m_Palettes.front());
        // The palette is built round the first clan and the others are added to it, skipping ids
        // the session does not know. If the first one is unknown there is neither palette nor
        // gripper. The two are made together because LayoutColumn places the gripper whenever
        // there is a palette.
        if (first) {
            m_palette = std::make_unique<CvnPaletteDialog>(*first, this);
            for (size_t i = 1; i < settings.m_Palettes.size(); ++i)
                if (const ProfileClan* clan = m_session.GetClan(settings.m_Palettes[i])) m_palette->AddClan(*clan);
            m_palette->SetCvn(m_session);
            m_palette->Create(this);
            // The cell's corner is turned into screen coordinates, which OnSwatch needs as the
            // starting point of the flying thumbnail.
            m_palette->m_onSwatch = [this, palette = m_palette.get()](const Profile& profile, const QRect& cell) {
                OnSwatch(profile, palette->GetGrid()->mapToGlobal(cell.topLeft()));
            };
            m_gripper = std::make_unique<Gripper>();
            m_gripper->Create(ControlRect(IDC_GRIPPER), this, IDC_GRIPPER);
        }
    }
    m_control = std::make_unique<CvnControlDialog>(m_session, this);
    m_control->Create(this);
    CreateMaskChooser();
    m_tools = std::make_unique<ToolColumn>(m_session, *m_control);
    m_tools->GetMaskDialog().m_onNewGroup =
        [this](const Kernel::CPtr<CFilterParamsMask>& mask) { m_control->NewMask(mask); };
    // A tool panel's Accept or Cancel leaves the tool for the view's last display mode.
    m_tools->m_onEnd = [this](ToolDialog::Ending ending) {
        GetView()->SetDisplayMode(GetView()->GetLastDisplayMode(), ending);
        GetToolsAndViews()->UpdateControls();
    };
    // A tool session ends with its panel's Accept or Cancel, not with OK.
    m_tools->m_onShown = [this](bool shown) { GetDlgItem(IDOK)->GetWidget()->setEnabled(!shown); };
    m_progress = new CTransparentProgress(this);
    m_progress->setRange(0, kProgressRange);
    m_progress->setTextVisible(false);
    m_progress->setGeometry(GetDlgItem(IDC_PROGRESS)->GetWidget()->geometry());
    m_progress->hide();
    m_control->SetProgressBar(m_progress);
    // The bar goes back to 0 both when it appears and when it goes, so a new run does not start
    // with the last one's value. The status line follows the same signal.
    m_control->m_onProgress = [this](bool shown) {
        m_progress->setValue(0);
        m_progress->setVisible(shown);
        SetProcessing(shown);
    };
    m_control->m_onRendered = [this] { ShowRender(); };
    // The open status is stored before each refresh, the same order ManageFavourites keeps, and
    // the previews are updated once after the last palette.
    m_control->m_onFavouriteKept = [this] {
        for (CvnPaletteDialog* palette : Palettes()) {
            palette->StoreOpenStatus();
            palette->Refresh(true);
        }
        m_session.UpdateLivePreviews();
    };
    SetThemeColour(kThemeBackground, true);
    m_control->GetStack().OnSetCurrentResource(m_session.GetCurrentResource());
    ApplyPlacement();
    // A placement that changes the size already lays out the column through resizeEvent; this call
    // also covers the case where the size stays as it was.
    LayoutColumn();
    // Started last, so the dialog is complete when the first thumbnail message is handled.
    m_session.StartThumbnails(&m_thumbnails);
    return true;
}

// Restores the kept placement, and does nothing for an empty rectangle or a show state other than
// the three known ones.
void CCorvaneDlg::ApplyPlacement()
{
    if (m_placement.IsRectEmpty() || (m_showState != kShownMinimised && m_showState != kShownMaximised && m_showState != kShownNormal))
        return;
    // The normal geometry is set before the state, so a minimised or maximised dialog has this
    // rectangle to return to.
    setGeometry(QRect(m_placement.left, m_placement.top, m_placement.Width(), m_placement.Height()));
    if (m_showState == kShownMinimised) setWindowState(Qt::WindowMinimized);
    if (m_showState == kShownMaximised) setWindowState(Qt::WindowMaximized);
}

void CCorvaneDlg::RememberPlacement()
{
    // A minimised or maximised window's own geometry is not the one to come back to, so the normal
    // geometry is kept instead. If that is invalid, the earlier placement stays and only the show
    // state is updated.
    const QRect normal = isMinimized() || isMaximized() ? normalGeometry() : geometry();
    if (normal.isValid()) m_placement = CRect(normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height());
    m_showState = isMinimized() ? kShownMinimised : isMaximized() ? kShownMaximised : kShownNormal;
}

void CCorvaneDlg::LayoutColumn()
{
    // Resizes arrive before the control dialog is made; there is nothing to lay out until then.
    if (!m_control) return;
    ColumnInput in;
    in.column = ControlRect(IDC_COLUMN_AREA);
    in.addReplace = m_addReplace ? m_addReplace->GetHeight() : -1;
    // A histogram whose full size has no height takes no part in the column and counts as absent.
    in.histogram = m_histogram && m_histogram->GetFullSize().cy ? int(m_histogram->GetSize().cy) : -1;
    in.maskChooser = m_maskChooser ? m_maskChooser->height() : -1;
    in.palette = m_palette != nullptr;
    in.gripperPos = m_gripperPos;
    // The qualified name picks the free function; the plain name would find this method.
    const ColumnLayout out = OndixCorvane::LayoutColumn(in);
    // The clamped position is stored, not just used. If the column shrinks until a palette of 300
    // has to become 242, it stays at 242 when the column grows again. The default -1 stays -1 and
    // keeps following half the free height.
    m_gripperPos = out.gripperPos;
    if (m_addReplace) m_addReplace->SetPos(out.addReplace);
    if (m_maskChooser) m_maskChooser->SetPos(out.maskChooser);
    if (in.histogram >= 0) {
        m_histogram->SetPos(out.histogram);
        m_histogramMinimized = m_histogram->IsMinimized();
    }
    if (m_palette) {
        Place(*m_palette, out.palette);
        Place(*m_gripper, out.gripper);
    }
    Place(*m_control, out.stack);
    // paintEvent draws the frame round the stack from the stack's geometry, so it has to be drawn
    // again after a move.
    update();
}

// The panel setting wins when both are set. The panel is created as part of the column and reports
// when it is expanded, whereas the button's histogram gets its stored position and is shown
// through OnHistogram, the call the button makes, if the session has it switched on. With neither
// setting there is no histogram and the session is not told of one.
void CCorvaneDlg::CreateHistogram(int minimized)
{
    const UISettings& settings = m_session.GetUISettings();
    if (settings.m_bHistogramPanel) {
        m_histogram = std::make_unique<HistogramDlg>(&m_session, minimized, this);
        m_histogram->Create(this, CRect());
        m_histogram->m_onExpand = [this] { OnHistogramExpand(); };
        m_session.SetHistogram(m_histogram.get());
    } else if (settings.m_bHistogramButton) {
        m_histogram = std::make_unique<HistogramDlg>(&m_session, 0, this);
        m_histogram->SetDefaultPosition(m_session.GetHistogramRect());
        m_session.SetHistogram(m_histogram.get());
        if (m_session.IsHistogramOn()) m_session.OnHistogram();
    }
}

void CCorvaneDlg::CreateMaskChooser()
{
    if (!m_session.GetUISettings().m_bMaskGroups || !m_control) return;
    m_maskChooser = std::make_unique<MaskComboDialog>(m_session, *m_control, this);
    // A chooser that could not be created is dropped, so that LayoutColumn reserves no room for
    // it.
    if (!m_maskChooser->Create(this)) m_maskChooser.reset();
}

// With fromChooser set the chooser is told, if there is one; in the other cases the control dialog
// is given the session's current group.
void CCorvaneDlg::OnGroupChanged(bool fromChooser)
{
    if (fromChooser && m_maskChooser)
        m_maskChooser->OnGroupChanged();
    else if (m_control)
        m_control->OnSetCurrentGroup(m_session.GetCurrentGroup());
}

void CCorvaneDlg::ManageMasks()
{
    if (m_control) m_control->OnManageMasks();
}

// The panel a mask edit applies to: the current one, or the first in the stack when none is
// current. Null means there are no panels, and that also switches off the mask button.
CvnPluginHost* CCorvaneDlg::MaskEditorHost() const
{
    if (!m_control) return nullptr;
    if (CvnPluginHost* current = m_control->GetCurrentHost()) return current;
    return m_control->GetHosts().empty() ? nullptr : m_control->GetHosts().front().get();
}

void CCorvaneDlg::SetMaskEditor()
{
    CvnPluginHost* host = MaskEditorHost();
    if (!host) return;
    const Kernel::CPtr<CFilterParamsMask> own = host->GetPlugin()->GetMask();
    // A panel with a mask opens it for editing; one without starts a new mask, and own is null
    // then.
    m_session.SetActiveMaskPlugin(host, own ? Corvane::MaskEdit : Corvane::MaskNew, own);
}

// Swaps the column between its normal and its tool form. A tool session removes the histogram
// panel, the add-or-replace bar and the mask chooser and disables OK and Cancel; ModeNone brings
// back the parts the settings ask for. Parts are made only when missing, so a repeated call with
// the same mode changes nothing and skips the layout.
void CCorvaneDlg::OnModeChanged()
{
    if (!m_control) return; // not made yet
    // A mask session a panel started shows in the view's mask mode.
    if (m_session.GetMode() == Corvane::ModeMask) GetView()->ShowToolMode(CCorvaneScrollView::Mask);
    const bool toolMode = m_session.GetMode() != Corvane::ModeNone;
    GetDlgItem(IDOK)->GetWidget()->setEnabled(!toolMode);
    GetDlgItem(IDC_CANCEL)->GetWidget()->setEnabled(!toolMode);
    const UISettings& settings = m_session.GetUISettings();
    bool changed = false;
    if (toolMode) {
        if (m_histogram && settings.m_bHistogramPanel) {
            // The session lets go of the histogram before it is destroyed, or it would be left
            // with a dangling pointer.
            m_session.SetHistogram(nullptr);
            m_histogram.reset();
            changed = true;
        }
        // Worked out before the two resets below, since afterwards both pointers are null and the
        // change would go unnoticed.
        changed = changed || m_addReplace || m_maskChooser;
        m_addReplace.reset();
        m_maskChooser.reset();
    } else {
        if (!m_histogram && settings.m_bHistogramPanel) {
            CreateHistogram(0);
            changed = true;
        }
        if (!m_maskChooser && settings.m_bMaskGroups) {
            CreateMaskChooser();
            changed = true;
        }
        if (!m_addReplace && settings.m_bAddReplaceDialog) {
            // The bar is made anew with its box ticked, whatever its state was before the tool
            // session.
            m_addReplace = std::make_unique<AddReplaceDialog>(true, this);
            m_addReplace->Create(this);
            changed = true;
        }
    }
    if (changed) LayoutColumn();
}

void CCorvaneDlg::SaveState(OCRegistry& registry, const std::string& section) const
{
    // The default position -1 is stored as 0xFFFFFFFF, and the cast back to int in LoadState turns
    // it into -1 again.
    registry.Set(section, "GripperPos", DWORD(m_gripperPos));
    registry.Set(section, "HistogramMinimized", DWORD(m_histogramMinimized));
}

void CCorvaneDlg::LoadState(const OCRegistry& registry, const std::string& section)
{
    DWORD value = 0;
    // A value missing from the registry leaves the member at what it was.
    if (registry.Get(section, "GripperPos", value)) m_gripperPos = int(value);
    if (registry.Get(section, "HistogramMinimized", value)) m_histogramMinimized = int(value);
}

void CCorvaneDlg::SetStatusText(const std::string& text)
{
    // Clearing the text while work is running brings back the rendering message rather than an
    // empty line.
    m_status = text.empty() && m_processing ? LoadResourceString(IDS_RENDERING) : text;
    update();
}

void CCorvaneDlg::SetProcessing(bool processing)
{
    m_processing = processing;
    // The start and the end of the work both replace the text, so a prompt set earlier does not
    // come back when the work ends.
    m_status = processing ? LoadResourceString(IDS_RENDERING) : std::string();
    update();
}

// Closes the dialog with a result. The placement is read first, while the window still has it.
// Then, for OK only, an open tool is ended with its work kept, the trial zone is settled and the
// final picture is made; Cancel leaves these out and goes straight to End.
void CCorvaneDlg::Finish(int result)
{
    RememberPlacement();
    GetDlgItem(IDOK)->GetWidget()->setEnabled(false);
    GetDlgItem(IDC_CANCEL)->GetWidget()->setEnabled(false);
    // Only the histogram opened by its button has a position and an on state to hand back; the
    // panel's minimised flag is saved by SaveState.
    if (m_histogram && !m_session.GetUISettings().m_bHistogramPanel)
        m_session.SetHistogramState(m_histogram->GetDefaultPosition(), m_histogram->IsEnabled());
    if (m_control && result == IDOK) {
        // A tool still open keeps its work; the final picture is that of the profile as it stands now.
        m_session.SetMode(Corvane::ModeNone, Corvane::Keep);
        // Trial entries are made permanent or deleted before the profile is finalised, so the
        // final picture matches the answer given.
        SettleTrialZone(true);
        m_control->GetStack().OnFinalise();
    }
    End(result);
}

// Ends the dialog after its sources of work: thumbnails and gallery first, then raw notices, then
// the control dialog.
void CCorvaneDlg::End(int result)
{
    m_session.StopThumbnails();
    m_session.GetGallery().SetWindow(nullptr);
    m_session.GetGallery().Cancel();
    m_session.SetRawWindow(nullptr);
    if (m_control) m_control->Stop();
    EndDialog(result);
}

// Does nothing for a profile without temporary entries. Only a Yes makes them permanent; No
// deletes them, and so does a call with ask false, which shows no question.
void CCorvaneDlg::SettleTrialZone(bool ask)
{
    const Profile* profile = m_control ? m_control->GetStack().GetProfile() : nullptr;
    if (!profile || !profile->HasTemporary()) return;
    if (ask && AfxMessageBox(LoadResourceString(IDS_COMMIT_TRIAL), MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_control->GetStack().OnMakePermanent(false);
    else
        m_control->GetStack().OnDeleteTemporary();
}

void CCorvaneDlg::OnOK() { Finish(IDOK); }

// With nothing to undo there is nothing to lose, and the dialog closes at once. Otherwise the user
// chooses: Yes acts as OK, No drops the changes, and Cancel keeps the dialog open.
void CCorvaneDlg::OnCancel()
{
    const auto& undo = m_session.GetUndo();
    if (undo.empty() || !undo.back()->CanUndo()) {
        Finish(IDCANCEL);
        return;
    }
    const UINT question = m_session.GetResources().size() == 1 ? IDS_SAVE_IMAGE : IDS_SAVE_IMAGES;
    switch (AfxMessageBox(LoadResourceString(question), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: Finish(IDOK); return;
    case IDNO: Finish(IDCANCEL); return;
    default: return; // the dialog stays open
    }
}

void CCorvaneDlg::Undo(bool redo)
{
    // A record may put another profile in place, destroying the panels the hosts show: the
    // hosts go first and are made again below.
    if (m_control) m_control->DestroyHosts();
    if (redo)
        m_session.Redo();
    else
        m_session.Undo();
    // The stack catches up with the profile now in place before the view and the toolbar read the
    // new state.
    if (m_control) m_control->GetStack().OnUndoRedo();
    if (m_frame) {
        GetView()->OnSetCurrentResource();
        GetToolsAndViews()->UpdateControls();
    }
}

void CCorvaneDlg::OnRawDeveloped()
{
    // The notice is handled first in any case, so the session takes in the developed picture even
    // when it belongs to a resource not on screen. Only the current resource leads to a new
    // render.
    const PhotoResource* developed = m_session.HandleRawNotify();
    if (!developed || developed != m_session.GetCurrentResource() || !m_control) return;
    m_control->GetStack().OnRawDeveloped();
    ShowRender();
}

void CCorvaneDlg::ShowRender()
{
    if (m_frame) GetView()->OnEndOperation();
}

// Makes the panes docked round the view. Palettes become panes only outside the gallery layout,
// where the column has none, and clans the session does not know are skipped. The media list is
// independent of that choice.
void CCorvaneDlg::CreatePaneFarm()
{
    const UISettings& settings = m_session.GetUISettings();
    std::vector<CCorvaneFrame::PaneContent> palettes;
    if (!settings.m_bGalleryLayout && settings.m_bPalettes)
        for (const GUID& guid : settings.m_Palettes) {
            const ProfileClan* clan = m_session.GetClan(guid);
            // The quick-add clan (kind 0) is no palette.
            if (!clan || clan->GetKind() == 0) continue;
            auto pane = std::make_unique<CvnPalettePane>(*clan, m_frame);
            pane->SetCvn(m_session);
            // A pane that cannot be created is destroyed here by its unique_ptr and leaves no
            // entry behind.
            if (!pane->Create()) continue;
            pane->GetPalette().m_onSwatch = [this, palette = &pane->GetPalette()](const Profile& profile, const QRect& cell) {
                OnSwatch(profile, palette->GetGrid()->mapToGlobal(cell.topLeft()));
            };
            palettes.push_back({pane.get(), pane->GetTitle(), pane->GetFixedSize()});
            // Released only after its title and size have been read; m_panes keeps a plain pointer
            // for Palettes to walk.
            m_panes.push_back(pane.release());
        }
    std::optional<CCorvaneFrame::PaneContent> media;
    if (settings.m_bMediaList) {
        auto pane = std::make_unique<MediaListPane>(m_frame);
        pane->SetCvn(m_session);
        if (pane->Create()) {
            m_mediaList = pane.get();
            media = CCorvaneFrame::PaneContent{pane.release(), LoadResourceString(IDS_MEDIA_IMAGES), QSize(250, kMediaPaneHeight)};
        }
    }
    m_frame->SetFarmStyle(settings.m_nFarmOption, settings.m_nFlyoutStyle);
    // The media entry lives in this function, so the pointer to it is good for the length of the
    // call.
    m_frame->CreatePaneFarm(palettes, media ? &*media : nullptr);
    if (CvnFarm* farm = m_frame->GetFarm())
        farm->m_onCommand = [this](UINT command) {
            if (command == CvnPaletteDialog::ID_MANAGE_FAVOURITES) ManageFavourites();
        };
}

// Gathers the column's palette and those in panes, so that refreshes and redraws need not know
// which layout is in use.
std::vector<CvnPaletteDialog*> CCorvaneDlg::Palettes() const
{
    std::vector<CvnPaletteDialog*> palettes;
    if (m_palette) palettes.push_back(m_palette.get());
    for (CvnPalettePane* pane : m_panes) palettes.push_back(&pane->GetPalette());
    return palettes;
}

// Applies a pressed swatch, at once or at the end of a flight. A locked profile ignores the press.
// Without flying icons, a thumbnail or a frame, the profile is applied directly.
void CCorvaneDlg::OnSwatch(const Profile& profile, QPoint pressedAt)
{
    if (!m_control || m_control->GetStack().IsProfileLocked()) return;
    // A tool still open is ended first, asking whether to keep its changes.
    if (m_session.GetMode() != Corvane::ModeNone) GetView()->SetDisplayMode(CCorvaneScrollView::Loupe, Corvane::Ask);
    const Kernel::CPtr<LockedBitmap> thumbnail = m_session.GetUISettings().m_bFlyingIcons ? ProfileThumbnail(profile) : nullptr;
    if (!thumbnail || !m_frame) {
        ApplySwatch(profile);
        return;
    }
    // The thumbnail flies from the swatch to beside the stack; the profile applies when it lands.
    const QRect stack(m_control->mapToGlobal(QPoint(0, 0)), m_control->size());
    // One is added to right and bottom because QRect's edges lie inside the rectangle and CRect's
    // lie one past it.
    const CPoint to = ControlDropPoint(CRect(stack.left(), stack.top(), stack.right() + 1, stack.bottom() + 1),
                                       CSize(thumbnail->Width(), thumbnail->Height()));
    auto icon = std::make_unique<CFlyingIcon>(*thumbnail, BitmapToImage(*thumbnail), CPoint(pressedAt.x(), pressedAt.y()));
    icon->show();
    // The callback holds a reference to the profile, not a copy, so the profile has to exist until
    // the icon lands.
    m_frame->DoWindowMove(std::move(icon), pressedAt, QPoint(to.x, to.y), [this, &profile] { ApplySwatch(profile); });
}

void CCorvaneDlg::ApplySwatch(const Profile& profile)
{
    // Without the add-or-replace bar the profile is added.
    if (m_control) m_control->AddProfile(profile, m_addReplace && m_addReplace->GetReplace());
}

// Takes whatever has gathered in the queue, so one message can deliver several previews. A notice
// for which the session returns no profile redraws nothing; otherwise each palette is asked to
// redraw that profile.
void CCorvaneDlg::TakeLivePreviews()
{
    for (std::unique_ptr<GalleryNotify>& notify : m_livePreviews.Take())
        if (const Profile* profile = m_session.HandleGalleryNotify(std::move(notify)))
            for (CvnPaletteDialog* palette : Palettes()) palette->RedrawProfile(*profile);
}

void CCorvaneDlg::TakeThumbnails()
{
    for (std::unique_ptr<ThumbnailNotify>& notify : m_thumbnails.Take()) m_session.HandleThumbnailNotify(std::move(notify));
}

void CCorvaneDlg::ManageFavourites()
{
    {
        // No walk reads the clans while the manager changes them.
        const GalleryThread::ClanChange change(m_session.GetGallery());
        // The open status is stored before the manager can change the clans, because the refresh
        // after it works on the changed ones.
        for (CvnPaletteDialog* palette : Palettes()) palette->StoreOpenStatus();
        ManageFavouritesDlg manager(m_session, this);
        manager.DoModal();
        for (CvnPaletteDialog* palette : Palettes()) palette->Refresh(true);
    }
    // Outside the block on purpose: the ClanChange guard has ended, so the gallery can read the
    // clans again to make the previews.
    m_session.UpdateLivePreviews();
}

bool CCorvaneDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter and F4 stop here, so Enter does not press the default OK button.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_F4_KEY)) return true;
    // Plain key presses are offered to the accelerators, and system key presses only with Ctrl
    // held, so Alt with a key alone is passed on untranslated.
    const bool keyDown =
        pMsg->message == WM_KEYDOWN || (pMsg->message == WM_SYSKEYDOWN && (pMsg->modifiers & MK_KEY_CONTROL));
    return keyDown && OndixACC::TranslateAcceleratorTo(*this, *pMsg, LoadAcceleratorResource(IDR_CORVANE_ACCELERATORS, GetResourceModule()));
}

bool CCorvaneDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(DWORD(wParam))) {
    case IDC_CANCEL: OnCancel(); return true;
    case IDC_HELP: AfxGetApp()->WinHelp(DWORD_PTR(m_session.GetUISettings().m_nHelpId), kHelpContext); return true;
    case ID_CRVN_UNDO: Undo(false); return true;
    case ID_CRVN_REDO: Undo(true); return true;
    case CvnPaletteDialog::ID_MANAGE_FAVOURITES: ManageFavourites(); return true;
    case ID_CRVN_HISTOGRAM: m_session.OnHistogram(); return true;
    default:
        // The frame gets a command before the base dialog does, so the view and its tools can
        // answer ids not listed above.
        if (m_frame && m_frame->OnCmdMsg(LOWORD(DWORD(wParam)))) return true;
        return CColourDialog::OnCommand(wParam, lParam);
    }
}

// Puts off the histogram count to a timer; WindowProc does the counting when it fires.
bool CCorvaneDlg::DeferHistogram()
{
    // Restarted by each preview, so a burst of them is counted once.
    SetTimer(kHistogramTimer, kHistogramDelayMs);
    return true;
}

LRESULT CCorvaneDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kHistogramTimer) {
        // Window timers repeat until they are killed, so this one is stopped before the count to
        // fire once per request.
        KillTimer(kHistogramTimer);
        m_session.UpdateHistogram(true, nullptr, nullptr);
        return 0;
    }
    if (message == WM_CVN_GALLERY_PICTURE) {
        TakeLivePreviews();
        return 0;
    }
    if (message == WM_CVN_THUMBNAIL) {
        TakeThumbnails();
        return 0;
    }
    if (message == WM_CVN_RAW_LOADED) {
        OnRawDeveloped();
        return 0;
    }
    if (message == WM_CVN_RAW_BUSY || message == WM_CVN_RAW_IDLE) {
        SetProcessing(message == WM_CVN_RAW_BUSY);
        return 0;
    }
    if (message == WM_GRIPPER_DRAGGED) {
        // The message brings the wanted palette height, which may lie outside the column;
        // LayoutColumn cuts it to what fits and stores the result.
        m_gripperPos = int(wParam);
        LayoutColumn();
        return 0;
    }
    return CColourDialog::WindowProc(message, wParam, lParam);
}

void CCorvaneDlg::resizeEvent(QResizeEvent* event)
{
    CColourDialog::resizeEvent(event);
    // The first resizes come before the template's controls exist.
    if (!GetDlgItem(IDC_COLUMN_AREA)) return;
    RzManageCtrl(width(), height());
    const int grown = height() - m_initialHeight;
    // Places are worked out from the recorded rectangles, not the present ones, so repeated
    // resizes do not drift. When the dialog is 40 taller, a button at 470 to 492 moves to 510 to
    // 532, while an area at 4 to 450 stretches to 4 to 490. A control keeps at least one pixel of
    // height however far the dialog shrinks.
    for (const VerticalRule& rule : m_vertical) {
        QWidget* control = GetDlgItem(rule.id)->GetWidget();
        const int top = rule.stretches ? rule.initial.top : rule.initial.top + grown;
        const int bottom = rule.initial.bottom + grown;
        control->setGeometry(control->x(), top, control->width(), std::max(1, bottom - top));
    }
    // The frame and the progress bar are not template controls; they copy the rectangles of their
    // placeholders after those have moved.
    if (m_frame) m_frame->setGeometry(GetDlgItem(IDC_FRAME_AREA)->GetWidget()->geometry());
    if (m_progress) m_progress->setGeometry(GetDlgItem(IDC_PROGRESS)->GetWidget()->geometry());
    LayoutColumn();
}

void CCorvaneDlg::paintEvent(QPaintEvent*)
{
    const ThemeManager* manager = ThemeManager::GetInstance();
    const Theme* theme = manager ? manager->GetCurrentTheme() : nullptr;
    // Without a current theme there are no colours to paint with, and the background and status
    // text are left out.
    if (!theme) return;
    QPainter painter(this);
    painter.fillRect(rect(), QColorFromRef(GetColour()));
    const CRect status = ControlRect(IDC_STATUS);
    painter.setPen(QColorFromRef(theme->GetColour(kThemeToolTitle)));
    // A prompt longer than the line ends with an ellipsis rather than mid-word.
    painter.drawText(QRect(status.left, status.top, status.Width(), status.Height()), Qt::AlignLeft | Qt::AlignTop,
                     painter.fontMetrics().elidedText(QString::fromStdString(m_status), Qt::ElideRight, status.Width()));
    if (m_palette && m_control) {
        painter.setPen(QColorFromRef(theme->GetColour(kThemeStackFrame)));
        // The outline runs one pixel outside the stack, in the gap LayoutColumn leaves when there
        // is a palette; a stack on its own fills the column and has no such gap.
        painter.drawRect(m_control->geometry().adjusted(-1, -1, 0, 0));
    }
}

} // namespace OndixCorvane
