/*
 * Gives clients the open documents by position, by path or through enumerators, and wraps each one
 * handed out in a CAutoDocument that the collection owns. The list of documents itself belongs to
 * the host's template and is asked for anew on each call; only the wrappers are stored here.
 * Enumerators hold a lock for as long as they live, and CAutoDocument::Close consults it so that
 * documents do not vanish during a walk. Events come back from the wrappers through Fire to a
 * single listener.
 */
#include "src/scripting/automation/AutoDocuments.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/scripting/automation/AutomationErrors.h"
#include "src/scripting/automation/AutomationHost.h"
#include "src/scripting/automation/DeferredErrors.h"

#include <algorithm>

using namespace AutomationErrors;

CAutoDocuments::~CAutoDocuments() = default;

AutoResult<CAutoDocument*> CAutoDocuments::Item(std::optional<long long> position)
{
    CTavrinDocTemplate* docTemplate = m_host.GetDocTemplate();
    // Positions count from 1, so position 1 is the template's document 0. The range is checked on
    // the wide type before the cast to int, so a huge position cannot wrap round to a valid index.
    CTavrinDoc* document =
        docTemplate && position && *position >= 1 && *position <= Count() ? docTemplate->GetDocument(int(*position - 1)) : nullptr;
    if (!document) return AutoResult<CAutoDocument*>::Fail(kNotFound);
    return {&GetAutoDocument(*document), {}};
}

long CAutoDocuments::Count() const
{
    const CTavrinDocTemplate* docTemplate = m_host.GetDocTemplate();
    return docTemplate ? docTemplate->GetDocumentCount() : 0;
}

AutoResult<CAutoDocument*> CAutoDocuments::Add(long makeVisible)
{
    CDeferredErrors deferred(m_host.GetDocTemplate());
    CTavrinDoc* document = m_host.GetDocTemplate() ? m_host.CreateNewDocument(makeVisible != 0) : nullptr;
    if (!document) return AutoResult<CAutoDocument*>::Fail(kCreateFailed);
    return {&GetAutoDocument(*document), {}};
}

// A path that is already open returns the existing document's object, and makeVisible then has no
// effect. The comparison is on the exact text of the path.
AutoResult<CAutoDocument*> CAutoDocuments::Open(const std::string& path, long makeVisible)
{
    CTavrinDocTemplate* docTemplate = m_host.GetDocTemplate();
    if (!docTemplate || path.empty()) return AutoResult<CAutoDocument*>::Fail(kOpenFailed);
    for (int i = 0; i < docTemplate->GetDocumentCount(); ++i)
        if (CTavrinDoc* open = docTemplate->GetDocument(i); open->GetPathName().string() == path)
            return {&GetAutoDocument(*open), {}};
    CDeferredErrors deferred(docTemplate);
    CTavrinDoc* document = m_host.OpenDocument(path, makeVisible != 0);
    if (!document) return AutoResult<CAutoDocument*>::Fail(kOpenFailed);
    return {&GetAutoDocument(*document), {}};
}

std::unique_ptr<CAutoDocumentsEnum> CAutoDocuments::NewEnum() { return std::make_unique<CAutoDocumentsEnum>(*this); }

// Returns the same wrapper for as long as the document is open. Wrappers of closed documents stay
// in the list with a null pointer and never match, so a reopened file gets a new object and
// serial. Since the list holds pointers, references handed out survive its growth.
CAutoDocument& CAutoDocuments::GetAutoDocument(CTavrinDoc& document)
{
    for (const auto& object : m_objects)
        if (object->GetDocument() == &document) return *object;
    m_objects.push_back(std::make_unique<CAutoDocument>(*this, document, m_nextSerial++));
    return *m_objects.back();
}

// Finds wrappers of closed documents too, since they are never removed from the list.
CAutoDocument* CAutoDocuments::FindObject(int serial) const
{
    const auto it = std::find_if(m_objects.begin(), m_objects.end(), [&](const auto& o) { return o->GetSerial() == serial; });
    return it == m_objects.end() ? nullptr : it->get();
}

void CAutoDocuments::Lock()
{
    // Only the first lock records the open documents; nested ones just raise the count. A document
    // opened later is not in the set and can still be closed.
    if (m_lockCount++ > 0) return;
    if (const CTavrinDocTemplate* docTemplate = m_host.GetDocTemplate())
        for (int i = 0; i < docTemplate->GetDocumentCount(); ++i)
            m_closeLocked.insert(docTemplate->GetDocument(i)->GetDocumentId());
}

void CAutoDocuments::Unlock()
{
    // The set is emptied when the last enumerator goes. A close that was refused in the meantime
    // is not made up for here.
    if (m_lockCount > 0 && --m_lockCount == 0) m_closeLocked.clear();
}

bool CAutoDocuments::IsCloseLocked(const CTavrinDoc& document) const
{
    return m_closeLocked.count(document.GetDocumentId()) > 0;
}

void CAutoDocuments::Fire(const CAutoDocument& object, AutoEvent event, const std::string& path) const
{
    if (m_listener) m_listener(object, event, path);
}

CAutoDocumentsEnum::CAutoDocumentsEnum(CAutoDocuments& collection, long long position)
    : m_collection(collection), m_position(position)
{
    // Each enumerator, clones included, takes its own lock and releases it in the destructor, so
    // the collection must outlive it.
    m_collection.Lock();
}

CAutoDocumentsEnum::~CAutoDocumentsEnum() { m_collection.Unlock(); }

CAutoDocumentsEnum::Fetched CAutoDocumentsEnum::Next(unsigned long count)
{
    Fetched fetched;
    const long long total = m_collection.Count();
    if (m_position > total) return fetched;
    // The check above ensures at least one document is left, so the subtraction cannot go
    // negative. With 3 documents, position 2 and a count of 5, min(5, 3 - 2 + 1) takes 2, the
    // position moves to 4 and complete is false.
    const unsigned long long taken = std::min<unsigned long long>(count, total - m_position + 1);
    for (unsigned long long i = 0; i < taken; ++i)
        fetched.documents.push_back(m_collection.Item(m_position + (long long)i).value);
    m_position += (long long)taken;
    fetched.complete = taken == count;
    return fetched;
}

void CAutoDocumentsEnum::Skip(unsigned long count)
{
    // Past the end is allowed; the position only has to stay representable.
    constexpr long long kFarPastTheEnd = 1LL << 61;
    // Both terms are held to 2^61, so their sum is at most 2^62 and fits a long long however often
    // Skip is called.
    m_position = std::min(m_position + (long long)std::min<unsigned long long>(count, kFarPastTheEnd), kFarPastTheEnd);
}

std::unique_ptr<CAutoDocumentsEnum> CAutoDocumentsEnum::Clone() const
{
    // The copy starts at the current position and then moves independently of this one.
    return std::make_unique<CAutoDocumentsEnum>(m_collection, m_position);
}
