/*
 * Lets the user edit a media filter through plain member values: SetFilter fills the members
 * before the dialog runs, DoDataExchange moves them to and from the controls, and MakeFilter
 * builds a new filter from them after OK. Sizes stay as text inside the dialog, so ReadSize
 * decides both whether OnOK may close it and which numbers MakeFilter stores. In a filter a width
 * or height of -1 stands for a limit that is off, and a pair counts only when both sides are set.
 */
#include "src/corvane/workspace/MediaFilterDlg.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/core/MessageBoxTypes.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/workspace/Theme.h"

#include <charconv>
#include <optional>

namespace OndixCorvane {

namespace {

// A size typed in an edit: a whole number from 1 to 1,000,000.
std::optional<int> ReadSize(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars takes no leading blank or plus sign and stops at the first character that does
    // not fit, so the whole text must be used up: "640" gives 640, while "640px" stops at the p
    // and is refused. Empty text and a number too large for int come back as an error; 0 falls to
    // the range check.
    if (error != std::errc() || at != end || value < 1 || value > 1000000) return std::nullopt;
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(MediaFilterDlg, CColourDialog)
ON_CONTROL(BN_CLICKED, MediaFilterDlg::IDC_MIN_CHECK, &MediaFilterDlg::OnCheck)
ON_CONTROL(BN_CLICKED, MediaFilterDlg::IDC_MAX_CHECK, &MediaFilterDlg::OnCheck)
ON_CONTROL(BN_CLICKED, MediaFilterDlg::IDC_RGB, &MediaFilterDlg::OnCheck)
END_MESSAGE_MAP()

MediaFilterDlg::MediaFilterDlg(QWidget* parent) : CColourDialog(IDD, parent, kThemeBackground) {}

void MediaFilterDlg::InstallTemplate()
{
    InstallDialogTemplate(IDD,
                          {"Filter Options",
                           {129, 183},
                           {{0, DlgItemKind::GroupBox, {7, 7, 122, 44}, ""},
                            {IDC_MIN_CHECK, DlgItemKind::CheckBox, {12, 7, 69, 17}, "&Minimum Size"},
                            {IDC_MIN_WIDTH, DlgItemKind::Edit, {16, 23, 56, 37}, ""},
                            {0, DlgItemKind::Static, {60, 26, 66, 34}, "x"},
                            {IDC_MIN_HEIGHT, DlgItemKind::Edit, {69, 23, 109, 37}, ""},
                            {0, DlgItemKind::GroupBox, {7, 50, 122, 87}, ""},
                            {IDC_MAX_CHECK, DlgItemKind::CheckBox, {12, 50, 72, 60}, "Ma&ximum Size"},
                            {IDC_MAX_WIDTH, DlgItemKind::Edit, {16, 66, 56, 80}, ""},
                            {0, DlgItemKind::Static, {60, 69, 66, 77}, "x"},
                            {IDC_MAX_HEIGHT, DlgItemKind::Edit, {69, 66, 109, 80}, ""},
                            {0, DlgItemKind::GroupBox, {7, 96, 122, 156}, "Supported Colour"},
                            {IDC_RGB, DlgItemKind::CheckBox, {16, 111, 100, 121}, "&RGB"},
                            {IDC_TRUE_COLOUR, DlgItemKind::CheckBox, {24, 121, 110, 131}, "&True colour only"},
                            {IDC_CMYK, DlgItemKind::CheckBox, {16, 132, 100, 142}, "&CMYK"},
                            {IDC_GREY, DlgItemKind::CheckBox, {16, 143, 100, 153}, "&Greyscale"},
                            {IDOK, DlgItemKind::DefPushButton, {7, 162, 57, 176}, "OK"},
                            {IDCANCEL, DlgItemKind::PushButton, {69, 162, 119, 176}, "Cancel"}}},
                          GetResourceModule());
}

void MediaFilterDlg::SetFilter(const MediaFilter* filter)
{
    if (!filter) return;
    // A single RGB bit is enough to tick the box. A filter with just some of the kinds below true
    // colour comes back from MakeFilter with all of kRGB.
    m_rgb = (filter->types & MediaFilter::kRGB) != 0;
    m_cmyk = (filter->types & MediaFilter::kCMYK) != 0;
    m_grey = (filter->types & MediaFilter::kGrey) != 0;
    // Bits 1 to 4: the RGB kinds below true colour.
    m_trueColour = m_rgb && (filter->types & 0x1E) == 0;
    // A pair with one side at -1 is treated as off: minWidth 100 with minHeight -1 leaves the box
    // unticked and the edits at their earlier text.
    m_min = filter->minWidth != -1 && filter->minHeight != -1;
    if (m_min) {
        m_minWidth = std::to_string(filter->minWidth);
        m_minHeight = std::to_string(filter->minHeight);
    }
    m_max = filter->maxWidth != -1 && filter->maxHeight != -1;
    if (m_max) {
        m_maxWidth = std::to_string(filter->maxWidth);
        m_maxHeight = std::to_string(filter->maxHeight);
    }
}

MediaFilter MediaFilterDlg::MakeFilter() const
{
    MediaFilter filter;
    filter.types = 0;
    // The true colour box can stay ticked while RGB is off; it is read only under m_rgb, so it
    // then adds nothing. With no kind ticked, types is 0.
    if (m_rgb) filter.types |= m_trueColour ? MediaFilter::kRGBTrueColour : MediaFilter::kRGB;
    if (m_cmyk) filter.types |= MediaFilter::kCMYK;
    if (m_grey) filter.types |= MediaFilter::kGrey;
    if (m_min) {
        // OnOK refuses unreadable text while the box is ticked, so the -1 is met only when
        // MakeFilter is called without a successful OK.
        filter.minWidth = ReadSize(m_minWidth).value_or(-1);
        filter.minHeight = ReadSize(m_minHeight).value_or(-1);
    }
    if (m_max) {
        filter.maxWidth = ReadSize(m_maxWidth).value_or(-1);
        filter.maxHeight = ReadSize(m_maxHeight).value_or(-1);
    }
    return filter;
}

BOOL MediaFilterDlg::OnInitDialog()
{
    CColourDialog::OnInitDialog();
    UpdateControls();
    return true;
}

void MediaFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_MIN_CHECK, m_min);
    DDX_Check(pDX, IDC_MAX_CHECK, m_max);
    DDX_Text(pDX, IDC_MIN_WIDTH, m_minWidth);
    DDX_Text(pDX, IDC_MIN_HEIGHT, m_minHeight);
    DDX_Text(pDX, IDC_MAX_WIDTH, m_maxWidth);
    DDX_Text(pDX, IDC_MAX_HEIGHT, m_maxHeight);
    DDX_Check(pDX, IDC_RGB, m_rgb);
    DDX_Check(pDX, IDC_TRUE_COLOUR, m_trueColour);
    DDX_Check(pDX, IDC_CMYK, m_cmyk);
    DDX_Check(pDX, IDC_GREY, m_grey);
}

// Works from the members, not the controls, which is why OnCheck first calls UpdateData(true) to
// bring in the new ticks.
void MediaFilterDlg::UpdateControls()
{
    const auto enable = [this](UINT id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->GetWidget()->setEnabled(on);
    };
    enable(IDC_MIN_WIDTH, m_min);
    enable(IDC_MIN_HEIGHT, m_min);
    enable(IDC_MAX_WIDTH, m_max);
    enable(IDC_MAX_HEIGHT, m_max);
    enable(IDC_TRUE_COLOUR, m_rgb);
}

void MediaFilterDlg::OnOK()
{
    if (!UpdateData(true)) return;
    // A size switched on must read as one.
    const bool readable = (!m_min || (ReadSize(m_minWidth) && ReadSize(m_minHeight))) && (!m_max || (ReadSize(m_maxWidth) && ReadSize(m_maxHeight)));
    // The message leaves the dialog open. Ticking Minimum Size and leaving the starting "0" ends
    // up here, since ReadSize refuses 0.
    if (!readable) {
        AfxMessageBox(LoadResourceString(IDS_MEDIA_BAD_SIZE), MB_OK | MB_ICONWARNING);
        return;
    }
    EndDialog(IDOK);
}

} // namespace OndixCorvane
