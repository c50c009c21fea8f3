#pragma once
// CFilePreviewDialog: Qt's file dialog (its own widgets, so the pane can sit beside the list)
// with a preview pane: the picture of the selected file, a "Show preview" box and the file's
// width, height and bits per pixel. The model decides what is shown.
#include "src/dialogs/fileopen/FileOpenModel.h"

#include <QFileDialog>

class QCheckBox;
class QLabel;

class CFilePreviewDialog : public QFileDialog {
public:
    CFilePreviewDialog(QWidget* parent, const FileOpenRequest& request);

    CFileOpenModel& GetModel() { return m_model; }
    // The pane's widgets, as the user sees them.
    QCheckBox* GetPreviewBox() const { return m_previewBox; }
    QLabel* GetPicture() const { return m_picture; }
    const std::array<QLabel*, 3>& GetLabels() const { return m_labels; }

private:
    void UpdatePreview();

    CFileOpenModel m_model;
    QString m_current;
    QCheckBox* m_previewBox = nullptr;
    QLabel* m_picture = nullptr;
    std::array<QLabel*, 3> m_labels{};
};
