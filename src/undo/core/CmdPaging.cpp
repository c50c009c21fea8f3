// Paging of a command's undo records to its temporary file and back.
#include "src/undo/core/Cmd.h"

#include "platform/afx/Archive.h"
#include "platform/kernel/ArchiveMaps.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoPageFile.h"
#include "src/util/memorymap/MemMapFile.h"

#include <algorithm>

namespace {

// Keeps the archive announced to the archive maps while records are written.
class ArchiveMapsScope {
public:
    // Opens the maps before the first record is written and closes them when the scope ends, also
    // when a write throws. The archive is held by reference, so it must outlive the scope.
    explicit ArchiveMapsScope(CArchive& ar) : m_ar(ar) { Persist::CArchiveMaps::Instance().OpenArchive(ar); }
    ~ArchiveMapsScope() { Persist::CArchiveMaps::Instance().CloseArchive(m_ar); }
    ArchiveMapsScope(const ArchiveMapsScope&) = delete;
    ArchiveMapsScope& operator=(const ArchiveMapsScope&) = delete;

private:
    CArchive& m_ar;
};

bool IsEmptyEntry(const Kernel::CPtr<CUndoEvent>& entry)
{
    return !entry;
}

} // namespace

bool CCmd::PageOutUndoItems()
{
    // One command has one page file at a time; a second page-out would overwrite the path and lose
    // track of the records in the first file.
    if (!m_pagedOutFile.empty()) return false;
    // Records go to the file only when they may leave memory and belong to one document,
    // the document of the first of them; the rest stay in the list.
    CTavrinDoc* document = nullptr;
    // With records A (document 1), B (kept in memory), C (document 2) and D (document 1), document
    // 1 is chosen: A and D are written with a count of 2, while B and C stay in the list.
    for (const Kernel::CPtr<CUndoEvent>& record : m_undoRecords)
        if (record && !record->KeepInMemory() && record->GetDocument()) {
            document = record->GetDocument();
            break;
        }
    if (!document) return false;
    const auto written = [document](const Kernel::CPtr<CUndoEvent>& record) {
        return record && !record->KeepInMemory() && record->GetDocument() == document;
    };

    const std::filesystem::path path = CreateUndoPageFile();
    if (path.empty()) return false;
    try {
        MemMapFile file;
        CFileException error;
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &error)) throw error;
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = static_cast<CObject*>(document);
        {
            ArchiveMapsScope maps(ar);
            // The count goes first because the reload checks it against the empty entries before
            // it reads a record.
            ar << LONG(std::count_if(m_undoRecords.begin(), m_undoRecords.end(), written));
            for (const Kernel::CPtr<CUndoEvent>& record : m_undoRecords)
                if (written(record)) ar.WriteObject(record.get());
        }
        // Closed inside the try block so that a failure while flushing the last bytes is still
        // caught before any entry is emptied.
        ar.Close();
        file.Close();
    } catch (const std::exception&) {
        // Nothing has left the list yet: the records stay in memory and usable.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return false;
    }
    // Entries are emptied, not erased, so each keeps its place for the reload: A, B, C, D becomes
    // empty, B, C, empty.
    for (Kernel::CPtr<CUndoEvent>& record : m_undoRecords)
        if (written(record)) record = nullptr;
    m_pagedOutFile = path;
    m_pagedOutDocument = document;
    return true;
}

// Works in two phases: all records are read into a local list first, and the command's own list
// changes only once every read has succeeded.
bool CCmd::ReloadUndoItems()
{
    if (m_pagedOutFile.empty()) return false;
    MemMapFile file;
    if (!file.Open(m_pagedOutFile, CFile::modeRead)) return false;
    std::vector<Kernel::CPtr<CUndoEvent>> read;
    {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = static_cast<CObject*>(m_pagedOutDocument);
        LONG count = 0;
        ar >> count;
        // The count must match the empty entries exactly, or the fill loop below would run past
        // the end of the records read or leave some over.
        if (count < 0 || count != std::count_if(m_undoRecords.begin(), m_undoRecords.end(), IsEmptyEntry))
            throw CArchiveException(CArchiveException::badIndex, m_pagedOutFile.string());
        for (LONG n = 0; n < count; ++n) {
            auto* record = static_cast<CUndoEvent*>(ar.ReadOwnedObject(RUNTIME_CLASS(CUndoEvent)));
            if (!record) throw CArchiveException(CArchiveException::badIndex, m_pagedOutFile.string());
            read.emplace_back(record);
        }
    }
    // The archive has already been destroyed at the end of its block, as it works on this file;
    // the file is closed before it is deleted below.
    file.Close();
    // Both lists run in the same order, so A and D read back into empty, B, C, empty give A, B, C,
    // D again.
    auto next = read.begin();
    for (Kernel::CPtr<CUndoEvent>& entry : m_undoRecords)
        if (!entry) entry = std::move(*next++);
    std::error_code ignored;
    std::filesystem::remove(m_pagedOutFile, ignored);
    m_pagedOutFile.clear();
    m_pagedOutDocument = nullptr;
    return true;
}

void CCmd::ReleaseUndoData()
{
    // Paged-out records are not read back first; they go with their file. A second call finds
    // nothing left to release.
    m_undoRecords.clear();
    if (!m_pagedOutFile.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_pagedOutFile, ignored);
        m_pagedOutFile.clear();
    }
    m_pagedOutDocument = nullptr;
    m_document = nullptr;
}
