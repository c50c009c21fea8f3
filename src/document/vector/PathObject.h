#pragma once
// CPathObject: one path of the document's Paths tab: a drawing object that owns a vector path
// and is its parent, so moving or transforming the object carries the path with it.
#include "src/util/drawobject/DrawObject.h"
#include "src/document/vector/PathOwner.h"

#include <memory>

class CPathObject : public CDrawObject, public CPathOwner {
    DECLARE_SERIAL(CPathObject)
public:
    static constexpr int kSchema = 10;

    CPathObject();
    explicit CPathObject(std::unique_ptr<CPath> path);
    // Copies the transform and a duplicate of the path.
    CPathObject(const CPathObject& other);
    ~CPathObject() override;

    CPath* GetPath() override { return m_path.get(); }
    const CPath* GetPath() const override { return m_path.get(); }
    void SetPath(std::unique_ptr<CPath> path) override;
    void OnPathChanged() override {}

    // The path's document bounds; empty without a path.
    CRect GetBounds() const override;
    // The path in its place through this object.
    bool LiesWithinStoredCoordinates(const O2DLtBase& outer) const override;
    CDrawObject* Clone() const override { return new CPathObject(*this); }

    // Archive form: schema 10, the drawing-object part, the path as an object (or null).
    void Serialize(CArchive& ar) override;
    // Property form: the transform and "Path", the path stored as an object.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::unique_ptr<CPath> m_path;
};
