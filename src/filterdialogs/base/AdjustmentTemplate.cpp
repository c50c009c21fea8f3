/*
 * Builds the item lists of adjustment dialogs from fixed offsets in dialog units.
 * InstallPairsDialogTemplate appends the pair rows to the caller's items, uses the height they
 * reach to place the common button column, and installs the result under the template id.
 */
#include "src/filterdialogs/base/AdjustmentTemplate.h"

#include "src/filterdialogs/base/AdjustmentFilterDlg.h"

#include <algorithm>

void AppendAdjustmentCommonItems(std::vector<DlgItemTemplate>& items, int left, int bottom)
{
    using D = CAdjustmentFilterDlg;
    const int right = left + 50;
    items.push_back({IDOK, DlgItemKind::DefPushButton, {left, 7, right, 20}, "OK"});
    items.push_back({IDCANCEL, DlgItemKind::PushButton, {left, 24, right, 37}, "Cancel"});
    items.push_back({D::IDC_PREVIEW, DlgItemKind::CheckBox, {left, 44, right, 54}, "&Preview"});
    // The four small buttons hang from the bottom edge with gaps of 1. For left 180 they span 180
    // to 192, 193 to 205, 206 to 218 and 219 to 230, so the last is one unit narrower to end at
    // right.
    items.push_back({D::IDC_ZOOM, DlgItemKind::PushButton, {left, bottom - 13, left + 12, bottom}, "Z"});
    items.push_back({D::IDC_PAN, DlgItemKind::PushButton, {left + 13, bottom - 13, left + 25, bottom}, "P"});
    items.push_back({D::IDC_RESTORE, DlgItemKind::PushButton, {left + 26, bottom - 13, left + 38, bottom}, "R"});
    items.push_back({D::IDC_HELP, DlgItemKind::PushButton, {left + 39, bottom - 13, right, bottom}, "?"});
}

int AppendPairRows(std::vector<DlgItemTemplate>& items, const std::vector<PairRowTemplate>& rows, int top, int step)
{
    for (const PairRowTemplate& row : rows) {
        items.push_back({row.labelId, DlgItemKind::Static, {7, top + 2, 60, top + 10}, row.label, WS_VISIBLE});
        items.push_back({row.editId, DlgItemKind::Edit, {140, top, 170, top + 12}, ""});
        items.push_back({row.sliderId, DlgItemKind::Placeholder, {7, top + 13, 170, top + 27}, ""});
        top += step;
    }
    return top;
}

void InstallPairsDialogTemplate(UINT templateId, const char* caption, std::vector<DlgItemTemplate> items,
                                const std::vector<PairRowTemplate>& rows, int top, int step)
{
    // Two rows from top 7 with step 30 end at 67, so 95 applies; four rows end at 127 and set the
    // height themselves.
    const int bottom = std::max(AppendPairRows(items, rows, top, step), 95);
    AppendAdjustmentCommonItems(items, 180, bottom);
    // The column ends at 230, so a width of 237 leaves a margin of 7, the same as below bottom.
    InstallDialogTemplate(templateId, {caption, {237, bottom + 7}, std::move(items)});
}
