/*
 * Hosts the parameter page that fits the active adjustment layer and runs the buttons beneath it.
 * OnDocumentHint drives it: a change of view, selection or layer set rebuilds the hosted page,
 * while a plain layer change only reloads its parameters. Clip, Reset and Delete do not touch the
 * layer directly but run undoable commands through HostRun, and the page catches up through later
 * hints. Add stores a copy of the page's parameters in the adjustments gallery. PlaceButtonRow has
 * to follow each change of m_page, because the row's position depends on the hosted page's height.
 */
#include "src/filterdialogs/pages/FilterTabFilterPageDlg.h"

#include "platform/raster/filters/FilterTypes.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/DialogTemplate.h"
#include "src/commands/layers/stack/AdjustmentLayerParamsCmd.h"
#include "src/commands/layers/stack/ClipToLayerBelowCmd.h"
#include "src/commands/layers/stack/DeleteLayerCmds.h"
#include "src/dialogs/storedselection/StoredSelectionDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/filterdialogs/pages/FTCurvesDlg.h"
#include "src/filterdialogs/pages/FTHSLDlg.h"
#include "src/filterdialogs/pages/FTLevelsDlg.h"
#include "src/view/gradients/GradientRect.h"
#include "src/filterdialogs/pages/PageStrings.h"
#include "src/filterdialogs/pages/SimplePages.h"
#include "src/galleries/presets/AdjustmentGallery.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/toolbase/ActiveView.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CFilterTabFilterPageDlg, CDialog)
    ON_COMMAND(CFilterTabFilterPageDlg::IDC_BACK, &CFilterTabFilterPageDlg::OnBack)
    ON_COMMAND(CFilterTabFilterPageDlg::IDC_CLIP, &CFilterTabFilterPageDlg::OnClipToLayerBelow)
    ON_COMMAND(CFilterTabFilterPageDlg::IDC_RESET, &CFilterTabFilterPageDlg::OnResetParams)
    ON_COMMAND(CFilterTabFilterPageDlg::IDC_ADD_PRESET, &CFilterTabFilterPageDlg::OnAddPreset)
    ON_COMMAND(CFilterTabFilterPageDlg::IDC_DELETE, &CFilterTabFilterPageDlg::OnDeleteLayer)
END_MESSAGE_MAP()

namespace {
// The one-line name prompt with the caption "Preset Name".
class CPresetNameDlg : public CNameDlg {
protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CNameDlg::OnInitDialog();
        // Set after the base has initialised, so that this caption is the one that stays.
        setWindowTitle(QString::fromStdString(PageStrings::Text(PageStrings::IDS_PRESET_NAME)));
        return result;
    }
};

// Holds the one prompt shared by all hosts. It is returned by reference so that
// SetPresetNamePrompt can replace it; the initial one shows the dialog and changes the name only
// on OK.
CFilterTabFilterPageDlg::NamePrompt& HostNamePrompt()
{
    static CFilterTabFilterPageDlg::NamePrompt prompt = [](std::string& name) {
        CPresetNameDlg dialog;
        dialog.m_name = name;
        if (dialog.DoModal() != IDOK) return false;
        name = dialog.m_name;
        return true;
    };
    return prompt;
}

// Null without a document and also when the active layer is of another kind, so callers need a
// single test.
CAdjustmentLayer* HostActiveAdjustment(CTavrinDoc* document)
{
    return document ? dynamic_cast<CAdjustmentLayer*>(document->GetActiveLayer()) : nullptr;
}

// Takes a newly made command and holds it while it runs, so callers must not delete it. The
// document is set before Execute, and each call has a session of its own, which ends before the
// command is let go.
int HostRun(CTavrinDoc* document, CCmd* command)
{
    Kernel::CPtr<CCmd> held(command);
    held->SetDocument(document);
    CmdSession session(document);
    return session.Execute(held);
}
} // namespace

// Only the type is read here; the values are loaded afterwards by RebuildPage through SetParams.
std::unique_ptr<CFTFilterDlg> CreateFTPage(const CFilterParams& params)
{
    if (params.GetType() == FilterType::Levels) return std::make_unique<CFTLevelsDlg>();
    if (params.GetType() == FilterType::Curves) return std::make_unique<CFTCurvesDlg>();
    if (params.GetType() == FilterType::HSL) return std::make_unique<CFTHSLDlg>();
    return CreateSimplePage(params.GetType());
}

CFilterTabFilterPageDlg::CFilterTabFilterPageDlg() = default;

CFilterTabFilterPageDlg::~CFilterTabFilterPageDlg() { DestroyPage(); }

void CFilterTabFilterPageDlg::SetPresetNamePrompt(NamePrompt prompt) { HostNamePrompt() = std::move(prompt); }

void CFilterTabFilterPageDlg::InstallTemplates()
{
    constexpr int top = kButtonRowTop, bottom = kButtonRowTop + 14;
    InstallDialogTemplate(IDD, {"", {152, 184},
        {{IDC_BACK, DlgItemKind::PushButton, {4, top, 40, bottom}, "Back"},
         {IDC_CLIP, DlgItemKind::CheckBox, {44, top, 70, bottom}, "Clip"},
         {IDC_RESET, DlgItemKind::PushButton, {72, top, 96, bottom}, "Reset"},
         {IDC_ADD_PRESET, DlgItemKind::PushButton, {98, top, 122, bottom}, "Add"},
         {IDC_DELETE, DlgItemKind::PushButton, {124, top, 148, bottom}, "Delete"}}});
    CNameDlg::InstallTemplates();
    InstallSimplePageTemplates();
    CFTLevelsDlg::InstallTemplates();
    CFTCurvesDlg::InstallTemplates();
    CFTHSLDlg::InstallTemplates();
}

BOOL CFilterTabFilterPageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return true;
}

// Without an active document the present page is left standing. The rebuilt page gets a null view.
void CFilterTabFilterPageDlg::Refresh()
{
    if (CTavrinDoc* document = GetActiveDocument()) RebuildPage(document, nullptr);
}

void CFilterTabFilterPageDlg::DestroyPage()
{
    if (!m_page) return;
    m_page->hide();
    m_page->setParent(nullptr);
    m_page.reset();
    // Runs after the reset, because without a page the row returns to its template position.
    PlaceButtonRow();
}

void CFilterTabFilterPageDlg::RebuildPage(CTavrinDoc* document, CTavrinView* view)
{
    // The old page goes first whatever the new layer is, so selecting a layer without parameters
    // leaves the space empty. m_document is still updated then, which keeps Delete working without
    // a hosted page.
    DestroyPage();
    m_document = document;
    const CAdjustmentLayer* layer = HostActiveAdjustment(document);
    const CFilterParams* params = layer ? layer->GetParams() : nullptr;
    if (!params) return;
    // Negative Image has no parameters to reset or keep.
    const bool editable = params->GetType() != FilterType::Invert;
    // Sets the state both ways, so the buttons come back when a kind with parameters follows one
    // without.
    for (UINT id : {IDC_RESET, IDC_ADD_PRESET})
        if (CWnd* button = GetDlgItem(id)) button->GetWidget()->setEnabled(editable);
    m_page = CreateFTPage(*params);
    if (!m_page) return;
    // Document and parameters are set before CreatePage because the page's OnInitDialog already
    // uses them: the Levels page, for one, takes its colour mode and histogram from the document.
    m_page->SetDocument(document);
    m_page->SetView(view);
    m_page->SetParams(params);
    if (!m_page->CreatePage(0, CRect(0, 0, 0, 0), this)) {
        m_page.reset();
        return;
    }
    m_page->show();
    PlaceButtonRow();
}

// Positions are worked out from the template each time, not from where the buttons stand, so
// repeated calls do not add up.
void CFilterTabFilterPageDlg::PlaceButtonRow()
{
    const DlgTemplate* layout = FindDialogTemplate(IDD);
    if (!layout) return;
    // The row stands kRowGap units below the space the hosted pages are laid out in.
    const int rowTop = MapDialogRect(CRect(0, kButtonRowTop, 0, kButtonRowTop), font()).top;
    const int pageSpace = MapDialogRect(CRect(0, kButtonRowTop - kRowGap, 0, kButtonRowTop - kRowGap), font()).top;
    // Qt's bottom() is the last row inside the widget, hence the + 1. At 2 pixels a unit the page
    // space is 328; a page 352 high from the top gives a shift of 24 and moves the row from 334 to
    // 358. A shorter page gives 0, so the row never moves up.
    const int shift = m_page ? std::max(0, m_page->geometry().bottom() + 1 - pageSpace) : 0;
    for (UINT id : {IDC_BACK, IDC_CLIP, IDC_RESET, IDC_ADD_PRESET, IDC_DELETE})
        if (CWnd* button = GetDlgItem(id)) button->GetWidget()->move(button->GetWidget()->x(), rowTop + shift);
    setFixedHeight(MapDialogRect(CRect(CPoint(0, 0), layout->size), font()).Height() + shift);
}

// The page keeps its template's width, which the hosted pages share.
int CFilterTabFilterPageDlg::GetLeastWidth() const { return minimumWidth(); }

void CFilterTabFilterPageDlg::OnLayersChanged(CTavrinDoc* document)
{
    const CAdjustmentLayer* layer = HostActiveAdjustment(document);
    if (!layer || !layer->GetParams() || !m_page || !m_page->GetParams()) return;
    // Parameters of another kind do not fit the controls of this page; such a layer needs a
    // rebuild, which the other hints bring.
    if (m_page->GetParams()->GetType() == layer->GetParams()->GetType()) m_page->SetParams(layer->GetParams());
}

void CFilterTabFilterPageDlg::OnDocumentHint(LPARAM hint, CObject*, CTavrinDoc* document, CTavrinView* view)
{
    switch (hint) {
    case Hint::LayerChanged: OnLayersChanged(document); break;
    case Hint::ViewActivated:
        // While GradientDialogOpen is set, activating a view must not rebuild, as that would
        // destroy the hosted page and its controls.
        if (!GradientDialogOpen) RebuildPage(document, view);
        break;
    case Hint::LayersAddedOrRemoved:
    case Hint::LayerSelectionChanged: RebuildPage(document, view); break;
    default: break;
    }
    // Done after every hint, even one that leaves the page alone, since the clip state depends on
    // the layer below too.
    UpdateClipButton(document);
}

void CFilterTabFilterPageDlg::UpdateClipButton(CTavrinDoc* document)
{
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    auto* clip = dynamic_cast<CButton*>(GetDlgItem(IDC_CLIP));
    if (!layer || !clip) return;
    const CLayer* below = document->GetLayerBelow(layer);
    // Clipping needs a layer below that is either no group or is clipped itself: the bottom layer
    // and one above an unclipped group get a disabled box. A group as the active layer cannot be
    // clipped here.
    clip->setEnabled(!layer->IsGroup() && below && (below->GetClipToLayerBelow() || !below->IsGroup()));
    clip->SetCheck(layer->GetClipToLayerBelow() ? BST_CHECKED : BST_UNCHECKED);
}

void CFilterTabFilterPageDlg::OnBack()
{
    if (m_back) m_back();
}

void CFilterTabFilterPageDlg::OnClipToLayerBelow()
{
    CTavrinDoc* document = m_page ? m_page->GetDocument() : nullptr;
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer) return;
    // The new state is the opposite of the layer's flag, not the tick of the box; UpdateClipButton
    // later sets the tick from the layer.
    HostRun(document, new ClipToLayerBelowCmd(!layer->GetClipToLayerBelow()));
}

void CFilterTabFilterPageDlg::OnResetParams()
{
    const CFilterParams* params = m_page ? m_page->GetParams() : nullptr;
    if (!params || !m_page->GetDocument()) return;
    // The clone keeps the parameters' class while Reset works on the copy, so neither page nor
    // layer changes before the command runs.
    std::unique_ptr<CFilterParams> defaults = params->Clone();
    defaults->Reset();
    HostRun(m_page->GetDocument(), new CSetAdjustmentLayerParamsCmd(std::move(defaults)));
}

void CFilterTabFilterPageDlg::OnAddPreset()
{
    const CFilterParams* params = m_page ? m_page->GetParams() : nullptr;
    std::string groupName;
    // A kind without a type name has no gallery group to go in, so no preset is made.
    if (!params || !CAdjustmentManager::GetTypeName(params->GetType(), groupName)) return;
    std::string name = groupName;
    // The group's name is proposed as the preset's. Asking comes before any change to the gallery,
    // so cancelling leaves no empty group behind.
    if (!HostNamePrompt() || !HostNamePrompt()(name)) return;
    CAdjustmentManager& gallery = GetAdjustmentManager();
    int group = gallery.FindGroupByName(groupName);
    // The first preset of a kind creates its group; later ones find it by name.
    if (group < 0) {
        auto created = gallery.CreateGroup();
        created->SetName(groupName);
        group = gallery.AddGroup(std::move(created));
        if (group >= 0) gallery.BeginUseGroup(group);
    }
    if (group >= 0) {
        // The preset gets its own clone, so further edits on the page do not alter it.
        const Kernel::CPtr<CGalleryItem> preset(new CAdjustmentItem(params->Clone()));
        preset->SetName(name);
        gallery.AddItem(group, preset.get());
    }
    // m_page cannot be null here, as params came from it. The refresh brings the new preset into
    // the page's list.
    m_page->RefreshPresets();
}

void CFilterTabFilterPageDlg::OnDeleteLayer()
{
    if (m_document) HostRun(m_document, new CDeleteLayerCmd);
}

std::unique_ptr<CFilterTabFilterPageDlg> CreateAdjustmentPageHost(QWidget* parent, std::function<void()> onBack)
{
    // The static initialiser installs the templates once, on the first call, and before Create,
    // which needs them.
    static const bool installed = (CFilterTabFilterPageDlg::InstallTemplates(), true);
    (void)installed;
    auto host = std::make_unique<CFilterTabFilterPageDlg>();
    host->SetBackHandler(std::move(onBack));
    // On failure the unique_ptr destroys the host and the caller gets null.
    if (!host->Create(CFilterTabFilterPageDlg::IDD, parent)) return nullptr;
    return host;
}
