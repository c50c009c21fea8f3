/*
 * Runs the life of a modal adjustment dialog: tool selection, delayed preview, and the hand-over
 * of parameters to the document. A derived dialog calls ParamsChanged after an edit;
 * CAdjustmentPreview can then restart the debounce timer through a hook, and the timer's end
 * applies the preview. A second timer keeps the tool manager on the document's view. OnInitDialog
 * saves the current tool and switches to Pan, OnOK and OnCancel select the saved one again, and
 * the destructor releases the pickers.
 */
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"

#include "platform/raster/filters/FilterParams.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/filterdialogs/base/AdjustmentPreview.h"
#include "src/filterdialogs/base/CompositeBelow.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/filters/FilterFactory.h"
#include "src/filterdialogs/common/ViewInputModalLoop.h"
#include "src/tools/ToolCommandIds.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/progress/TavrinProgress.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/view/toolbase/ToolView.h"

#include <QTimer>

namespace {
constexpr int kViewTrackMs = 50;
constexpr UINT kHelpContextCommand = 1; // the help system's context topic command
} // namespace

IMPLEMENT_DYNAMIC(CAdjustmentFilterDlg, CObject)

BEGIN_MESSAGE_MAP(CAdjustmentFilterDlg, CLXBaseDialog)
    ON_COMMAND(CAdjustmentFilterDlg::IDC_PAN, &CAdjustmentFilterDlg::OnPan)
    ON_COMMAND(CAdjustmentFilterDlg::IDC_ZOOM, &CAdjustmentFilterDlg::OnZoom)
    ON_COMMAND(CAdjustmentFilterDlg::IDC_PREVIEW, &CAdjustmentFilterDlg::OnPreviewClicked)
    ON_COMMAND(CAdjustmentFilterDlg::IDC_HELP, &CAdjustmentFilterDlg::OnHelpButton)
END_MESSAGE_MAP()

CAdjustmentFilterDlg::CAdjustmentFilterDlg(UINT templateId, QWidget* parent)
    : CLXBaseDialog(templateId, parent), m_previewTimer(new QTimer(this)), m_viewTimer(new QTimer(this))
{
    // Starting a running QTimer begins its interval again, so a quick series of changes leads to
    // one ApplyPreview after the last of them.
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(CAdjustmentPreview::kDebounceMs);
    QObject::connect(m_previewTimer, &QTimer::timeout, this, [this] { Preview().ApplyPreview(); });
    m_viewTimer->setInterval(kViewTrackMs);
    QObject::connect(m_viewTimer, &QTimer::timeout, this, [this] { TrackView(); });
}

// Undoes what outlives the dialog in the shared tool manager. The pickers were given a pointer to
// this dialog, so they must drop it before the object is gone.
CAdjustmentFilterDlg::~CAdjustmentFilterDlg()
{
    CToolManager& tools = CToolManager::Instance();
    tools.SetSpacePans(true);
    for (UINT id : {ID_TOOL_BLACK_POINT, ID_TOOL_WHITE_POINT, ID_TOOL_CURVES_DROPPER, ID_TOOL_HSL_DROPPER})
        if (auto* picker = dynamic_cast<CAdjustmentPickerMt*>(tools.GetTool(int(id)))) picker->Unbind(this);
}

// Ids whose tool is not an adjustment picker are skipped. A derived dialog has to call this after
// the base OnInitDialog, which selects Pan and would replace the picker selected here.
void CAdjustmentFilterDlg::BindPickers(std::initializer_list<UINT> pickerIds, UINT select)
{
    CToolManager& tools = CToolManager::Instance();
    for (UINT id : pickerIds)
        if (auto* picker = dynamic_cast<CAdjustmentPickerMt*>(tools.GetTool(int(id)))) picker->Bind(this);
    if (select) tools.SelectTool(int(select));
}

CAdjustmentPreview& CAdjustmentFilterDlg::Preview()
{
    // Made on first use: the member's parameter object exists only after the constructors.
    if (!m_preview) {
        // The hooks capture this, which holds because the dialog owns the preview object that
        // keeps them.
        CAdjustmentPreview::Hooks hooks;
        hooks.restartTimer = [this] { m_previewTimer->start(); };
        hooks.refreshPreview = [this] { RefreshPreview(); };
        hooks.updateDocument = [this] { UpdateDocument(); };
        m_preview = std::make_unique<CAdjustmentPreview>(*GetParams(), std::move(hooks));
    }
    return *m_preview;
}

void CAdjustmentFilterDlg::SetTarget(CFilterParams* target) { Preview().SetTarget(target); }

void CAdjustmentFilterDlg::SetInitialVisible(bool show) { Preview().SetInitialVisible(show); }

void CAdjustmentFilterDlg::ParamsChanged() { Preview().ParamsChanged(); }

bool CAdjustmentFilterDlg::IsPreviewPending() const { return m_previewTimer->isActive(); }

void CAdjustmentFilterDlg::UpdateDocument()
{
    // A dialog can run without a document; its parameters still change, but there is nothing to
    // redraw.
    if (!m_document) return;
    m_document->BeginEdit();
    m_document->SetModifiedAndUpdateAll(Hint::LayerChanged, nullptr);
    m_document->EndEdit();
}

BOOL CAdjustmentFilterDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    LoadViewAccelerators();
    if (auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_PREVIEW)))
        check->SetCheck(Preview().IsPreview() ? BST_CHECKED : BST_UNCHECKED);
    CToolManager& tools = CToolManager::Instance();
    // Has to be read before Pan is selected, or closing the dialog would return the user to Pan
    // instead of their own tool.
    m_savedTool = tools.GetCurrentToolId();
    tools.SelectTool(int(ID_TOOL_PAN));
    // Lasts until the destructor turns it on again; OnOK and OnCancel leave it as it is.
    tools.SetSpacePans(false);
    m_viewTimer->start();
    return true;
}

int CAdjustmentFilterDlg::RunModalLoop()
{
    CWnd* main = AfxGetMainWnd();
    return RunModalWithViewInput(*this, main ? main->GetWidget() : nullptr, m_view);
}

void CAdjustmentFilterDlg::TrackView()
{
    // The view under the dialog stays the tools' view while the dialog has the focus.
    auto* view = dynamic_cast<IToolView*>(m_view);
    CToolManager& tools = CToolManager::Instance();
    // The timer comes here every 50 ms, so the view is activated only when another one has become
    // current.
    if (view && tools.GetCurrentView() != view) tools.SetActiveView(true, view, tools.GetCurrentView());
}

void CAdjustmentFilterDlg::OnOK()
{
    // Stopped first, so that a delayed ApplyPreview cannot run once the preview has settled the
    // result.
    m_previewTimer->stop();
    m_viewTimer->stop();
    CLXBaseDialog::OnOK();
    Preview().OnOK();
    CToolManager::Instance().SelectTool(m_savedTool);
}

void CAdjustmentFilterDlg::OnCancel()
{
    // Drops a change still waiting for the debounce, so it cannot reach the document after the
    // cancel.
    m_previewTimer->stop();
    m_viewTimer->stop();
    CLXBaseDialog::OnCancel();
    Preview().OnCancel();
    CToolManager::Instance().SelectTool(m_savedTool);
}

void CAdjustmentFilterDlg::OnPan() { CToolManager::Instance().SelectTool(int(ID_TOOL_PAN)); }

void CAdjustmentFilterDlg::OnZoom() { CToolManager::Instance().SelectTool(int(ID_TOOL_ZOOM)); }

void CAdjustmentFilterDlg::OnPreviewClicked()
{
    if (auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_PREVIEW)))
        Preview().SetPreview(check->GetCheck() == BST_CHECKED);
}

void CAdjustmentFilterDlg::OnHelpButton()
{
    // The topic follows from the type of the parameters, so this one handler serves the derived
    // dialogs without an id of their own.
    if (CWinApp* app = AfxGetApp(); app && GetParams())
        app->WinHelp(DWORD_PTR(GetFilterFactory().GetHelpId(GetParams()->GetType())), kHelpContextCommand);
}

// Returns null without a document. Otherwise m_useEditBitmap chooses between the existing edit
// bitmap and a composite built on every call, which can take long enough to need a progress
// display.
Kernel::CPtr<LockedBitmap> CAdjustmentFilterDlg::GetSourceBitmap() const
{
    if (!m_document) return nullptr;
    if (m_useEditBitmap) return Kernel::CPtr<LockedBitmap>(m_document->GetEditBitmap());
    // A named local, so the progress stays up until BuildCompositeBelow has returned.
    CProgressScope progress(
        OCResString(FilterDialogStrings::IDS_GENERATING_HISTOGRAM, FilterDialogStrings::Module()).str());
    return BuildCompositeBelow(*m_document, &progress.Get());
}
