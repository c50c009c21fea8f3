#include "src/lifecycle/TavrinDocTemplate.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/layer/SpareBitmaps.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/LumivexCmdStack.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

CTavrinDocTemplate::~CTavrinDocTemplate() = default;

bool CTavrinDocTemplate::TakeNewDocParams(CDocParams& params)
{
    if (!m_newDocParams.m_valid) return false;
    params = m_newDocParams;
    m_newDocParams.m_valid = 0;
    return true;
}

CTavrinDoc* CTavrinDocTemplate::Keep(std::unique_ptr<CTavrinDoc> document)
{
    // Edits from here on can be undone, as many steps as the preferences allow.
    InstallCommandStack(*document, GetPreferences().GetUndoSteps());
    m_documents.push_back(std::move(document));
    return m_documents.back().get();
}

CTavrinDoc* CTavrinDocTemplate::OpenNewDocument()
{
    auto document = std::make_unique<CTavrinDoc>();
    document->SetTitle(kDocName + std::to_string(m_untitledCount + 1));
    if (!CDocumentFile(*document, *this).OnNewDocument()) return nullptr;
    ++m_untitledCount;
    return Keep(std::move(document));
}

CTavrinDoc* CTavrinDocTemplate::OpenDocumentFile(const std::filesystem::path& path)
{
    auto document = std::make_unique<CTavrinDoc>();
    if (!CDocumentFile(*document, *this).OnOpenDocument(path)) return nullptr;
    document->SetPathName(path);
    document->SetModifiedFlag(false);
    return Keep(std::move(document));
}

void CTavrinDocTemplate::CloseDocument(CTavrinDoc* document)
{
    const auto it = std::find_if(m_documents.begin(), m_documents.end(), [&](const auto& d) { return d.get() == document; });
    if (it == m_documents.end()) return;
    CDocumentFile(*document, *this).OnCloseDocument();
    ForgetWebMaps(*document);
    m_documents.erase(it);
    // Working bitmaps kept for the next render are sized for the documents that were open; and
    // the memory the documents freed goes back to the system instead of staying with the
    // allocator's arenas.
    if (m_documents.empty()) {
        SpareBitmaps::Release();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }
}

CTavrinDoc* CTavrinDocTemplate::GetDocument(int index) const
{
    return index >= 0 && index < GetDocumentCount() ? m_documents[size_t(index)].get() : nullptr;
}
