#pragma once
// CSaveFileDialog: the save dialog's window. It shows what its model gives (title, file types,
// the type and path it starts with) and hands the user's choice back to the model.
#include "src/view/childframe/SaveDialogModel.h"

#include <QFileDialog>

#include <optional>

class CSaveFileDialog : public QFileDialog {
public:
    // The model must outlive the dialog.
    CSaveFileDialog(QWidget* parent, const CSaveDialogModel& model);

    // The choice after the dialog was accepted; nothing when no file was chosen.
    std::optional<SaveDialogResult> GetResult() const;
    void accept() override;

private:
    const CSaveDialogModel& m_model;
};
