#include "src/filterdialogs/base/AdjustmentTemplate.h"

#include "src/filterdialogs/base/AdjustmentFilterDlg.h"

void AppendAdjustmentCommonItems(std::vector<DlgItemTemplate>& items, int left, int bottom)
{
    using D = CAdjustmentFilterDlg;
    const int right = left + 50;
    items.push_back({IDOK, DlgItemKind::DefPushButton, {left, 7, right, 20}, "OK"});
    items.push_back({IDCANCEL, DlgItemKind::PushButton, {left, 24, right, 37}, "Cancel"});
    items.push_back({D::IDC_PREVIEW, DlgItemKind::CheckBox, {left, 44, right, 54}, "&Preview"});
    items.push_back({D::IDC_ZOOM, DlgItemKind::PushButton, {left, bottom - 13, left + 12, bottom}, "Z"});
    items.push_back({D::IDC_PAN, DlgItemKind::PushButton, {left + 13, bottom - 13, left + 25, bottom}, "P"});
    items.push_back({D::IDC_RESTORE, DlgItemKind::PushButton, {left + 26, bottom - 13, left + 38, bottom}, "R"});
    items.push_back({D::IDC_HELP, DlgItemKind::PushButton, {left + 39, bottom - 13, right, bottom}, "?"});
}
