#pragma once
// LumivexCmdStack: the undo and redo history of one document. It is the common library's
// stack with the owning document added; it refreshes the History tab after every operation
// that changes what the history shows (closing a transaction, undo, redo, its end), never
// after an abandoned transaction, which the history never showed.
#include "src/document/doc/DocumentCommandStack.h"
#include "src/undo/core/OCCmdStack.h"

class CTavrinDoc;

class LumivexCmdStack : public OCCmdStack, public IDocumentCommandStack {
    DECLARE_DYNAMIC(LumivexCmdStack)
public:
    LumivexCmdStack(CTavrinDoc* document, unsigned sizeLimit);
    // Drops every step (deleting the commands' paged-out files), then refreshes.
    ~LumivexCmdStack() override;

    void Close() override;
    void Undo() override;
    void Redo() override;
    void Clear() override { OCCmdStack::Clear(); }

    CTavrinDoc* GetDocument() const { return m_document; }

private:
    CTavrinDoc* m_document;
};

// Gives the document a new command stack limited to the given number of undo steps, the
// preference "Undo steps" (a negative value counts as 0).
void InstallCommandStack(CTavrinDoc& document, int undoSteps);
// The document's command stack, or null.
LumivexCmdStack* GetCommandStack(const CTavrinDoc* document);
