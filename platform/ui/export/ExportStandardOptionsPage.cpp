/*
 * Carries export settings to and from a page of controls, led by the capabilities that the filter
 * manager reports for the settings' format. SetOptions fills the controls, hides those the format
 * has no use for and keeps a copy in m_shown; GetOptions repeats the capability tests, so a
 * setting that does not apply is left as it was found. The chosen pixel format decides whether the
 * palette controls show, so OnPixelFormat updates them before it tells the host of the change.
 */
#include "platform/ui/export/ExportStandardOptionsPage.h"

#include "platform/gdi/filters/FilterManager.h"
#include "platform/gdi/filters/SupportedFormat.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SliderCtrl.h"

#include <algorithm>

namespace OndixUiGdi {

namespace {
// Without a filter manager this gives default capabilities, so the callers need no check of their
// own.
OndixIMG::ImportLib::ExportCaps CapsOf(const ExportOptionsSubDialog::Info& info)
{
    const OndixGDI::FilterManager* manager = OndixGDI::FilterManager::m_pInstance;
    return manager ? manager->GetExportCaps(info.filterGuid) : OndixIMG::ImportLib::ExportCaps{};
}

void ShowControl(const CDialog& page, UINT id, bool shown)
{
    // An id without a control is passed over, which lets this run on a page that is not built yet.
    if (CWnd* control = page.GetDlgItem(id)) control->GetWidget()->setVisible(shown);
}

// The pixel formats the list offers, in its order, with their names.
struct NamedFormat {
    // A flag that SetOptions tests against the format's mask and stores as the entry's item data.
    // The table's order therefore sets only the order of the list.
    DWORD format;
    const char* name;
};
constexpr NamedFormat kFormatNames[] = {
    {Kernel::SupportedFormat::Mono, "2 colours"},
    {Kernel::SupportedFormat::Palette4, "16 colours"},
    {Kernel::SupportedFormat::Palette8, "256 colours"},
    {Kernel::SupportedFormat::Grey8, "Greyscale"},
    {Kernel::SupportedFormat::Grey16, "Greyscale, 16 bits"},
    {Kernel::SupportedFormat::GreyAlpha16, "Greyscale with alpha"},
    {Kernel::SupportedFormat::RGB24, "True colour"},
    {Kernel::SupportedFormat::RGBA32, "True colour with alpha"},
    {Kernel::SupportedFormat::RGB48, "True colour, 16 bits"},
    {Kernel::SupportedFormat::RGBA64, "True colour with alpha, 16 bits"},
};

// The dithers and palette kinds the lists offer, in the order of their values.
constexpr const char* kDitherNames[] = {"None", "Error diffusion"};
// The position is what gets stored: choosing \"Web\" writes 1 into the settings. New names belong
// at the end, or stored values change meaning.
constexpr const char* kPaletteNames[] = {"Optimised", "Web", "Greyscale"};

bool IsPaletteFormat(DWORD format)
{
    using namespace Kernel::SupportedFormat;
    // True when any of the three flags is set; 0, meaning no choice, gives false, and so do the
    // greyscale formats.
    return (format & DWORD(Mono | Palette4 | Palette8)) != 0;
}

// Fills a list with names whose value is their place, the value chosen (none when outside).
template <std::size_t N>
void FillList(CComboBox& list, const char* const (&names)[N], int chosen)
{
    list.ResetContent();
    for (const char* name : names) list.AddString(name);
    // A value without a name selects nothing, and GetOptions skips a list with no selection. A
    // dither of 2, with two names listed, thus survives a round trip unchanged.
    list.SetCurSel(chosen >= 0 && chosen < int(N) ? chosen : -1);
}
} // namespace

BEGIN_MESSAGE_MAP(ExportStandardOptionsPage, CDialog)
    ON_MESSAGE(WM_HSCROLL, &ExportStandardOptionsPage::OnScroll)
    ON_CONTROL(BN_CLICKED, ExportStandardOptionsPage::IDC_TRANSPARENT, &ExportStandardOptionsPage::OnTransparent)
    ON_CONTROL(BN_CLICKED, ExportStandardOptionsPage::IDC_INTERLACED, &ExportStandardOptionsPage::OnInterlaced)
    ON_CONTROL(CBN_SELCHANGE, ExportStandardOptionsPage::IDC_DITHER, &ExportStandardOptionsPage::OnPaletteSetting)
    ON_CONTROL(CBN_SELCHANGE, ExportStandardOptionsPage::IDC_PALETTE, &ExportStandardOptionsPage::OnPaletteSetting)
    ON_CONTROL(CBN_SELCHANGE, ExportStandardOptionsPage::IDC_PIXEL_FORMAT, &ExportStandardOptionsPage::OnPixelFormat)
END_MESSAGE_MAP()

ExportStandardOptionsPage::ExportStandardOptionsPage() : ExportOptionsSubDialog(IDD) {}

void ExportStandardOptionsPage::InstallTemplate()
{
    InstallDialogTemplate(IDD, {"", {200, 104},
        {{IDC_PIXEL_FORMAT_LABEL, DlgItemKind::Static, {4, 56, 60, 64}, "Pixel format:", WS_VISIBLE},
         {IDC_PIXEL_FORMAT, DlgItemKind::DropDownList, {62, 54, 196, 66}, ""},
         {IDC_COMPRESSION_LABEL, DlgItemKind::Static, {4, 4, 60, 12}, "Compression:", WS_VISIBLE},
         {IDC_COMPRESSION, DlgItemKind::Slider, {62, 2, 196, 16}, ""},
         {IDC_COLOURS_LABEL, DlgItemKind::Static, {4, 22, 60, 30}, "Colours:", WS_VISIBLE},
         {IDC_COLOURS, DlgItemKind::Slider, {62, 20, 196, 34}, ""},
         {IDC_TRANSPARENT, DlgItemKind::CheckBox, {4, 38, 98, 50}, "Transparency"},
         {IDC_INTERLACED, DlgItemKind::CheckBox, {102, 38, 196, 50}, "Interlaced"},
         {IDC_DITHER_LABEL, DlgItemKind::Static, {4, 72, 60, 80}, "Dither:", WS_VISIBLE},
         {IDC_DITHER, DlgItemKind::DropDownList, {62, 70, 196, 82}, ""},
         {IDC_PALETTE_LABEL, DlgItemKind::Static, {4, 88, 60, 96}, "Palette:", WS_VISIBLE},
         {IDC_PALETTE, DlgItemKind::DropDownList, {62, 86, 196, 98}, ""}}});
}

bool ExportStandardOptionsPage::HasColourCount(const Info& info, DWORD pixelFormat)
{
    using namespace Kernel::SupportedFormat;
    // A format that offers palette formats alone has a colour count whatever pixelFormat says.
    // Otherwise pixelFormat must be a palette format on offer: with Palette8 and RGB24 offered,
    // Palette8 gives true and RGB24 false. No formats at all gives false.
    const DWORD formats = CapsOf(info).AllSupportedFormats;
    return formats != 0 && ((formats & ~DWORD(Mono | Palette4 | Palette8)) == 0 || IsPaletteFormat(pixelFormat & formats));
}

DWORD ExportStandardOptionsPage::ChosenPixelFormat() const
{
    const auto* list = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_PIXEL_FORMAT));
    // 0 stands for no list or no selection, and GetOptions then leaves the pixel format alone.
    return list && list->GetCurSel() >= 0 ? DWORD(list->GetItemData(list->GetCurSel())) : 0;
}

void ExportStandardOptionsPage::OnPixelFormat()
{
    const bool palette = IsPaletteFormat(ChosenPixelFormat());
    ShowControl(*this, IDC_COLOURS, palette);
    ShowControl(*this, IDC_COLOURS_LABEL, palette);
    // m_shown still holds the pixel format from the last SetOptions, so the new choice is passed
    // beside it; m_shown serves for the format's capabilities.
    ShowPaletteSettings(m_shown, ChosenPixelFormat());
    // Comes last, as the host may answer by reading this page and loading it again.
    OnSettingsChanged();
}

void ExportStandardOptionsPage::ShowPaletteSettings(const Info& info, DWORD pixelFormat)
{
    // Dither and palette kind each need two things: a pixel format with a colour count, and a
    // filter that supports the option.
    const bool palette = HasColourCount(info, pixelFormat);
    const bool dither = palette && HasOption(info, OndixIMG::ImportLib::kOptionDither);
    const bool kind = palette && HasOption(info, OndixIMG::ImportLib::kOptionPaletteKind);
    ShowControl(*this, IDC_DITHER, dither);
    ShowControl(*this, IDC_DITHER_LABEL, dither);
    ShowControl(*this, IDC_PALETTE, kind);
    ShowControl(*this, IDC_PALETTE_LABEL, kind);
}

bool ExportStandardOptionsPage::HasTransparency(const Info& info) { return CapsOf(info).TransparentFormats != 0; }

bool ExportStandardOptionsPage::HasOption(const Info& info, OndixIMG::ImportLib::ExportOption option)
{
    return CapsOf(info).SupportsOption(option);
}

void ExportStandardOptionsPage::SetOptions(const Info& info)
{
    auto* compression = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_COMPRESSION));
    auto* colours = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_COLOURS));
    auto* transparent = dynamic_cast<CButton*>(GetDlgItem(IDC_TRANSPARENT));
    auto* formats = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PIXEL_FORMAT));
    auto* interlaced = dynamic_cast<CButton*>(GetDlgItem(IDC_INTERLACED));
    auto* dithers = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DITHER));
    auto* palettes = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PALETTE));
    // All or nothing: before the page is created the controls do not exist, and then m_shown keeps
    // its earlier value too.
    if (!compression || !colours || !transparent || !formats || !interlaced || !dithers || !palettes) return;
    m_shown = info;
    const DWORD offered = CapsOf(info).AllSupportedFormats;
    formats->ResetContent();
    for (const NamedFormat& named : kFormatNames) {
        if ((offered & named.format) == 0) continue;
        const int at = formats->AddString(named.name);
        formats->SetItemData(at, named.format);
        if (DWORD(info.pixelFormat) == named.format) formats->SetCurSel(at);
    }
    // With one format or none on offer there is nothing to choose, so the list and its label are
    // hidden.
    ShowControl(*this, IDC_PIXEL_FORMAT, formats->GetCount() > 1);
    ShowControl(*this, IDC_PIXEL_FORMAT_LABEL, formats->GetCount() > 1);
    // The range is set before the position, so the position is placed in this format's range and
    // not in the one shown before.
    compression->SetRange(info.compressionLowest, info.compressionHighest);
    compression->SetPos(info.compression);
    colours->SetRange(kFewestColours, kMostColours);
    // A count outside the limits shows at the nearer end, and GetOptions will then write that end
    // back if the format has a colour count.
    colours->SetPos(std::clamp(info.numColours, kFewestColours, kMostColours));
    transparent->SetCheck(info.transparent ? BST_CHECKED : BST_UNCHECKED);
    interlaced->SetCheck(info.interlaced ? BST_CHECKED : BST_UNCHECKED);
    FillList(*dithers, kDitherNames, info.dither);
    FillList(*palettes, kPaletteNames, info.palette);
    ShowControl(*this, IDC_COMPRESSION, HasCompression(info));
    ShowControl(*this, IDC_COMPRESSION_LABEL, HasCompression(info));
    ShowControl(*this, IDC_COLOURS, HasColourCount(info, DWORD(info.pixelFormat)));
    ShowControl(*this, IDC_COLOURS_LABEL, HasColourCount(info, DWORD(info.pixelFormat)));
    ShowControl(*this, IDC_TRANSPARENT, HasTransparency(info));
    ShowControl(*this, IDC_INTERLACED, HasOption(info, OndixIMG::ImportLib::kOptionInterlaced));
    ShowPaletteSettings(info, DWORD(info.pixelFormat));
}

void ExportStandardOptionsPage::GetOptions(Info& info) const
{
    const auto* compression = dynamic_cast<const CSliderCtrl*>(GetDlgItem(IDC_COMPRESSION));
    const auto* colours = dynamic_cast<const CSliderCtrl*>(GetDlgItem(IDC_COLOURS));
    const auto* transparent = dynamic_cast<const CButton*>(GetDlgItem(IDC_TRANSPARENT));
    if (compression && HasCompression(info)) info.compression = compression->GetPos();
    // The pixel format is written before the colour count is considered, because HasColourCount
    // reads it from info. After a switch from RGB24 to Palette8, this same call then also takes
    // the colours, dither and palette.
    const DWORD chosen = ChosenPixelFormat();
    if (chosen != 0 && DWORD(info.pixelFormat) != chosen) {
        info.pixelFormat = int(chosen);
        // Changed together with the pixel format so that the two agree; when the choice is the
        // format already set, both are left alone.
        info.bitsPerPixel = Kernel::BitsPerPixel(chosen);
    }
    if (colours && HasColourCount(info, DWORD(info.pixelFormat))) info.numColours = colours->GetPos();
    if (transparent && HasTransparency(info)) info.transparent = transparent->GetCheck() == BST_CHECKED;
    const auto* interlaced = dynamic_cast<const CButton*>(GetDlgItem(IDC_INTERLACED));
    if (interlaced && HasOption(info, OndixIMG::ImportLib::kOptionInterlaced))
        info.interlaced = interlaced->GetCheck() == BST_CHECKED;
    // Worked out from the pixel format just written, not from the one the settings came in with.
    const bool palette = HasColourCount(info, DWORD(info.pixelFormat));
    const auto* dithers = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_DITHER));
    if (dithers && palette && HasOption(info, OndixIMG::ImportLib::kOptionDither) && dithers->GetCurSel() >= 0)
        info.dither = dithers->GetCurSel();
    const auto* palettes = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_PALETTE));
    if (palettes && palette && HasOption(info, OndixIMG::ImportLib::kOptionPaletteKind) && palettes->GetCurSel() >= 0)
        info.palette = palettes->GetCurSel();
}

LRESULT ExportStandardOptionsPage::OnScroll(WPARAM wParam, LPARAM)
{
    // Reports when a slider movement ends, not on each step of a drag; the host may encode the
    // picture again for every report.
    if (LOWORD(wParam) == SB_ENDSCROLL || LOWORD(wParam) == SB_THUMBPOSITION) OnSettingsChanged();
    return 0;
}

} // namespace OndixUiGdi
