/*
 * Adds the owning document and a refresh of the history list to the common undo stack, and
 * attaches such a stack to a document or finds it there.
 */
#include "src/undo/core/LumivexCmdStack.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoHistory.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(LumivexCmdStack, OCCmdStack)

LumivexCmdStack::LumivexCmdStack(CTavrinDoc* document, unsigned sizeLimit)
    : OCCmdStack(sizeLimit), m_document(document)
{
}

LumivexCmdStack::~LumivexCmdStack()
{
    // Cleared here, before the base destructor would do it, so that the refresh finds an empty
    // history.
    OCCmdStack::Clear();
    RefreshUndoHistoryList(this);
}

void LumivexCmdStack::Close()
{
    OCCmdStack::Close();
    RefreshUndoHistoryList(this);
}

void LumivexCmdStack::Undo()
{
    OCCmdStack::Undo();
    RefreshUndoHistoryList(this);
}

void LumivexCmdStack::Redo()
{
    OCCmdStack::Redo();
    RefreshUndoHistoryList(this);
}

void InstallCommandStack(CTavrinDoc& document, int undoSteps)
{
    // The clamp comes before the conversion: -1 would otherwise become a huge unsigned limit
    // instead of 0.
    document.SetCommandStack(std::make_unique<LumivexCmdStack>(&document, unsigned(std::max(undoSteps, 0))));
}

LumivexCmdStack* GetCommandStack(const CTavrinDoc* document)
{
    return document ? dynamic_cast<LumivexCmdStack*>(document->GetCommandStack()) : nullptr;
}
