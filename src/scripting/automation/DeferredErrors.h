#pragma once
// While an automation call works on documents nothing waits for the user: the template's
// prompts are replaced by answers that ask nobody. Messages are dropped (the call reports its
// failure to the client instead), questions are answered No, file dialogs are cancelled, the
// New Image dialog takes the parameters it was given, and a file of the older native format
// named by the client is overwritten.
#include "src/lifecycle/DocumentPrompts.h"

class CTavrinDocTemplate;

class CDeferredErrors : private IDocumentPrompts {
public:
    explicit CDeferredErrors(CTavrinDocTemplate* docTemplate);
    ~CDeferredErrors() override;
    CDeferredErrors(const CDeferredErrors&) = delete;
    CDeferredErrors& operator=(const CDeferredErrors&) = delete;

private:
    bool AskYesNo(const std::string&) override { return false; }
    bool PromptForFileName(const SaveDialogRequest&, SaveDialogResult&) override { return false; }
    bool AskNewImage(CDocParams&) override { return true; }
    void ShowMessage(OCMessageKind, const std::string&) override {}

    CTavrinDocTemplate* m_template;
    IDocumentPrompts* m_previous = nullptr;
};
