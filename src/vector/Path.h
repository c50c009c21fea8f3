#pragma once
// CPath: a named vector path, a group of drawing objects (its items) seen through the path's
// own transform. Path coordinates are 1/32 pixel; the path's transform and its parent's carry
// them into document pixels. A path that serves as a layer's vector mask has the layer as
// its parent.
#include "src/document/base/DrawObject.h"

#include <memory>
#include <string>
#include <vector>

class CRegion;

class CPath : public CDrawObject {
    DECLARE_SERIAL(CPath)
public:
    CPath() = default;
    // Copies the transform, the name and a duplicate of every item; the copy has no parent.
    CPath(const CPath& other);
    ~CPath() override;

    void Assign(const CDrawObject& other) override;
    CDrawObject* Clone() const override { return new CPath(*this); }
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    bool HasItems() const { return !m_items.empty(); }
    int GetItemCount() const { return int(m_items.size()); }
    CDrawObject* GetItem(int index) const;
    // Appends an item; the path becomes its parent.
    void AddItem(std::unique_ptr<CDrawObject> item);

    // The items' outlines in document pixels, rasterised and added together into a new region
    // of the bit depth whose default value (outside the mask) is the given one, feathered by
    // the radius when it is at least 1. Null without items or when the region cannot be made.
    std::unique_ptr<CRegion> CreateRegion(bool antialias, double feather, int bitDepth, BYTE defaultValue) const;

    // Archive form: schema 10, the name, then the group part (schema 10, the drawing-object
    // part, the item count and each item as an object).
    void Serialize(CArchive& ar) override;
    // Property form: the transform, "Name" and the "Items" list of item objects.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    void CopyItemsFrom(const CPath& other);

    std::string m_name;
    std::vector<std::unique_ptr<CDrawObject>> m_items;
};
