#include "platform/ui/export/ExportStandardOptionsPage.h"

#include "platform/gdi/filters/FilterManager.h"
#include "platform/gdi/filters/SupportedFormat.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SliderCtrl.h"

#include <algorithm>

namespace OndixUiGdi {

namespace {
OndixIMG::ImportLib::ExportCaps CapsOf(const ExportOptionsSubDialog::Info& info)
{
    const OndixGDI::FilterManager* manager = OndixGDI::FilterManager::m_pInstance;
    return manager ? manager->GetExportCaps(info.filterGuid) : OndixIMG::ImportLib::ExportCaps{};
}

void ShowControl(const CDialog& page, UINT id, bool shown)
{
    if (CWnd* control = page.GetDlgItem(id)) control->GetWidget()->setVisible(shown);
}
} // namespace

BEGIN_MESSAGE_MAP(ExportStandardOptionsPage, CDialog)
    ON_MESSAGE(WM_HSCROLL, &ExportStandardOptionsPage::OnScroll)
    ON_CONTROL(BN_CLICKED, ExportStandardOptionsPage::IDC_TRANSPARENT, &ExportStandardOptionsPage::OnTransparent)
END_MESSAGE_MAP()

ExportStandardOptionsPage::ExportStandardOptionsPage() : ExportOptionsSubDialog(IDD) {}

void ExportStandardOptionsPage::InstallTemplate()
{
    InstallDialogTemplate(IDD, {"", {200, 54},
        {{IDC_COMPRESSION_LABEL, DlgItemKind::Static, {4, 4, 60, 12}, "Compression:", WS_VISIBLE},
         {IDC_COMPRESSION, DlgItemKind::Slider, {62, 2, 196, 16}, ""},
         {IDC_COLOURS_LABEL, DlgItemKind::Static, {4, 22, 60, 30}, "Colours:", WS_VISIBLE},
         {IDC_COLOURS, DlgItemKind::Slider, {62, 20, 196, 34}, ""},
         {IDC_TRANSPARENT, DlgItemKind::CheckBox, {4, 38, 150, 50}, "Transparency"}}});
}

bool ExportStandardOptionsPage::HasColourCount(const Info& info)
{
    using namespace Kernel::SupportedFormat;
    const DWORD formats = CapsOf(info).AllSupportedFormats;
    return formats != 0 && (formats & ~DWORD(Mono | Palette4 | Palette8)) == 0;
}

bool ExportStandardOptionsPage::HasTransparency(const Info& info) { return CapsOf(info).TransparentFormats != 0; }

void ExportStandardOptionsPage::SetOptions(const Info& info)
{
    auto* compression = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_COMPRESSION));
    auto* colours = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_COLOURS));
    auto* transparent = dynamic_cast<CButton*>(GetDlgItem(IDC_TRANSPARENT));
    if (!compression || !colours || !transparent) return;
    compression->SetRange(info.compressionLowest, info.compressionHighest);
    compression->SetPos(info.compression);
    colours->SetRange(kFewestColours, kMostColours);
    colours->SetPos(std::clamp(info.numColours, kFewestColours, kMostColours));
    transparent->SetCheck(info.transparent ? BST_CHECKED : BST_UNCHECKED);
    ShowControl(*this, IDC_COMPRESSION, HasCompression(info));
    ShowControl(*this, IDC_COMPRESSION_LABEL, HasCompression(info));
    ShowControl(*this, IDC_COLOURS, HasColourCount(info));
    ShowControl(*this, IDC_COLOURS_LABEL, HasColourCount(info));
    ShowControl(*this, IDC_TRANSPARENT, HasTransparency(info));
}

void ExportStandardOptionsPage::GetOptions(Info& info) const
{
    const auto* compression = dynamic_cast<const CSliderCtrl*>(GetDlgItem(IDC_COMPRESSION));
    const auto* colours = dynamic_cast<const CSliderCtrl*>(GetDlgItem(IDC_COLOURS));
    const auto* transparent = dynamic_cast<const CButton*>(GetDlgItem(IDC_TRANSPARENT));
    if (compression && HasCompression(info)) info.compression = compression->GetPos();
    if (colours && HasColourCount(info)) info.numColours = colours->GetPos();
    if (transparent && HasTransparency(info)) info.transparent = transparent->GetCheck() == BST_CHECKED;
}

LRESULT ExportStandardOptionsPage::OnScroll(WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) == SB_ENDSCROLL || LOWORD(wParam) == SB_THUMBPOSITION) OnSettingsChanged();
    return 0;
}

} // namespace OndixUiGdi
