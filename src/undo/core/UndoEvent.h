#pragma once
// CUndoEvent: the base of every undo record. A record holds what a command is about to change
// in a document and knows how to put it back: Undo restores the recorded state and returns the
// record that reverses the reversal (its inverse), or null. Records are reference counted;
// the command's undo list holds them, and they page out to the command's temporary file and
// back by run-time class.
//
// The stored form names the document by its id, never by its address: a record read back
// takes the document that the archive is read for and refuses any other.
#include "platform/afx/Object.h"
#include "platform/kernel/RefCount.h"

#include <cstdint>

class CArchive;
class CTavrinDoc;

// The count comes first so that the object and its counted part share an address.
class CUndoEvent : public Kernel::CRefCount, public CObject {
    DECLARE_SERIAL(CUndoEvent)
public:
    static constexpr int kSchema = 10;
    static constexpr int kTagForLoading = -1;

    // Empty, for reading back: no document, tag -1.
    CUndoEvent() = default;
    CUndoEvent(CTavrinDoc* document, int tag) : m_document(document), m_tag(tag) {}
    CUndoEvent(const CUndoEvent&) = delete;
    CUndoEvent& operator=(const CUndoEvent&) = delete;
    ~CUndoEvent() override = default;

    // Schema 10, the document id (16 bytes), the tag. Reading throws the archive's bad-index
    // exception when the archive is not read for the document of that id.
    void Serialize(CArchive& ar) override;

    // True while something besides the command's undo list holds the record; such a record is
    // not paged out, so every holder keeps the same object.
    virtual bool KeepInMemory() const { return GetRefCount() > 1; }
    virtual bool CanMerge(const CUndoEvent& /*other*/) const { return false; }
    virtual void Merge(const CUndoEvent& /*other*/) {}
    virtual Kernel::CPtr<CUndoEvent> Undo() { return nullptr; }
    // Bytes the record holds.
    virtual std::int64_t GetMemorySize() const { return 0; }

    CTavrinDoc* GetDocument() const { return m_document; }
    int GetTag() const { return m_tag; }

protected:
    CTavrinDoc* m_document = nullptr;
    int m_tag = kTagForLoading;
};

// The document an archive of undo records is read or written for, or null.
CTavrinDoc* UndoArchiveDocument(const CArchive& ar);
