/*
 * Builds Qt's own file dialog from a file-open request, adds a preview column to the right of its
 * grid, and refreshes that column when the highlighted file or the check box changes. Both signals
 * end in UpdatePreview, which asks the model about the path kept in m_current and copies the
 * answer into the picture and the three labels.
 */
#include "src/dialogs/fileopen/FilePreviewDialog.h"

#include "platform/common/ResString.h"
#include "platform/ui/FileListPreviewControl.h"
#include "src/settings/RegistryKeys.h"
#include "src/settings/SettingsStrings.h"
#include "src/view/childframe/DocumentDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

CFilePreviewDialog::CFilePreviewDialog(QWidget* parent, const FileOpenRequest& request)
    : QFileDialog(parent), m_model(request)
{
    // Needed for the pane: the grid looked up through layout() below exists only when Qt draws the
    // dialog with its own widgets.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    const QStringList filters = QString::fromStdString(QtFileFilter(m_model.GetFilter())).split(";;");
    setNameFilters(filters);
    // The model's index counts from 1, so index 2 selects filters[1]; 0 or an index past the list
    // leaves Qt's own choice.
    if (m_model.GetFilterIndex() >= 1 && m_model.GetFilterIndex() <= filters.size())
        selectNameFilter(filters[m_model.GetFilterIndex() - 1]);
    if (const std::string folder = m_model.GetInitialFolder(); !folder.empty())
        setDirectory(QString::fromStdString(folder));

    auto* pane = new QWidget(this);
    auto* column = new QVBoxLayout(pane);
    m_picture = new QLabel(pane);
    m_picture->setFixedSize(CFileOpenModel::kPreviewSide, CFileOpenModel::kPreviewSide);
    m_picture->setAlignment(Qt::AlignCenter);
    column->addWidget(m_picture);
    m_previewBox = new QCheckBox(QString::fromStdString(OCResString(KeyText::kShowPreview, SettingsStrings::Module()).str()), pane);
    m_previewBox->setChecked(m_model.IsPreviewEnabled());
    column->addWidget(m_previewBox);
    for (QLabel*& label : m_labels) {
        label = new QLabel(pane);
        column->addWidget(label);
    }
    column->addStretch();
    // columnCount() is the first free column, and the span of rowCount() rows lets the pane run
    // the full height of the dialog.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);

    // clicked is emitted for the user's clicks but not for setChecked, so setting the box's first
    // state cannot toggle the model.
    connect(m_previewBox, &QCheckBox::clicked, this, [this] {
        m_model.TogglePreview();
        UpdatePreview();
    });
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
        m_current = path;
        UpdatePreview();
    });
    // m_current is still empty here, so the pane starts in its state for no selected file.
    UpdatePreview();
}

void CFilePreviewDialog::UpdatePreview()
{
    const FilePreviewInfo preview = m_model.Preview(m_current.toStdString());
    if (preview.picture)
        m_picture->setPixmap(QPixmap::fromImage(OndixUiGdi::FileListPreviewControl::ThumbnailImage(*preview.picture)
                                                    .scaled(m_picture->size(), Qt::KeepAspectRatio)));
    else
        m_picture->clear();
    const std::array<std::string, 3> texts = CFileOpenModel::Labels(preview);
    for (size_t i = 0; i < texts.size(); ++i) m_labels[i]->setText(QString::fromStdString(texts[i]));
}
