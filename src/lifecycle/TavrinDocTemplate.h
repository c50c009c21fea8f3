#pragma once
// CTavrinDocTemplate: the document template role without windows. It makes documents for
// File New and File Open, keeps them until they close, holds the pending parameters of the
// next new document and the prompts the file operations ask through. The application shell
// attaches frames and views to the documents it hands out.
#include "src/lifecycle/DocumentPrompts.h"
#include "src/document/params/DocParams.h"

#include <filesystem>
#include <memory>
#include <vector>

class CTavrinDoc;

class CTavrinDocTemplate {
public:
    // The native type as file dialogs list it.
    static constexpr const char* kFilterName = "Lumivex Pictures (*.Vxd)";
    // Extensions of the native type, separated by ';'; the first one is the default.
    static constexpr const char* kExtensions = ".Vxd";
    // The name of a new document before it has a file; a number follows it.
    static constexpr const char* kDocName = "Untitled";

    explicit CTavrinDocTemplate(IDocumentPrompts* prompts = nullptr) : m_prompts(prompts) {}
    ~CTavrinDocTemplate();
    CTavrinDocTemplate(const CTavrinDocTemplate&) = delete;
    CTavrinDocTemplate& operator=(const CTavrinDocTemplate&) = delete;

    // Without prompts every question is answered No and every dialog cancelled.
    IDocumentPrompts* GetPrompts() const { return m_prompts; }
    void SetPrompts(IDocumentPrompts* prompts) { m_prompts = prompts; }

    // Parameters File New takes instead of asking (scripts, automation); valid until taken.
    void SetNewDocParams(const CDocParams& params) { m_newDocParams = params; }
    // The pending parameters when valid, which they stop being.
    bool TakeNewDocParams(CDocParams& params);
    // The colour a new document's layer takes with background kind 1 (0x00BBGGRR).
    COLORREF GetBackgroundColour() const { return m_backgroundColour; }
    void SetBackgroundColour(COLORREF colour) { m_backgroundColour = colour; }

    // File New, titled "Untitled" and the next number from 1; null when the document was not
    // made (refused, cancelled, out of memory), which takes no number.
    CTavrinDoc* OpenNewDocument();
    // File Open; null when the file cannot be opened (the reason has been reported).
    CTavrinDoc* OpenDocumentFile(const std::filesystem::path& path);
    // Closes one of the template's documents and destroys it.
    void CloseDocument(CTavrinDoc* document);
    int GetDocumentCount() const { return int(m_documents.size()); }
    CTavrinDoc* GetDocument(int index) const;

private:
    // Gives the document its command stack (the preference "Undo steps" long) and keeps it.
    CTavrinDoc* Keep(std::unique_ptr<CTavrinDoc> document);

    IDocumentPrompts* m_prompts;
    CDocParams m_newDocParams;
    COLORREF m_backgroundColour = 0xFFFFFF;
    int m_untitledCount = 0;
    std::vector<std::unique_ptr<CTavrinDoc>> m_documents;
};
