#pragma once
// A program without windows for the automation objects: the documents live in one template,
// whose prompts record the questions and answer them as told.
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentPrompts.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/scripting/automation/AutomationHost.h"

#include <string>
#include <vector>

class CTestAutomationPrompts : public IDocumentPrompts {
public:
    bool AskYesNo(const std::string& question) override
    {
        questions.push_back(question);
        return answerYes;
    }
    bool PromptForFileName(const SaveDialogRequest&, SaveDialogResult& result) override
    {
        ++dialogs;
        result.path = saveAsPath;
        return !saveAsPath.empty();
    }
    bool AskNewImage(CDocParams&) override
    {
        ++dialogs;
        return false;
    }
    void ShowMessage(OCMessageKind, const std::string& text) override { messages.push_back(text); }

    bool answerYes = false;
    std::filesystem::path saveAsPath;
    int dialogs = 0;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
};

class CTestAutomationHost : public IAutomationHost {
public:
    CTavrinDocTemplate* GetDocTemplate() override { return &docTemplate; }
    bool ShowMainWindow(bool visible) override
    {
        shown = visible;
        return true;
    }
    CTavrinDoc* CreateNewDocument(bool) override { return docTemplate.OpenNewDocument(); }
    CTavrinDoc* OpenDocument(const std::filesystem::path& path, bool) override { return docTemplate.OpenDocumentFile(path); }
    void CloseDocument(CTavrinDoc& document) override { docTemplate.CloseDocument(&document); }

    CTestAutomationPrompts prompts;
    CTavrinDocTemplate docTemplate{&prompts};
    bool shown = false;
};

// A 4 x 3 PNG picture of one colour (0xAABBGGRR) at the path.
bool WriteTestPicture(const std::filesystem::path& path, unsigned colour = 0xFF336699);
