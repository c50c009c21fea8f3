#pragma once
// CPath: a named vector path, a group of path items seen through the path's own transform.
// Path coordinates are 1/32 pixel; the path's transform and its parent's carry them into
// document pixels. A path that serves as a layer's vector mask has the layer as its parent.
#include "src/document/group/GroupObject.h"

#include <memory>
#include <string>

class CRegion;

class CPath : public CGroupObject {
    DECLARE_SERIAL(CPath)
public:
    CPath() = default;
    // Copies the transform, the name and a duplicate of every item; the copy has no parent.
    CPath(const CPath& other) : CGroupObject(other), m_name(other.m_name) {}

    void Assign(const CDrawObject& other) override;
    CDrawObject* Clone() const override { return new CPath(*this); }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    bool HasItems() const { return GetItemCount() > 0; }

    // The items' outlines in document pixels, rasterised and added together into a new region
    // of the bit depth whose default value (outside the mask) is the given one, feathered by
    // the radius when it is at least 1. Null without items or when the region cannot be made.
    std::unique_ptr<CRegion> CreateRegion(bool antialias, double feather, int bitDepth, BYTE defaultValue) const;

    // Archive form: schema 10, the name, then the group's record.
    void Serialize(CArchive& ar) override;
    // Property form: the group's, with "Name"; a path without items stores no "Items" and
    // reads back empty.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::string m_name;
};
