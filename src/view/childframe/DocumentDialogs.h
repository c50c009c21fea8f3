#pragma once
// The questions and file dialogs of the document operations, as windows: a yes-or-no message
// box, the message boxes the user only reads, the save dialog with the native type and the
// original format, and the New Image dialog as the dialogs library installs it (without it,
// the question is answered as cancelled).
#include "src/lifecycle/DocumentPrompts.h"

#include <functional>
#include <vector>

class QWidget;

class CDocumentDialogs : public IDocumentPrompts {
public:
    explicit CDocumentDialogs(QWidget* parent) : m_parent(parent) {}

    bool AskYesNo(const std::string& question) override;
    // Yes, No and Cancel; Escape is Cancel.
    SaveChangesAnswer AskSaveChanges(const std::string& question) override;
    bool PromptForFileName(const SaveDialogRequest& request, SaveDialogResult& result) override;
    bool AskNewImage(CDocParams& params) override;
    OlderFormatAnswer AskOverwriteOlderFormat() override;
    void ShowMessage(OCMessageKind kind, const std::string& text) override;

    // The New Image dialog for the document's own new step.
    static std::function<bool(CDocParams& params, QWidget* parent)>& NewImageDialog();
    // The version compatibility warning before a file of the older format is overwritten
    // (without it, the file is overwritten).
    static std::function<OlderFormatAnswer(QWidget* parent)>& OlderFormatDialog();

private:
    QWidget* m_parent;
};

// A filter string of the framework's form ("Text (*.a;*.b)|*.a;*.b|Text|*.c|") in Qt's form
// ("Text (*.a *.b);;Text (*.c)"); pairs without wildcards are dropped.
std::string QtFileFilter(const std::string& frameworkFilter);
