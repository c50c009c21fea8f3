// A new document as a copy of another, through the older format's document body.
#include "src/lifecycle/DocumentFile.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/util/FileName.h"

#include <filesystem>
#include <utility>

namespace {

// Removes the temporary file however the copy ends.
class CopyTempFile {
public:
    CopyTempFile() : m_name(true) {}
    ~CopyTempFile()
    {
        std::error_code ignored;
        if (!m_name.empty()) std::filesystem::remove(m_name.c_str(), ignored);
    }
    CopyTempFile(const CopyTempFile&) = delete;
    CopyTempFile& operator=(const CopyTempFile&) = delete;
    const CFileName& Name() const { return m_name; }

private:
    CFileName m_name;
};

// Clears the source's write-flattened flag while it is written, so no layer leaves its
// pixels to a flattened image.
class CopyKeepPixels {
public:
    explicit CopyKeepPixels(CTavrinDoc& document) : m_document(document), m_saved(document.GetWriteFlattened())
    {
        m_document.SetWriteFlattened(false);
    }
    ~CopyKeepPixels() { m_document.SetWriteFlattened(m_saved); }
    CopyKeepPixels(const CopyKeepPixels&) = delete;
    CopyKeepPixels& operator=(const CopyKeepPixels&) = delete;

private:
    CTavrinDoc& m_document;
    bool m_saved;
};

} // namespace

bool CDocumentFile::CopyFromDocument(CTavrinDoc& source)
{
    DeleteContents();
    const CopyTempFile temp;
    if (temp.Name().empty()) return false;
    CFile file;
    if (!file.Open(temp.Name().c_str(), CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate))
        return false;
    try {
        {
            const CopyKeepPixels keep(source);
            CArchive store(&file, CArchive::store);
            store.m_pDocument = static_cast<CObject*>(&source);
            source.Serialize(store);
            store.Flush();
        }
        file.Seek(0, CFile::begin);
        CArchive load(&file, CArchive::load);
        load.m_pDocument = static_cast<CObject*>(&m_doc);
        m_doc.Serialize(load);
    } catch (const std::exception&) { // archive, file and memory errors alike
        DeleteContents();
        return false;
    }
    file.Close();
    m_doc.SetNativeFormat(true);
    m_doc.UpdateAllViews(nullptr, Hint::DocumentLoaded);
    return true;
}
