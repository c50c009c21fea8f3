#pragma once
// CGroupObject: a drawing object made of an ordered list of other drawing objects, which it
// owns and which behave as one object seen through the group's own transform. Every item's
// parent is the group; the last item is the topmost for hit testing.
#include "src/util/drawobject/DrawObject.h"

#include <memory>
#include <vector>

class CGroupObject : public CDrawObject {
    DECLARE_SERIAL(CGroupObject)
public:
    CGroupObject() = default;
    // Copies the transform and a duplicate of every item; the copy has no parent.
    CGroupObject(const CGroupObject& other);
    ~CGroupObject() override;

    // Takes the other group's transform and duplicates of its items in place of its own.
    virtual CGroupObject& CopyFrom(const CGroupObject& other);
    CDrawObject* Clone() const override { return new CGroupObject(*this); }

    int GetItemCount() const { return int(m_items.size()); }
    // The item at an index, or null.
    CDrawObject* GetItem(int index) const;
    // The position of that very object, or -1.
    int IndexOf(const CDrawObject* item) const;
    // Appends an item; the group becomes its parent. A null item is ignored.
    void AddItem(std::unique_ptr<CDrawObject> item);
    // Deletes the item at the index and closes the gap; nothing for an index out of range.
    void RemoveItem(int index);

    // The items' local rectangles, each mapped into the group's coordinates; empty when the
    // group's world transform has no inverse.
    CRect GetLocalRect() const override;
    void GetOutline(O2DOutline& outline) const override;
    // The index of the topmost item the point (group coordinates) hits, or Miss.
    int HitTestLocal(O2DDblPoint point) const override;
    CRect GetBounds() const override;
    void GetTransformedOutline(O2DOutline& outline, const O2DLtBase* extra = nullptr) const override;
    // One item: its own quadrilateral; more: the corners of the bounds. False when empty.
    bool GetQuad(O2DDblQuad& quad) const override;
    // Every item in its place inside the group.
    bool LiesWithinStoredCoordinates(const O2DLtBase& outer) const override;

    // Archive form: schema 10, the drawing-object part, the item count and each item.
    void Serialize(CArchive& ar) override;
    // Property form: the transform and the "Items" list, each item stored as an object.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    void DuplicateItemsOf(const CGroupObject& other);

    std::vector<std::unique_ptr<CDrawObject>> m_items;
};

// A translation by a, then m, then a translation by minus b: m taken about a reference point.
O2DLtGeneral MakeOffsetTransform(CPoint a, const O2DLtBase& m, CPoint b);
