/*
 * Edits one 7 by 7 kernel, m_working, which the grid, the two number fields and the kernel list
 * all feed. A change in a control arrives in OnCommand, its handler updates m_working, and
 * TakeWorkingKernel copies that into m_params, which GetParams hands to the host. SelectKernel
 * runs the other way, from a kernel to the controls, with m_filling set so that the notifications
 * it causes are not taken for typing.
 */
#include "src/filterdialogs/custom/CustomDialog.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/raster/filters/SpatialParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/storedselection/StoredSelectionDlg.h"
#include "src/filterdialogs/custom/UserKernels.h"
#include "src/filterdialogs/panels/PanelFields.h"

#include <QPainter>

IMPLEMENT_DYNCREATE(CCustomDialog, CFilterDialog)

namespace {

constexpr int kCdCellWidth = 36, kCdCellHeight = 18; // pixels
constexpr intptr_t kCdCustomItem = -1;

// The Add (a plus) and Delete (a cross) pictures, one 16 by 16 cell each.
QImage CdButtonImage(bool plus)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the lines are drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(plus ? QColor(0, 128, 0) : QColor(192, 0, 0), 2));
    if (plus) {
        painter.drawLine(8, 3, 8, 13);
        painter.drawLine(3, 8, 13, 8);
    } else {
        painter.drawLine(4, 4, 12, 12);
        painter.drawLine(12, 4, 4, 12);
    }
    return image;
}

} // namespace

CCustomDialog::CCustomDialog() : CFilterDialog(IDD), m_working(UserKernels::Grid())
{
    // Without a user registry the list starts empty, and the destructor likewise writes nothing.
    if (const OCRegistry* registry = OCAppRegistry::UserRegistry()) m_userKernels = UserKernels::Load(*registry);
}

CCustomDialog::~CCustomDialog()
{
    if (OCRegistry* registry = OCAppRegistry::UserRegistry()) UserKernels::Save(*registry, m_userKernels);
}

void CCustomDialog::InstallTemplate()
{
    std::vector<DlgItemTemplate> items = {
        {IDC_GRID, DlgItemKind::Placeholder, {2, 2, 204, 92}, ""},
        {0xFFFF, DlgItemKind::Static, {2, 98, 40, 106}, "&Divisor:", WS_VISIBLE},
        {IDC_DIVISOR, DlgItemKind::Edit, {42, 96, 80, 108}, ""},
        {0xFFFF, DlgItemKind::Static, {100, 98, 130, 106}, "&Bias:", WS_VISIBLE},
        {IDC_BIAS, DlgItemKind::Edit, {132, 96, 170, 108}, ""},
        {IDC_KERNELS, DlgItemKind::DropDownList, {2, 116, 160, 128}, ""},
        {IDC_ADD, DlgItemKind::Static, {166, 115, 180, 129}, ""},
        {IDC_DELETE, DlgItemKind::Static, {184, 115, 198, 129}, ""},
    };
    InstallDialogTemplate(IDD, {"", {206, 136}, std::move(items)});
}

void CCustomDialog::SetParams(const CFilterParams& params)
{
    const auto* custom = dynamic_cast<const CCustomParams*>(&params);
    // The cast alone would let a class derived from CCustomParams through; the typeid test admits
    // the exact type only. Other parameters leave m_params as it was, null at first, which is why
    // TakeWorkingKernel tests it.
    if (!custom || typeid(params) != typeid(CCustomParams)) return;
    m_params.reset(static_cast<CCustomParams*>(custom->Clone().release()));
    // The controls are not refilled here: OnInitDialog shows m_working through SelectKernel.
    m_working = UserKernels::Grid(&m_params->m_kernel);
}

CFilterParams* CCustomDialog::GetParams() const { return m_params.get(); }

BOOL CCustomDialog::OnInitDialog()
{
    CFilterDialog::OnInitDialog();
    SubclassDlgItem(IDC_ADD, m_add);
    SubclassDlgItem(IDC_DELETE, m_delete);
    m_add.SetImages(CdButtonImage(true), 16);
    m_add.setToolTip("Add");
    m_delete.SetImages(CdButtonImage(false), 16);
    m_delete.setToolTip("Delete");
    QRect grid;
    if (CWnd* frame = GetDlgItem(IDC_GRID)) grid = frame->GetWidget()->geometry();
    // Cells are made row by row, so m_cells runs in the order of the weights: row 3, column 3 is
    // cell 3 * 7 + 3 = 24, the centre. SelectKernel and OnCellChanged pair the two by index.
    for (int row = 0; row < UserKernels::kSize; ++row)
        for (int column = 0; column < UserKernels::kSize; ++column) {
            auto* cell = new CEdit(this);
            cell->SetDlgCtrlID(IDC_CELL);
            cell->setAlignment(Qt::AlignCenter);
            cell->setGeometry(grid.left() + column * (grid.width() / UserKernels::kSize),
                              grid.top() + row * (grid.height() / UserKernels::kSize), kCdCellWidth, kCdCellHeight);
            cell->show();
            m_cells.push_back(cell);
        }
    FillKernelList();
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_KERNELS))) list->SetCurSel(0);
    // Item 0 carries -1, so this shows m_working as it stands and puts its 7 by 7 form into
    // m_params.
    SelectKernel(SelectedData());
    return true;
}

void CCustomDialog::DoDataExchange(CDataExchange* pDX)
{
    CFilterDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DIVISOR, m_divisorText);
    DDX_Text(pDX, IDC_BIAS, m_biasText);
}

intptr_t CCustomDialog::SelectedData() const
{
    const auto* list = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_KERNELS));
    // -2 is neither the "Custom" item nor an index, so SelectKernel ignores it.
    if (!list || list->GetCurSel() < 0) return -2;
    return intptr_t(list->GetItemData(list->GetCurSel()));
}

void CCustomDialog::FillKernelList()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_KERNELS));
    if (!list) return;
    list->ResetContent();
    list->AddString("Custom");
    list->SetItemData(0, uintptr_t(kCdCustomItem));
    // The item data is the index in m_userKernels. An erase shifts the later indexes, so the list
    // has to be rebuilt after it.
    for (size_t i = 0; i < m_userKernels.size(); ++i) {
        const int item = list->AddString(m_userKernels[i].name);
        list->SetItemData(item, uintptr_t(i));
    }
}

void CCustomDialog::TakeWorkingKernel()
{
    if (m_params) m_params->m_kernel = m_working;
}

void CCustomDialog::SelectKernel(intptr_t index)
{
    if (index != kCdCustomItem && (index < 0 || size_t(index) >= m_userKernels.size())) return;
    if (index != kCdCustomItem) m_working = m_userKernels[size_t(index)];
    TakeWorkingKernel();
    m_divisorText = std::to_string(m_working.divisor);
    m_biasText = std::to_string(m_working.offset);
    // Setting a text sends EN_CHANGE. Unguarded, the first cell set would make OnCellChanged read
    // all the cells back into m_working while the later ones still held their old numbers.
    m_filling = true;
    UpdateData(false);
    for (size_t i = 0; i < m_cells.size(); ++i) m_cells[i]->SetWindowText(std::to_string(m_working.weights[i]));
    m_filling = false;
    m_delete.setEnabled(index != kCdCustomItem);
    RequestPreview();
}

bool CCustomDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (code == EN_CHANGE && m_filling) return true;
    if (code == EN_CHANGE && id == IDC_CELL) OnCellChanged();
    else if (code == EN_CHANGE && id == IDC_DIVISOR) OnDivisorChanged();
    else if (code == EN_CHANGE && id == IDC_BIAS) OnBiasChanged();
    else if (code == CBN_SELCHANGE && id == IDC_KERNELS) SelectKernel(SelectedData());
    else if (code == BN_CLICKED && id == IDC_ADD) OnAdd();
    else if (code == BN_CLICKED && id == IDC_DELETE) OnDelete();
    else return CFilterDialog::OnCommand(wParam, lParam);
    return true;
}

void CCustomDialog::OnCellChanged()
{
    if (m_cells.size() != m_working.weights.size()) return;
    bool changed = false;
    // The cells share one id, so the notification does not tell which of them changed and all are
    // read again.
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const int weight = PanelLeadingInt(m_cells[i]->GetWindowText());
        changed = changed || weight != m_working.weights[i];
        m_working.weights[i] = weight;
    }
    if (!changed) return;
    // The grid no longer matches the chosen kernel, so the list goes back to "Custom". The kept
    // kernel is untouched, as m_working is a copy of it.
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_KERNELS))) list->SetCurSel(0);
    TakeWorkingKernel();
    StartPreviewTimer();
}

void CCustomDialog::OnDivisorChanged()
{
    UpdateData(true);
    // An emptied field is left alone so that a new number can be typed; the last divisor stays in
    // force meanwhile.
    if (m_divisorText.empty()) return;
    const int divisor = std::max(1, PanelLeadingInt(m_divisorText));
    // The field shows the number in use: "0" gives max(1, 0) = 1 and is replaced by "1". m_filling
    // keeps this write from running the handler again.
    m_divisorText = std::to_string(divisor);
    m_filling = true;
    UpdateData(false);
    m_filling = false;
    if (divisor == m_working.divisor) return;
    m_working.divisor = divisor;
    TakeWorkingKernel();
    StartPreviewTimer();
}

void CCustomDialog::OnBiasChanged()
{
    UpdateData(true);
    if (m_biasText.empty()) return;
    // The text is not written back here, so a lone "-" can stand while a negative bias is being
    // typed.
    const int bias = PanelLeadingInt(m_biasText);
    if (bias == m_working.offset) return;
    m_working.offset = bias;
    TakeWorkingKernel();
    StartPreviewTimer();
}

void CCustomDialog::OnAdd()
{
    CNameDlg name;
    name.m_name = UserKernels::UniqueName(m_userKernels);
    if (name.DoModal() != IDOK) return;
    CSpatialFilterKernel kept = m_working;
    kept.name = name.m_name;
    m_userKernels.push_back(std::move(kept));
    FillKernelList();
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_KERNELS));
    // FillKernelList adds the kernels in vector order, so the new one is the last item.
    if (list) list->SetCurSel(list->GetCount() - 1);
    SelectKernel(SelectedData());
}

void CCustomDialog::OnDelete()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_KERNELS));
    if (!list || list->GetCurSel() < 0) return;
    const int position = list->GetCurSel();
    const intptr_t index = SelectedData();
    if (index >= 0 && size_t(index) < m_userKernels.size()) m_userKernels.erase(m_userKernels.begin() + index);
    FillKernelList();
    // The selection stays at its position, or moves up when the last item went. With "Custom" and
    // two kernels, deleting at position 2 leaves two items and selects min(2, 1) = 1. Deleting the
    // only kernel selects "Custom", which keeps its weights on screen.
    list->SetCurSel(std::min(position, list->GetCount() - 1));
    if (list->GetCurSel() < 0) m_delete.setEnabled(false);
    SelectKernel(SelectedData());
}
