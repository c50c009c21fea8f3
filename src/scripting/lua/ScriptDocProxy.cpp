/*
 * Carries out a script's direct requests on a document: state queries, saving, closing, and moving
 * through the undo stack. Nearly every call starts at Document(), which asks the handle for the
 * live document and reports when there is none; the caller then returns a neutral value such as
 * false, 0 or an empty string. Saving and closing also need the automation host, reached through
 * the handle. Once Close has run, the handle refuses the document to every proxy that shares it.
 */
#include "src/scripting/lua/ScriptDocProxy.h"

#include "platform/ui/Wnd.h"
#include "platform/ui/WinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/scripting/automation/AutomationErrors.h"
#include "src/scripting/automation/AutomationHost.h"
#include "platform/regression/ScriptNumbers.h"
#include "src/undo/core/LumivexCmdStack.h"

using OndixRegression::ReportKind;

namespace {

// The main window's command that makes the Documents tab list the open documents again.
constexpr UINT kRefreshDocumentsCommand = 1124;

// Saves to the document's existing path. False covers both a missing host or template and a failed
// write, so the caller reports them alike.
bool SaveTo(CScriptDocHandle& handle, CTavrinDoc& document, const std::filesystem::path& path)
{
    CTavrinDocTemplate* docTemplate = handle.GetHost() ? handle.GetHost()->GetDocTemplate() : nullptr;
    return docTemplate && CDocumentFile(document, *docTemplate).OnSaveDocument(path);
}

// Undo or redo count steps in one edit bracket, after checking the stack holds them.
bool Step(const CScriptDocHandle& handle, CTavrinDoc& document, unsigned count, bool undo)
{
    LumivexCmdStack* stack = GetCommandStack(&document);
    // Zero steps count as failure but are not reported, and no edit bracket is opened.
    if (count == 0) return false;
    const int size = !stack ? 0 : undo ? stack->UndoSize() : stack->RedoSize();
    const std::string verb = undo ? "undo" : "redo";
    if (size <= 0) {
        handle.Report(ReportKind::Error, "Document has no commands to " + verb);
        return false;
    }
    // Nothing is undone unless the whole count fits: with 2 commands held and 3 asked for, the
    // stack stays as it was and the report says "only 2 commands". The cast can't wrap, because
    // sizes of 0 or less have already returned.
    if (unsigned(size) < count) {
        const std::string held = size == 1 ? "only 1 command" : "only " + std::to_string(size) + " commands";
        handle.Report(ReportKind::Error, "Document has " + held + " to " + verb + ". Attempted to " + verb + " " + std::to_string(count));
        return false;
    }
    // Both calls must stay paired around the loop, so that several steps form one edit of the
    // document.
    document.BeginEdit();
    for (unsigned i = 0; i < count; ++i) undo ? stack->Undo() : stack->Redo();
    document.EndEdit();
    return true;
}

} // namespace

CTavrinDoc* CScriptDocProxy::Document() const { return m_handle ? m_handle->CheckDocument() : nullptr; }

void CScriptDocProxy::Report(ReportKind kind, const std::string& text) const
{
    if (m_handle) m_handle->Report(kind, text);
}

// Uses GetDocument and not Document(), so a script can test a closed document without causing an
// error report.
bool CScriptDocProxy::IsValid() const { return m_handle && m_handle->GetDocument(); }

bool CScriptDocProxy::IsModified() const
{
    const CTavrinDoc* document = Document();
    return document && document->IsModified();
}

bool CScriptDocProxy::Close()
{
    CTavrinDoc* document = Document();
    if (!document) return false;
    // Read before closing, as the document must not be used once the host has closed it.
    const bool modified = document->IsModified();
    // Forgetting comes first, so code that runs during the close and asks this handle for the
    // document gets null. The local pointer still serves the one call that needs it.
    m_handle->Forget();
    if (IAutomationHost* host = m_handle->GetHost()) host->CloseDocument(*document);
    // The context belongs to the handle, not the document, so it can be closed after the document
    // has gone.
    m_handle->CloseContext();
    // SendMessage returns only after the window has handled the command, so the list is refreshed
    // before the script continues.
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, kRefreshDocumentsCommand, 0);
    return modified;
}

bool CScriptDocProxy::Save()
{
    CTavrinDoc* document = Document();
    if (!document) return false;
    const std::filesystem::path path = document->GetPathName();
    // A document without a path has no target for a plain save; the script has to name one through
    // SaveAs.
    if (path.empty()) {
        Report(ReportKind::Failure, "Document does not have valid pathname");
        return false;
    }
    if (SaveTo(*m_handle, *document, path)) return true;
    Report(ReportKind::Outcome, "Failed to save document: " + path.string());
    return false;
}

bool CScriptDocProxy::SaveAs(const std::string& path) { return SaveToPath(path, false, "Failed to save document: "); }

bool CScriptDocProxy::SaveCopy(const std::string& path) { return SaveToPath(path, true, "Failed to save copy of document: "); }

// SaveAs and SaveCopy differ only in keepPath and in the failure text. On failure the report joins
// that text, the path and the reason in brackets.
bool CScriptDocProxy::SaveToPath(const std::string& path, bool keepPath, const std::string& failure)
{
    CTavrinDoc* document = Document();
    if (!document) return false;
    if (path.empty()) {
        Report(ReportKind::Error, "Invalid pathname");
        return false;
    }
    // The save takes the path as the document's; a copy leaves the document as it was.
    const std::filesystem::path own = document->GetPathName();
    const bool modified = document->IsModified();
    CTavrinDocTemplate* docTemplate = m_handle->GetHost() ? m_handle->GetHost()->GetDocTemplate() : nullptr;
    const char* error = docTemplate ? AutomationErrors::NamedSaveError(
                                          CDocumentFile(*document, *docTemplate).SaveUnderName(path, !keepPath))
                                    : AutomationErrors::kSaveFailed;
    // An empty error text means success, so testing the first character is enough.
    if (*error) {
        Report(ReportKind::Outcome, failure + path + " (" + error + ")");
        return false;
    }
    if (keepPath) {
        // The path is put back before the modified flag, so the flag ends with its earlier value
        // even if setting the path touches it.
        document->SetPathName(own);
        document->SetModifiedFlag(modified);
    } else {
        document->SetPathName(path);
        // Only SaveAs adds to the recent files; a copy does not become the document the user is
        // working on.
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(path);
    }
    return true;
}

std::string CScriptDocProxy::GetPathName() const
{
    const CTavrinDoc* document = Document();
    return document ? document->GetPathName().string() : std::string();
}

CSize CScriptDocProxy::GetSize() const
{
    const CTavrinDoc* document = Document();
    return document ? document->GetSize() : CSize();
}

double CScriptDocProxy::GetResolution() const
{
    const CTavrinDoc* document = Document();
    // The fallbacks here and in the getters below are plausible values, not errors: 96 for the
    // resolution and 8 bits per channel. A script tells them from real ones through IsValid or the
    // report.
    return document ? document->GetResolution() : 96.0;
}

int CScriptDocProxy::GetColourMode() const
{
    const CTavrinDoc* document = Document();
    return document ? document->GetColourMode() : 0;
}

int CScriptDocProxy::GetBitsPerChannel() const
{
    const CTavrinDoc* document = Document();
    return document ? document->GetBitsPerChannel() : 8;
}

// Asks the handle directly, so the count can still be read after the document is closed.
unsigned CScriptDocProxy::GetOutputItemCount() const { return m_handle ? m_handle->GetOutputItemCount() : 0; }

int CScriptDocProxy::GetLayerCount() const
{
    const CTavrinDoc* document = Document();
    return document ? document->GetLayerCount() : 0;
}

bool CScriptDocProxy::Undo(double count) const
{
    CTavrinDoc* document = Document();
    // Undo and Redo share Step and differ only in the last argument; the count is converted first,
    // so Step compares whole numbers.
    return document && Step(*m_handle, *document, ScriptUnsigned(count), true);
}

bool CScriptDocProxy::Redo(double count) const
{
    CTavrinDoc* document = Document();
    return document && Step(*m_handle, *document, ScriptUnsigned(count), false);
}

bool CScriptDocProxy::CanUndo() const
{
    const LumivexCmdStack* stack = GetCommandStack(Document());
    return stack && stack->CanUndo(0);
}

bool CScriptDocProxy::CanRedo() const
{
    const LumivexCmdStack* stack = GetCommandStack(Document());
    return stack && stack->CanRedo(0);
}

int CScriptDocProxy::GetUndoCount() const
{
    const LumivexCmdStack* stack = GetCommandStack(Document());
    return stack ? stack->UndoSize() : 0;
}

int CScriptDocProxy::GetRedoCount() const
{
    const LumivexCmdStack* stack = GetCommandStack(Document());
    return stack ? stack->RedoSize() : 0;
}

int CScriptDocProxy::GetCmdStackMaxSize() const
{
    const LumivexCmdStack* stack = GetCommandStack(Document());
    return stack ? stack->GetSizeLimit() : 0;
}

void CScriptDocProxy::SetCmdStackMaxSize(double size) const
{
    if (LumivexCmdStack* stack = GetCommandStack(Document())) stack->SetStackSize(ScriptInt(size));
}
