// The documents that exist now, found by their ids. Views render on several threads, so the
// list is locked.
#include "src/document/doc/TavrinDoc.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

std::mutex& LiveDocumentsLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

// Never destroyed: a document that outlives the other statics (one held by a static of its
// own) still takes itself off the list at its end.
std::vector<CTavrinDoc*>& LiveDocuments()
{
    static auto* documents = new std::vector<CTavrinDoc*>;
    return *documents;
}

} // namespace

void CTavrinDoc::SetLive(bool live)
{
    const std::lock_guard<std::mutex> hold(LiveDocumentsLock());
    std::vector<CTavrinDoc*>& documents = LiveDocuments();
    if (live)
        documents.push_back(this);
    else
        std::erase(documents, this);
}

CTavrinDoc* CTavrinDoc::FindLiveDocument(const GUID& id)
{
    if (id == GUID{}) return nullptr;
    const std::lock_guard<std::mutex> hold(LiveDocumentsLock());
    const std::vector<CTavrinDoc*>& documents = LiveDocuments();
    const auto found =
        std::find_if(documents.begin(), documents.end(), [&](const CTavrinDoc* doc) { return doc->GetDocumentId() == id; });
    return found == documents.end() ? nullptr : *found;
}
