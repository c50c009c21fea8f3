#pragma once
// CScriptDocHandle: what the document and layer proxies of one document share: the
// document (by its id, found among the open documents on each use, so a document closed by
// the user or a command is never touched), its output context and its state: open, closed by
// the script or by other means, or invalid (made without a document).
#include "platform/kernel/RefCount.h"
#include "platform/regression/OutputContext.h"
#include "platform/regression/ScriptCore.h"
#include "platform/win/Guid.h"

#include <string>

class CScriptAppProxy;
class CTavrinDoc;
class IAutomationHost;

class CScriptDocHandle : public Kernel::CRefCount, public OndixRegression::OutputContext {
public:
    // Invalid: no document.
    explicit CScriptDocHandle(CScriptAppProxy& app);
    // Bound to the document; its context is named with the document's path.
    CScriptDocHandle(CScriptAppProxy& app, CTavrinDoc& document, long long startTime);

    bool IsBound() const { return m_bound; }
    // The document while it is open, else null.
    CTavrinDoc* GetDocument() const;
    // The document, or null after reporting "Document already closed" or "Document not valid".
    CTavrinDoc* CheckDocument() const;
    // The script closes the document: the handle is closed from now on.
    void Forget() { m_forgotten = true; }

    IAutomationHost* GetHost() const;
    void Report(OndixRegression::ReportKind kind, const std::string& text) const;

private:
    CScriptAppProxy& m_app;
    GUID m_documentId{};
    bool m_bound = false;
    bool m_forgotten = false;
};
