/*
 * Defines two table-editing dialogs and registers them with the filter factory. Selective Colour
 * edits nine named colour rows and a relative or absolute method; Channel Mixer edits one row of
 * source weights and a constant per output channel. The shared row handling is in
 * CRowPairsAdjustmentDlg, which calls back for names, pairs and rows to write. In Channel Mixer
 * those answers depend on the document's channel count and the monochrome flag, so the flag must
 * be set before a row is shown.
 */
#include "src/filterdialogs/family/TableDialogs.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/filters/FilterFactory.h"

namespace Fds = FilterDialogStrings;

namespace {
std::string TableText(UINT id) { return OCResString(id, Fds::Module()).str(); }

void TableCheck(CDialog& dialog, UINT id, bool on)
{
    if (auto* button = dynamic_cast<CButton*>(dialog.GetDlgItem(id))) button->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

// A control that is missing or is no button counts as unchecked.
bool TableChecked(CDialog& dialog, UINT id)
{
    auto* button = dynamic_cast<CButton*>(dialog.GetDlgItem(id));
    return button && button->GetCheck() == BST_CHECKED;
}
} // namespace

IMPLEMENT_DYNCREATE(CSelectiveColourDialog, CAdjustmentFilterDlg)
IMPLEMENT_DYNCREATE(CChannelMixerDialog, CAdjustmentFilterDlg)

BEGIN_MESSAGE_MAP(CSelectiveColourDialog, CRowPairsAdjustmentDlg)
    ON_CONTROL(BN_CLICKED, CSelectiveColourDialog::IDC_RELATIVE, &CSelectiveColourDialog::OnMethod)
    ON_CONTROL(BN_CLICKED, CSelectiveColourDialog::IDC_ABSOLUTE, &CSelectiveColourDialog::OnMethod)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CChannelMixerDialog, CRowPairsAdjustmentDlg)
    ON_CONTROL(BN_CLICKED, CChannelMixerDialog::IDC_MONOCHROME, &CChannelMixerDialog::OnMonochrome)
END_MESSAGE_MAP()

CSelectiveColourDialog::CSelectiveColourDialog()
    : CRowPairsAdjustmentDlg(IDD, IDC_RANGES, -100, 100, Fds::IDS_SECTION_SELECTIVE_COLOUR)
{
}

void CSelectiveColourDialog::InstallTemplates()
{
    // The ink rows start at 25, under the list, and the two method buttons sit beneath them at
    // 148.
    InstallRowPairsTemplate(IDD, "Selective Colour",
                            {{0xFFFF, DlgItemKind::Static, {7, 9, 45, 17}, "C&olours:", WS_VISIBLE},
                             {IDC_RANGES, DlgItemKind::DropDownList, {50, 7, 170, 19}, ""},
                             {IDC_RELATIVE, DlgItemKind::RadioButton, {7, 148, 70, 158}, "&Relative"},
                             {IDC_ABSOLUTE, DlgItemKind::RadioButton, {80, 148, 150, 158}, "&Absolute"}},
                            {{kInks[0].editId, kInks[0].sliderId, "&Cyan:"},
                             {kInks[1].editId, kInks[1].sliderId, "&Magenta:"},
                             {kInks[2].editId, kInks[2].sliderId, "&Yellow:"},
                             {kInks[3].editId, kInks[3].sliderId, "&Black:"}},
                            25);
}

std::vector<std::string> CSelectiveColourDialog::RowNames() const
{
    std::vector<std::string> names;
    // Two runs of consecutive string ids give six colours and then three more, nine rows in all.
    // The ids must stay consecutive, and the order must match the table's rows, because the list
    // position is used as the row number.
    for (UINT id = Fds::IDS_REDS; id < Fds::IDS_REDS + 6; ++id) names.push_back(TableText(id));
    for (UINT id = Fds::IDS_WHITES; id < Fds::IDS_WHITES + 3; ++id) names.push_back(TableText(id));
    return names;
}

void CSelectiveColourDialog::LoadExtras()
{
    // Both buttons are set explicitly, so a restore also clears the one that no longer applies.
    TableCheck(*this, IDC_RELATIVE, m_params.m_relative);
    TableCheck(*this, IDC_ABSOLUTE, !m_params.m_relative);
}

void CSelectiveColourDialog::OnMethod()
{
    // Either button leads here, and reading Relative is enough: when Absolute has been chosen it
    // is unchecked and the flag becomes false.
    m_params.m_relative = TableChecked(*this, IDC_RELATIVE);
    ParamsChanged();
}

CChannelMixerDialog::CChannelMixerDialog()
    : CRowPairsAdjustmentDlg(IDD, IDC_OUTPUT, -200, 200, Fds::IDS_SECTION_CHANNEL_MIXER)
{
}

void CChannelMixerDialog::InstallTemplates()
{
    // The source labels are created blank but with ids of their own, so that OnInitDialog can name
    // them after the document's channels. The constant's label is the same for either channel
    // count and is given here.
    InstallRowPairsTemplate(IDD, "Channel Mixer",
                            {{0xFFFF, DlgItemKind::Static, {7, 9, 70, 17}, "&Output Channel:", WS_VISIBLE},
                             {IDC_OUTPUT, DlgItemKind::DropDownList, {75, 7, 170, 19}, ""},
                             {IDC_MONOCHROME, DlgItemKind::CheckBox, {7, 178, 120, 188}, "&Monochrome"}},
                            {{kSources[0].editId, kSources[0].sliderId, "", kSourceLabels[0]},
                             {kSources[1].editId, kSources[1].sliderId, "", kSourceLabels[1]},
                             {kSources[2].editId, kSources[2].sliderId, "", kSourceLabels[2]},
                             {kSources[3].editId, kSources[3].sliderId, "", kSourceLabels[3]},
                             {IDC_CONSTANT_EDIT, IDC_CONSTANT_SLIDER, "&Constant:"}},
                            25);
}

// Anything but a four-channel document, including no document at all, counts as three channels.
// Labels, bound pairs and row names all rest on this, so the document must be set before the
// dialog is initialised.
int CChannelMixerDialog::Channels() const { return m_document && m_document->GetColourChannelCount() == 4 ? 4 : 3; }

BOOL CChannelMixerDialog::OnInitDialog()
{
    // The labels name the document's channels; the fourth source is CMYK's black only.
    const bool cmyk = Channels() == 4;
    const UINT rgb[] = {Fds::IDS_RED, Fds::IDS_GREEN, Fds::IDS_BLUE, Fds::IDS_BLACK};
    const UINT inks[] = {Fds::IDS_CYAN, Fds::IDS_MAGENTA, Fds::IDS_YELLOW, Fds::IDS_BLACK};
    for (size_t i = 0; i < 4; ++i) {
        SetDlgItemText(kSourceLabels[i], TableText(cmyk ? inks[i] : rgb[i]) + ":");
        // The first three sources are shown in either case. For three channels the fourth has its
        // label, edit and slider hidden, matching Pairs, which leaves it unbound.
        if (cmyk || i < 3) continue;
        for (UINT id : {kSourceLabels[i], kSources[i].editId, kSources[i].sliderId})
            if (CWnd* item = GetDlgItem(id)) item->GetWidget()->hide();
    }
    // The base comes last; it calls Pairs, fills the list and shows the first row.
    return CRowPairsAdjustmentDlg::OnInitDialog();
}

std::vector<CRowPairsAdjustmentDlg::RowPair> CChannelMixerDialog::Pairs() const
{
    const int channels = Channels();
    // Only as many sources are bound as there are channels, taken from the start of the table.
    std::vector<RowPair> pairs(std::begin(kSources), std::begin(kSources) + channels);
    // The constant follows the sources.
    pairs.push_back({IDC_CONSTANT_EDIT, IDC_CONSTANT_SLIDER, channels});
    return pairs;
}

std::vector<std::string> CChannelMixerDialog::RowNames() const
{
    // Monochrome has a single output, so the list shrinks to one name and ShowRow can then settle
    // only on row 0.
    if (m_params.m_monochrome) return {TableText(Fds::IDS_BLACK)};
    if (Channels() == 4)
        return {TableText(Fds::IDS_CYAN), TableText(Fds::IDS_MAGENTA), TableText(Fds::IDS_YELLOW), TableText(Fds::IDS_BLACK)};
    return {TableText(Fds::IDS_RED), TableText(Fds::IDS_GREEN), TableText(Fds::IDS_BLUE)};
}

// In monochrome an edit is written to each channel's row, 0 to 2 or 0 to 3, so the outputs stay
// equal although one row is shown. Otherwise the base's answer, the current row, applies.
std::vector<int> CChannelMixerDialog::RowsWritten() const
{
    if (!m_params.m_monochrome) return CRowPairsAdjustmentDlg::RowsWritten();
    std::vector<int> rows;
    for (int row = 0; row < Channels(); ++row) rows.push_back(row);
    return rows;
}

void CChannelMixerDialog::LoadExtras() { TableCheck(*this, IDC_MONOCHROME, m_params.m_monochrome); }

void CChannelMixerDialog::OnMonochrome()
{
    m_params.m_monochrome = TableChecked(*this, IDC_MONOCHROME);
    if (m_params.m_monochrome) {
        // Every row takes the current one's weights; the output becomes the first channel.
        const auto current = m_params.m_values.at(size_t(GetRow()));
        for (int row = 0; row < Channels(); ++row) m_params.m_values[size_t(row)] = current;
        ShowRow(0);
    } else {
        // Leaving monochrome rebuilds the list with the channel names. The rows keep their equal
        // weights until they are edited separately, as the earlier ones are not kept.
        ShowRow(GetRow());
    }
    ParamsChanged();
}

// Installs both templates and then tells the factory which runtime class serves each filter type.
// It has to run before either dialog is opened, since they are built from these templates.
void RegisterTableDialogs()
{
    CSelectiveColourDialog::InstallTemplates();
    CChannelMixerDialog::InstallTemplates();
    CFilterFactory& factory = GetFilterFactory();
    factory.SetDialogClass(FilterType::SelectiveColour, RUNTIME_CLASS(CSelectiveColourDialog));
    factory.SetDialogClass(FilterType::ChannelMixer, RUNTIME_CLASS(CChannelMixerDialog));
}
