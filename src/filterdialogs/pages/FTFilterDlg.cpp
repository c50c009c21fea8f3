/*
 * Holds one set of filter parameters for an adjustment page, matches it against the gallery's
 * presets and commits it to the active adjustment layer through a command. SetParams takes over
 * new values, has the derived page show them through ShowParams and then selects the fitting row;
 * a chosen preset goes the same way and is then committed. The list starts with the default row
 * and ends with the custom row, so the preset with index i stands in row i + 1.
 */
#include "src/filterdialogs/pages/FTFilterDlg.h"

#include "platform/raster/filters/FilterParams.h"
#include "platform/ui/core/WinMessages.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/layers/stack/AdjustmentLayerParamsCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/filterdialogs/base/CompositeBelow.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/filterdialogs/pages/PageStrings.h"
#include "src/galleries/presets/AdjustmentGallery.h"
#include "src/undo/core/CmdSession.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/progress/TavrinProgress.h"

BEGIN_MESSAGE_MAP(CFTFilterDlg, CDialog)
    ON_MESSAGE(WM_CTLCOLOR, &CFTFilterDlg::OnCtlColor)
    ON_MESSAGE(WM_THEMECHANGED, &CFTFilterDlg::OnThemeChanged)
    ON_CONTROL(CBN_SELCHANGE, CFTFilterDlg::IDC_PRESETS, &CFTFilterDlg::OnPresetChosen)
END_MESSAGE_MAP()

namespace {
// Null when the gallery has no group for the filter type; the list then holds just the default and
// custom rows.
CGalleryGroup* FtPresetGroup(int filterType)
{
    const int group = GetAdjustmentManager().FindGroupByType(filterType);
    return group < 0 ? nullptr : GetAdjustmentManager().GetGroup(group);
}
} // namespace

CFTFilterDlg::CFTFilterDlg(UINT templateId, std::unique_ptr<CFilterParams> params)
    : m_templateId(templateId), m_params(std::move(params))
{
    m_colours = ThemeColours::Read(kXtpPaneBackground);
}

CFTFilterDlg::~CFTFilterDlg() = default;

// Only the rectangle's top left corner is used, and the style argument is ignored; the size is
// left to the template.
bool CFTFilterDlg::CreatePage(DWORD, const CRect& rect, QWidget* parent)
{
    if (!Create(m_templateId, parent)) return false;
    move(rect.left, rect.top);
    return true;
}

void CFTFilterDlg::UpdateThemeColours()
{
    // The colours are read again before the children refresh, so that they repaint with the new
    // ones.
    m_colours = ThemeColours::Read(kXtpPaneBackground);
    RefreshThemedChildren(*this);
}

LRESULT CFTFilterDlg::OnCtlColor(WPARAM wParam, LPARAM lParam)
{
    // The parameters carry pointers to a CCtlColor and a CWnd here, not Win32 handles. The first
    // is dereferenced and must not be null.
    return m_colours.CtlColor(*reinterpret_cast<CCtlColor*>(wParam), reinterpret_cast<const CWnd*>(lParam));
}

LRESULT CFTFilterDlg::OnThemeChanged(WPARAM, LPARAM)
{
    UpdateThemeColours();
    return 0;
}

BOOL CFTFilterDlg::OnInitDialog()
{
    // From here on SetParams may touch the controls. The list is filled and selected before the
    // base class does its own set-up.
    m_windowExists = true;
    if (m_params) {
        FillPresetList(m_params->GetType());
        SelectMatchingPreset(*m_params);
    }
    CDialog::OnInitDialog();
    return false;
}

void CFTFilterDlg::SetParams(const CFilterParams* params)
{
    // If Assign refuses the parameters, the page keeps its values and display.
    if (!params || !m_params || !m_params->Assign(*params)) return;
    // Before the window exists the values are only stored; OnInitDialog picks the matching row
    // from them later.
    if (!m_windowExists) return;
    ShowParams();
    SelectMatchingPreset(*m_params);
}

void CFTFilterDlg::Show()
{
    // The flag is up just while the fields are written, so change handlers can tell these writes
    // from the user's typing.
    m_loading = true;
    UpdateData(false);
    m_loading = false;
}

void CFTFilterDlg::CommitParams()
{
    // Does nothing without a document or when the active layer is no adjustment layer.
    auto* layer = m_document ? dynamic_cast<CAdjustmentLayer*>(m_document->GetActiveLayer()) : nullptr;
    if (!layer || !m_params) return;
    // The command gets a clone, so later edits on the page cannot change the values it holds.
    Kernel::CPtr<CCmd> command(new CSetAdjustmentLayerParamsCmd(m_params->Clone()));
    command->SetDocument(m_document);
    CmdSession session(m_document);
    session.Execute(command);
}

void CFTFilterDlg::FillPresetList(int filterType)
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRESETS));
    if (!list) return;
    list->ResetContent();
    list->AddString(PageStrings::Text(PageStrings::IDS_DEFAULT));
    if (const CGalleryGroup* group = FtPresetGroup(filterType)) {
        // Items of other kinds get no row. FindPresetIndex and GetPresetItem skip them too, and
        // the three must keep counting alike or rows and presets drift apart.
        for (int i = 0; i < group->GetItemCount(); ++i)
            if (dynamic_cast<const CAdjustmentItem*>(group->GetItem(i))) list->AddString(group->GetItem(i)->GetName());
    }
    list->AddString(PageStrings::Text(PageStrings::IDS_CUSTOM));
}

// Returns a position among the adjustment items, not in the group. In a group of preset A, another
// item and preset B, B has index 1 and stands in row 2.
int CFTFilterDlg::FindPresetIndex(const CFilterParams& params)
{
    const CGalleryGroup* group = FtPresetGroup(params.GetType());
    if (!group) return -1;
    int index = 0;
    for (int i = 0; i < group->GetItemCount(); ++i) {
        const auto* item = dynamic_cast<const CAdjustmentItem*>(group->GetItem(i));
        if (!item) continue;
        if (item->GetParams() && *item->GetParams() == params) return index;
        // An item without parameters can never match but still counts, because FillPresetList gave
        // it a row.
        ++index;
    }
    return -1;
}

const CAdjustmentItem* CFTFilterDlg::GetPresetItem(int filterType, int index)
{
    const CGalleryGroup* group = FtPresetGroup(filterType);
    if (!group || index < 0) return nullptr;
    for (int i = 0; i < group->GetItemCount(); ++i) {
        const auto* item = dynamic_cast<const CAdjustmentItem*>(group->GetItem(i));
        // The index goes down only at adjustment items. For index 1, the first one lowers it to 0
        // and the second is returned.
        if (item && index-- == 0) return item;
    }
    return nullptr;
}

void CFTFilterDlg::SelectMatchingPreset(const CFilterParams& params)
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRESETS));
    if (!list) return;
    const int preset = FindPresetIndex(params);
    if (preset >= 0) {
        // Presets are tried before the defaults, so one that equals the defaults is selected in
        // place of row 0.
        list->SetCurSel(preset + 1);
        return;
    }
    // Resetting a clone gives the type's defaults without touching the parameters passed in.
    const std::unique_ptr<CFilterParams> defaults = params.Clone();
    defaults->Reset();
    // The last row, custom, stands for values that match neither a preset nor the defaults.
    list->SetCurSel(*defaults == params ? 0 : list->GetCount() - 1);
}

void CFTFilterDlg::RefreshPresets()
{
    if (!m_params) return;
    // Refilling empties the list, so the selection has to be worked out again afterwards.
    FillPresetList(m_params->GetType());
    SelectMatchingPreset(*m_params);
}

void CFTFilterDlg::OnPresetChosen()
{
    const auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRESETS));
    const int chosen = list ? list->GetCurSel() : -1;
    // -1 means no list or no selection.
    if (chosen < 0 || !m_params) return;
    if (chosen == 0) {
        m_params->Reset();
        CommitParams();
        return;
    }
    const CAdjustmentItem* preset = GetPresetItem(m_params->GetType(), chosen - 1);
    // The custom row ends here: with two presets it is row 3, index 2, for which there is no item.
    // Choosing it changes nothing.
    if (!preset || !preset->GetParams()) return;
    // SetParams comes first, since CommitParams sends whatever m_params holds at that moment.
    SetParams(preset->GetParams());
    CommitParams();
}

Kernel::CPtr<LockedBitmap> CFTFilterDlg::BuildCompositeBelow() const
{
    if (!m_document) return nullptr;
    // The scope lasts until the function returns, so the progress covers the whole build.
    CProgressScope progress(
        OCResString(FilterDialogStrings::IDS_GENERATING_HISTOGRAM, FilterDialogStrings::Module()).str());
    // The leading :: picks the free function; without it the name would mean this member, which
    // takes no arguments.
    return ::BuildCompositeBelow(*m_document, &progress.Get());
}
