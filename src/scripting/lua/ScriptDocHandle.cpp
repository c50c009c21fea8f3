/*
 * Document pointers are looked up afresh by id on each call and never stored, so a proxy that
 * outlives its document gets null instead of a dangling pointer.
 */
#include "src/scripting/lua/ScriptDocHandle.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/scripting/lua/ScriptAppProxy.h"

CScriptDocHandle::CScriptDocHandle(CScriptAppProxy& app) : OutputContext(app.GetCore(), false), m_app(app) {}

// The app's core must not be null here, since it is dereferenced.
CScriptDocHandle::CScriptDocHandle(CScriptAppProxy& app, CTavrinDoc& document, long long startTime)
    : OutputContext(*app.GetCore(), kDocument, document.GetPathName().string(), startTime), m_app(app),
      m_documentId(document.GetDocumentId()), m_bound(true)
{
}

CTavrinDoc* CScriptDocHandle::GetDocument() const
{
    // The forgotten flag is tested before the lookup, so the handle already counts as closed while
    // the host is still closing the document.
    return m_bound && !m_forgotten ? CTavrinDoc::FindLiveDocument(m_documentId) : nullptr;
}

CTavrinDoc* CScriptDocHandle::CheckDocument() const
{
    if (CTavrinDoc* document = GetDocument()) return document;
    Report(OndixRegression::ReportKind::Error, m_bound ? "Document already closed" : "Document not valid");
    return nullptr;
}

IAutomationHost* CScriptDocHandle::GetHost() const { return m_app.GetHost(); }

void CScriptDocHandle::Report(OndixRegression::ReportKind kind, const std::string& text) const { m_app.Report(kind, text); }
