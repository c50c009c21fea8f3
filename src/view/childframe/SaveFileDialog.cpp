/*
 * Fills a Qt save dialog from the model and turns the user's path and selected row back into a
 * result; the row's index is what links the dialog's list to the model's.
 */
#include "src/view/childframe/SaveFileDialog.h"

CSaveFileDialog::CSaveFileDialog(QWidget* parent, const CSaveDialogModel& model) : QFileDialog(parent), m_model(model)
{
    setWindowTitle(QString::fromStdString(model.GetTitle()));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    QStringList types;
    for (const std::string& type : model.GetFileTypes()) types.append(QString::fromStdString(type));
    setNameFilters(types);
    // value() gives an empty string for an index outside the list, where indexing directly would
    // not be allowed.
    selectNameFilter(types.value(model.GetInitialFileType()));
    selectFile(QString::fromStdString(model.GetProposedPath().string()));
}

std::optional<SaveDialogResult> CSaveFileDialog::GetResult() const
{
    const QStringList files = selectedFiles();
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    return m_model.Choose(files.front().toStdString(), int(nameFilters().indexOf(selectedNameFilter())));
}

void CSaveFileDialog::accept()
{
    // A name typed without an extension gets the selected type's, and is asked about when
    // that file exists.
    setDefaultSuffix(QString::fromStdString(m_model.DefaultExtension(int(nameFilters().indexOf(selectedNameFilter())))));
    // The suffix has to be set before this call, which reads it to complete the typed name.
    QFileDialog::accept();
}
