/*
 * Collects the pictures for an HDR merge, checks them and aligns them into an HdrMergeInput. The
 * sources live in three places: m_model has paths and exposures, m_records the bitmaps and
 * previews, and the tree widget the visible rows. The id from m_model.AddSource joins them, so
 * adding or removing a source must touch all three. OnOK checks the model, then AlignSources runs
 * the aligner and stores m_result. An HDR file accepted in OnAdd closes the dialog early, with
 * m_hdrFilePath set instead.
 */
#include "src/dialogs/hdr/HdrSourcesDlg.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/ui/BitmapImage.h"
#include "src/dialogs/hdr/ExposureTimeDlg.h"
#include "src/dialogs/hdr/HdrDialogStrings.h"
#include "src/dialogs/hdr/HdrProgressDlg.h"
#include "src/dialogs/hdr/HdrPrompts.h"
#include "src/dialogs/hdr/HdrSourceImage.h"
#include "src/dialogs/hdr/RawImportProgressDlg.h"
#include "src/importexport/raw/CameraRawFile.h"
#include "src/hdr/ImageAligner.h"
#include "src/settings/PreferenceSettings.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int kImageColumnWidth = 150;
constexpr int kExposureColumnWidth = 100;

void InstallSourcesTemplate()
{
    if (FindDialogTemplate(CHdrSourcesDlg::IDD)) return;
    InstallDialogTemplate(
        CHdrSourcesDlg::IDD,
        {HdrDialogStrings::Text(HdrDialogStrings::SourcesCaption),
         {330, 190},
         {{CHdrSourcesDlg::IDC_LIST, DlgItemKind::Placeholder, {7, 7, 190, 150}, ""},
          {CHdrSourcesDlg::IDC_PREVIEW, DlgItemKind::Placeholder, {197, 7, 323, 110}, ""},
          {CHdrSourcesDlg::IDC_ALIGN, DlgItemKind::CheckBox, {197, 118, 323, 128}, "Align images"},
          {CHdrSourcesDlg::IDC_INFER, DlgItemKind::CheckBox, {197, 131, 323, 141}, "Infer film response curve"},
          {CHdrSourcesDlg::IDC_ADD, DlgItemKind::PushButton, {7, 155, 57, 169}, "Add"},
          {CHdrSourcesDlg::IDC_REMOVE, DlgItemKind::PushButton, {61, 155, 111, 169}, "Remove"},
          {CHdrSourcesDlg::IDC_EDIT_EXPOSURE, DlgItemKind::PushButton, {115, 155, 190, 169}, "Edit Exposure"},
          {IDOK, DlgItemKind::DefPushButton, {219, 169, 269, 183}, "OK"},
          {IDCANCEL, DlgItemKind::PushButton, {273, 169, 323, 183}, "Cancel"}}});
}

std::string Title(const std::filesystem::path& path)
{
    return path.filename().string();
}

// A camera RAW file developed in its progress window; none when cancelled or it gave none.
Kernel::CPtr<LockedBitmap> DevelopRawSource(const std::filesystem::path& path, QWidget* parent)
{
    CRawImportProgressDlg progress(path, parent);
    if (progress.DoModal() != IDOK || !progress.GetBitmap()) return {};
    // Gives the developed picture the layout that LoadHdrSourceImage gives other files, so later
    // steps need not tell them apart.
    return HdrSources::AsSourceImage(*progress.GetBitmap());
}

} // namespace

BEGIN_MESSAGE_MAP(CHdrSourcesDlg, CLXBaseDialog)
    ON_CONTROL(BN_CLICKED, CHdrSourcesDlg::IDC_ADD, &CHdrSourcesDlg::OnAdd)
    ON_CONTROL(BN_CLICKED, CHdrSourcesDlg::IDC_REMOVE, &CHdrSourcesDlg::OnRemove)
    ON_CONTROL(BN_CLICKED, CHdrSourcesDlg::IDC_EDIT_EXPOSURE, &CHdrSourcesDlg::OnEditExposure)
END_MESSAGE_MAP()

CHdrSourcesDlg::CHdrSourcesDlg(QWidget* parent) : CLXBaseDialog(IDD, parent)
{
    InstallSourcesTemplate();
}

CHdrSourcesDlg::~CHdrSourcesDlg() = default;

BOOL CHdrSourcesDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    using namespace HdrDialogStrings;
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QString::number(IDC_LIST));
    m_list->setRootIsDecorated(false);
    // Several rows can be selected for Remove; the preview and Edit Exposure take the uppermost of
    // them.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({QString::fromStdString(Text(ImageColumn)), QString::fromStdString(Text(ExposureColumn))});
    m_list->setColumnWidth(0, kImageColumnWidth);
    m_list->setColumnWidth(1, kExposureColumnWidth);
    m_list->setGeometry(GetDlgItem(IDC_LIST)->GetWidget()->geometry());
    m_list->show();
    // m_preview is still null here. The list is empty, so no selection change can call ShowPreview
    // before the label is created below.
    QObject::connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        ShowPreview();
        UpdateButtons();
    });
    QObject::connect(m_list, &QTreeWidget::itemActivated, this, [this] { OnEditExposure(); });
    m_preview = new QLabel(this);
    m_preview->setObjectName(QString::number(IDC_PREVIEW));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setGeometry(GetDlgItem(IDC_PREVIEW)->GetWidget()->geometry());
    m_preview->show();
    // With an empty list this disables Remove, Edit Exposure and OK from the start.
    UpdateButtons();
    return true;
}

void CHdrSourcesDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_ALIGN, m_align);
    DDX_Check(pDX, IDC_INFER, m_infer);
}

void CHdrSourcesDlg::OnAdd()
{
    HdrPrompts& prompts = GetHdrPrompts();
    const std::vector<std::filesystem::path> chosen = prompts.askSourceFiles ? prompts.askSourceFiles(this) : std::vector<std::filesystem::path>{};
    if (chosen.empty()) return;
    // The chosen files are sorted out before anything is added, so accepting an HDR file leaves
    // the model and the list as they were; files gathered before it are dropped.
    std::vector<std::pair<std::filesystem::path, double>> batch;
    for (const std::filesystem::path& path : chosen) {
        if (HdrSources::IsHdrSourceFile(path)) {
            if (prompts.askYesNo(this, HdrDialogStrings::Format(HdrDialogStrings::AlreadyHdr, Title(path)))) {
                m_hdrFilePath = path;
                EndDialog(IDOK);
                return;
            }
            // Answering No skips this file only; the rest of the choice is still added.
            continue;
        }
        batch.emplace_back(path, HdrExposure::ExposureValueFromExif(path));
    }
    std::vector<double> values;
    for (const auto& entry : batch) values.push_back(entry.second);
    // The model gets the whole batch's values before the first AddSource, including those of files
    // that then fail to load.
    m_model.StartBatch(values);
    for (const auto& [path, value] : batch) AddSource(path, value);
    if (!batch.empty())
        WriteSetting(OCAppRegistry::UserRegistry(), kHdrSourcesDir, batch.back().first.parent_path().string());
    ShowPreview();
    UpdateButtons();
}

void CHdrSourcesDlg::AddSource(const std::filesystem::path& path, double value)
{
    Kernel::CPtr<LockedBitmap> image = IsCameraRawFile(path) ? DevelopRawSource(path, this) : HdrSources::LoadHdrSourceImage(path);
    // A file that no reader takes, or whose development was cancelled, gets no row; the rest of
    // the batch goes on.
    if (!image) return;
    const int id = m_model.AddSource(path.string(), Title(path), value, image->GetBitsPerChannel());
    const QRect area = GetDlgItem(IDC_PREVIEW)->GetWidget()->geometry();
    // Stored before the row is selected below, because selecting it calls ShowPreview, which looks
    // the preview up here.
    m_records[id] = {image, HdrSources::SourcePreview(image, CSize(area.width(), area.height()))};
    // ShownValue takes a position, not an id; the source just added is taken to be the model's
    // last.
    auto* item = new QTreeWidgetItem({QString::fromStdString(Title(path)),
                                      QString::fromStdString(m_model.ShownValue(int(m_model.GetSources().size()) - 1))});
    item->setData(0, Qt::UserRole, id);
    m_list->addTopLevelItem(item);
    item->setSelected(true);
}

// Ids come in row order from the top, not in the order of clicking, so front() is the uppermost
// selected row.
std::vector<int> CHdrSourcesDlg::SelectedIds() const
{
    std::vector<int> ids;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected()) ids.push_back(m_list->topLevelItem(i)->data(0, Qt::UserRole).toInt());
    return ids;
}

// Uses a model index as a row number, so rows and sources must stay in the same order.
void CHdrSourcesDlg::SelectOnly(int index)
{
    m_list->clearSelection();
    if (QTreeWidgetItem* item = m_list->topLevelItem(index)) item->setSelected(true);
}

void CHdrSourcesDlg::OnRemove()
{
    // Taken before any row goes, since SelectedIds reads the rows themselves.
    const std::vector<int> ids = SelectedIds();
    // Goes from the bottom up, so that taking a row out does not shift those still to be visited.
    for (int i = m_list->topLevelItemCount() - 1; i >= 0; --i)
        if (m_list->topLevelItem(i)->isSelected()) delete m_list->takeTopLevelItem(i);
    m_model.Remove(ids);
    // Records go after their rows: a selection change during the removal calls ShowPreview, which
    // may still look up a selected row's record.
    for (int id : ids) m_records.erase(id);
    ShowPreview();
    UpdateButtons();
}

void CHdrSourcesDlg::OnEditExposure()
{
    const std::vector<int> ids = SelectedIds();
    if (ids.empty()) return;
    // Ends up non-null, because the id searched for was just read from one of these rows.
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < m_list->topLevelItemCount() && !item; ++i)
        if (m_list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == ids.front()) item = m_list->topLevelItem(i);
    CExposureTimeDlg entry(item->text(1).toStdString(), item->text(0).toStdString(), this);
    if (entry.DoModal() != IDOK) return;
    m_model.SetExposure(ids.front(), entry.GetValue());
    const auto& sources = m_model.GetSources();
    // The row shows the model's wording of the new value, not the typed text; the loop turns the
    // id into the position ShownValue wants.
    for (size_t i = 0; i < sources.size(); ++i)
        if (sources[i].id == ids.front()) item->setText(1, QString::fromStdString(m_model.ShownValue(int(i))));
}

void CHdrSourcesDlg::ShowPreview()
{
    const std::vector<int> ids = SelectedIds();
    m_shownPreview = ids.empty() ? Kernel::CPtr<Kernel::CBaseBitmap>() : m_records[ids.front()].preview;
    if (!m_shownPreview) {
        m_preview->clear();
        return;
    }
    m_preview->setPixmap(QPixmap::fromImage(BitmapToImage(*m_shownPreview))
                             .scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CHdrSourcesDlg::UpdateButtons()
{
    const bool selected = !SelectedIds().empty();
    GetDlgItem(IDC_REMOVE)->GetWidget()->setEnabled(selected);
    GetDlgItem(IDC_EDIT_EXPOSURE)->GetWidget()->setEnabled(selected);
    // OK depends on there being rows, selected or not.
    GetDlgItem(IDOK)->GetWidget()->setEnabled(m_list->topLevelItemCount() > 0);
}

void CHdrSourcesDlg::OnOK()
{
    // Brings the check boxes into m_align and m_infer, which AlignSources reads.
    if (!UpdateData(true)) return;
    HdrPrompts& prompts = GetHdrPrompts();
    const CHdrSourcesModel::CheckResult check = m_model.CheckForMerge();
    switch (check.check) {
    // No message is needed, as UpdateButtons keeps OK disabled while the list is empty.
    case CHdrSourcesModel::Check::Empty: return;
    case CHdrSourcesModel::Check::UnknownExposure:
        prompts.warn(this, HdrDialogStrings::Text(HdrDialogStrings::NeedExposure));
        SelectOnly(check.index);
        return;
    case CHdrSourcesModel::Check::OtherPixelFormat:
        prompts.warn(this, HdrDialogStrings::Format(HdrDialogStrings::OtherPixelFormat,
                                                    m_model.GetSources()[size_t(check.index)].title));
        SelectOnly(check.index);
        return;
    case CHdrSourcesModel::Check::Ready: break;
    }
    // The dialog stays open, sources intact, when the alignment is cancelled or fails, or when the
    // user declines to go on without the excluded pictures.
    if (AlignSources()) CLXBaseDialog::OnOK();
}

bool CHdrSourcesDlg::AlignSources()
{
    // Filled locally and moved into m_result at the very end, so an attempt broken off leaves
    // m_result unchanged.
    HdrMergeInput result;
    CImageAligner::BitmapList images;
    std::vector<std::string> paths;
    // Paths, images and previews are gathered in model order, so one index means the same source
    // in each; the matching below relies on it.
    for (const CHdrSourcesModel::Source& source : m_model.GetSources()) {
        paths.push_back(source.path);
        images.emplace_back(m_records[source.id].image.get());
        result.previews.push_back(m_records[source.id].preview);
    }
    result.fileNames = paths;
    result.exposureFactors = m_model.ExposureFactors();
    result.infer = m_infer != 0;
    // The aligner runs even with the check box off; AlignsWith passes the choice on to it.
    CImageAligner aligner(images, m_model.AlignsWith(m_align != 0));
    if (CHdrProgressDlg(aligner, this).DoModal() != IDOK) return false;
    std::vector<std::string> excluded;
    aligner.GetResults(result.fileNames, result.exposureFactors, result.aligned, result.masks, result.referenceIndex,
                       result.validRegion, excluded);
    // The previews follow the kept names.
    HdrMergeInput::BitmapList keptPreviews;
    // Each match is crossed off, so a file listed twice but excluded once loses one preview: with
    // paths A, A, B and A excluded, the first A's preview goes and those of the second A and B
    // stay.
    std::vector<std::string> dropped = excluded;
    for (size_t i = 0; i < paths.size(); ++i) {
        const auto at = std::find(dropped.begin(), dropped.end(), paths[i]);
        if (at != dropped.end())
            dropped.erase(at);
        else
            keptPreviews.push_back(result.previews[i]);
    }
    result.previews = std::move(keptPreviews);
    if (!excluded.empty()) {
        std::string text = HdrDialogStrings::Text(HdrDialogStrings::NotAligned);
        for (const std::string& name : excluded) text += Title(name) + "\n";
        // No returns to the source list, where the pictures can be changed and OK pressed again.
        if (!GetHdrPrompts().askYesNo(this, text)) return false;
    }
    m_result = std::move(result);
    return true;
}
