#pragma once
// Records of the document's paths:
//   CUndoAddPath (type 32) takes out a path object that a command added; its undo answers a
//   CUndoRemovePath holding it;
//   CUndoRemovePath (33) puts a removed path object back at the place it had in the list,
//   owning it meanwhile;
//   CUndoPathEdit (34) gives a path owner (a path object, or a layer by its id) back a copy of
//   the path it had.
#include "platform/win/Guid.h"
#include "src/undo/core/UndoEvent.h"

#include <memory>

class CPath;
class CPathObject;
class CPathOwner;

class CUndoAddPath : public CUndoEvent {
    DECLARE_SERIAL(CUndoAddPath)
public:
    CUndoAddPath() = default;
    explicit CUndoAddPath(CTavrinDoc* document) : CUndoEvent(document, 0) {}
    // Called after the command added the path object: its place in the list.
    void SetPath(const CPathObject& object);
    void SetPathIndex(int index) { m_pathIndex = index; }
    // Null when no path object stands at the place.
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 48; }
    // The base part, schema 10 as a plain integer, the index.
    void Serialize(CArchive& ar) override;

private:
    int m_pathIndex = 0;
};

class CUndoRemovePath : public CUndoEvent {
    DECLARE_SERIAL(CUndoRemovePath)
public:
    CUndoRemovePath();
    explicit CUndoRemovePath(CTavrinDoc* document);
    ~CUndoRemovePath() override;
    // Takes over a path object that the command takes out of the document, with its place.
    void SetPath(std::unique_ptr<CPathObject> object, int index);
    const CPathObject* GetPathObject() const { return m_object.get(); }
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 56; }
    // Schema 10 first, then the base part, the path object and its place.
    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<CPathObject> m_object;
    int m_pathIndex = 0;
};

class CUndoPathEdit : public CUndoEvent {
    DECLARE_SERIAL(CUndoPathEdit)
public:
    CUndoPathEdit();
    explicit CUndoPathEdit(CTavrinDoc* document);
    ~CUndoPathEdit() override;
    // Called before the edit: which owner (a path object of the document or a layer) and a
    // copy of its path.
    void SetPath(CPathOwner& owner);
    const CPath* GetPath() const { return m_path.get(); }
    // Changes nothing when the owner no longer exists.
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 72; }
    // The base part, schema 10, the path, the index, the layer flag and the layer id.
    void Serialize(CArchive& ar) override;

private:
    CPathOwner* FindOwner() const;

    std::unique_ptr<CPath> m_path;
    int m_pathIndex = 0;
    bool m_ownerIsLayer = false;
    GUID m_layerId;
};
