/*
 * Carries out a client's calls on one document and passes the document's events back to the
 * collection. The constructor binds the object as the document's event sink, and OnClose drops the
 * pointer, after which the calls test it and answer with their own error. Saving goes through
 * CDocumentFile with the host's document template, and a CDeferredErrors object is alive while a
 * save or close runs. Results travel as an AutoResult, holding either a value or an error.
 */
#include "src/scripting/automation/AutoDocument.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/scripting/automation/AutoDocuments.h"
#include "src/scripting/automation/AutomationErrors.h"
#include "src/scripting/automation/AutomationHost.h"
#include "src/scripting/automation/DeferredErrors.h"

using namespace AutomationErrors;

CAutoDocument::CAutoDocument(CAutoDocuments& collection, CTavrinDoc& document, int serial)
    : m_collection(collection), m_document(&document), m_serial(serial)
{
    BindDocumentEventSink(document, this);
}

CAutoDocument::~CAutoDocument()
{
    // A document that outlives this object must not keep a sink that is gone; after OnClose there
    // is nothing left to unbind.
    if (m_document) BindDocumentEventSink(*m_document, nullptr);
}

// The caller must have checked m_document, which is dereferenced here. A missing template or an
// empty path, as when the document has no path name yet, counts as a failed save.
bool CAutoDocument::SaveTo(const std::filesystem::path& path)
{
    CTavrinDocTemplate* docTemplate = m_collection.GetHost().GetDocTemplate();
    if (!docTemplate || path.empty()) return false;
    CDeferredErrors deferred(docTemplate);
    return CDocumentFile(*m_document, *docTemplate).OnSaveDocument(path);
}

AutoResult<long> CAutoDocument::Close(long saveChanges)
{
    if (!m_document) return AutoResult<long>::Fail(kCloseFailed);
    // A failed save ends the call before the close, so the document stays open with its changes.
    if (saveChanges && !SaveTo(m_document->GetPathName())) return AutoResult<long>::Fail(kSaveFailed);
    if (!m_collection.IsCloseLocked(*m_document)) {
        CDeferredErrors deferred(m_collection.GetHost().GetDocTemplate());
        // OnClose may clear m_document during this call, so nothing after it uses the pointer.
        m_collection.GetHost().CloseDocument(*m_document);
    }
    return {1, {}};
}

AutoResult<long> CAutoDocument::Save()
{
    if (!m_document || !SaveTo(m_document->GetPathName())) return AutoResult<long>::Fail(kSaveFailed);
    return {1, {}};
}

// Unlike Save, this goes through SaveUnderName and can report more than one kind of failure:
// NamedSaveError turns the outcome into an error text, and an empty text means success.
AutoResult<long> CAutoDocument::SaveAs(const std::string& path)
{
    CTavrinDocTemplate* docTemplate = m_collection.GetHost().GetDocTemplate();
    if (!m_document || !docTemplate || path.empty()) return AutoResult<long>::Fail(kSaveFailed);
    CDeferredErrors deferred(docTemplate);
    // The document keeps its own name and format, as it always did under SaveAs.
    const char* error = NamedSaveError(CDocumentFile(*m_document, *docTemplate).SaveUnderName(path, false));
    if (*error) return AutoResult<long>::Fail(error);
    return {1, {}};
}

AutoResult<std::string> CAutoDocument::GetPathName() const
{
    if (!m_document) return AutoResult<std::string>::Fail(kGetPathName);
    return {m_document->GetPathName().string(), {}};
}

AutoResult<std::string> CAutoDocument::GetTitle() const
{
    if (!m_document) return AutoResult<std::string>::Fail(kGetTitle);
    return {m_document->GetTitle(), {}};
}

AutoResult<bool> CAutoDocument::PutTitle(const std::string& title)
{
    if (!m_document) return AutoResult<bool>::Fail(kPutTitle);
    m_document->SetTitle(title);
    return {true, {}};
}

AutoResult<long> CAutoDocument::GetFireSaveAsPathName() const
{
    if (!m_document) return AutoResult<long>::Fail(kGetFireSaveAsPathName);
    return {m_fireSaveAsPathName ? 1 : 0, {}};
}

// Any nonzero value turns the flag on, and it reads back as 1: putting 5 and then getting gives 1.
AutoResult<bool> CAutoDocument::PutFireSaveAsPathName(long fire)
{
    if (!m_document) return AutoResult<bool>::Fail(kPutFireSaveAsPathName);
    m_fireSaveAsPathName = fire != 0;
    return {true, {}};
}

// The message is kept by the document itself as its update prompt, not in this object, unlike the
// flag above.
AutoResult<std::string> CAutoDocument::GetSaveAsMsg() const
{
    if (!m_document) return AutoResult<std::string>::Fail(kGetSaveAsMsg);
    return {m_document->GetUpdateSourcePrompt(), {}};
}

AutoResult<bool> CAutoDocument::PutSaveAsMsg(const std::string& message)
{
    if (!m_document) return AutoResult<bool>::Fail(kPutSaveAsMsg);
    m_document->SetUpdateSourcePrompt(message);
    return {true, {}};
}

void CAutoDocument::OnClose()
{
    // Cleared before the event is fired, so a listener that calls back already finds the document
    // gone. It also keeps the destructor from touching the document, and the collection from
    // matching this object to a later document at the same address.
    m_document = nullptr;
    m_collection.Fire(*this, AutoEvent::OnClose);
}

void CAutoDocument::OnSave() { m_collection.Fire(*this, AutoEvent::OnSave); }

void CAutoDocument::OnSaveAs() { m_collection.Fire(*this, AutoEvent::OnSaveAs); }

// The flag is not tested here; the sink offers it through FiresSaveAsPathName, for the document's
// side to ask.
void CAutoDocument::OnSaveAsPathName(const std::filesystem::path& path)
{
    m_collection.Fire(*this, AutoEvent::OnSaveAsPathName, path.string());
}
