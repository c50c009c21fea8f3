#pragma once
// CPathObject: one path of the document's Paths tab: a drawing object that owns a vector path
// and is its parent. Its own transform is a scale by 1/32, so that the path's items (in
// document units of 1/32 pixel) reach document pixels through it.
#include "src/util/drawobject/DrawObject.h"
#include "src/document/vector/PathOwner.h"

#include <memory>

class CPathObject : public CDrawObject, public CPathOwner {
    DECLARE_SERIAL(CPathObject)
public:
    static constexpr int kSchema = 10;

    CPathObject();
    explicit CPathObject(std::unique_ptr<CPath> path);
    // A duplicate of the path with this object as its parent, at the scale 1/32.
    CPathObject(const CPathObject& other);
    ~CPathObject() override;

    // Takes a duplicate of the other's path (none stays none).
    void CopyFrom(const CPathObject& other);
    void Assign(const CDrawObject& other) override;

    CPath* GetPath() override { return m_path.get(); }
    const CPath* GetPath() const override { return m_path.get(); }
    void SetPath(std::unique_ptr<CPath> path) override;
    void OnPathChanged() override {}

    void GetOutline(O2DOutline& outline) const override;
    // The index of the item hit, or Miss; Miss without a path.
    int HitTestLocal(O2DDblPoint point) const override;
    // The path's document bounds; empty without a path.
    CRect GetBounds() const override;
    bool GetQuad(O2DDblQuad& quad) const override;
    // The path in its place through this object.
    bool LiesWithinStoredCoordinates(const O2DLtBase& outer) const override;
    CDrawObject* Clone() const override { return new CPathObject(*this); }

    // Archive form: schema 10, the path as an object (or null). The transform is not stored.
    void Serialize(CArchive& ar) override;
    // Property form: the transform and "Path", the path stored as an object. A loaded object
    // keeps the scale 1/32 whatever transform was stored.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::unique_ptr<CPath> m_path;
};
