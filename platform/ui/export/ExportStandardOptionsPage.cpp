#include "platform/ui/export/ExportStandardOptionsPage.h"

#include "platform/ui/dialog/SliderCtrl.h"

namespace OndixUiGdi {

BEGIN_MESSAGE_MAP(ExportStandardOptionsPage, CDialog)
    ON_MESSAGE(WM_HSCROLL, &ExportStandardOptionsPage::OnScroll)
END_MESSAGE_MAP()

ExportStandardOptionsPage::ExportStandardOptionsPage() : ExportOptionsSubDialog(IDD) {}

void ExportStandardOptionsPage::InstallTemplate()
{
    InstallDialogTemplate(IDD, {"", {200, 30},
        {{IDC_COMPRESSION_LABEL, DlgItemKind::Static, {4, 4, 60, 12}, "Compression:", WS_VISIBLE},
         {IDC_COMPRESSION, DlgItemKind::Slider, {62, 2, 196, 16}, ""}}});
}

void ExportStandardOptionsPage::SetOptions(const Info& info)
{
    auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_COMPRESSION));
    if (!slider) return;
    const bool ranged = info.compressionHighest > info.compressionLowest;
    slider->SetRange(info.compressionLowest, info.compressionHighest);
    slider->SetPos(info.compression);
    slider->setVisible(ranged);
    GetDlgItem(IDC_COMPRESSION_LABEL)->GetWidget()->setVisible(ranged);
}

void ExportStandardOptionsPage::GetOptions(Info& info) const
{
    const auto* slider = dynamic_cast<const CSliderCtrl*>(GetDlgItem(IDC_COMPRESSION));
    if (slider && info.compressionHighest > info.compressionLowest) info.compression = slider->GetPos();
}

LRESULT ExportStandardOptionsPage::OnScroll(WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) == SB_ENDSCROLL || LOWORD(wParam) == SB_THUMBPOSITION) OnSettingsChanged();
    return 0;
}

} // namespace OndixUiGdi
