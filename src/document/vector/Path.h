#pragma once
// CPath: a named vector path, a group of path items (CPathItem) seen through the path's own
// transform. Item coordinates are 1/32 pixel; the path's owner (a path object or a layer,
// its parent) carries them into document pixels.
#include "src/document/group/GroupObject.h"

#include <memory>
#include <string>

class CPathItem;
class CRegion;
class WinPaintContext;

class CPath : public CGroupObject {
    DECLARE_SERIAL(CPath)
public:
    CPath() = default;
    // Copies the transform, the name and a duplicate of every item; the copy has no parent.
    CPath(const CPath& other) : CGroupObject(other), m_name(other.m_name) {}

    void Assign(const CDrawObject& other) override;
    CDrawObject* Clone() const override { return new CPath(*this); }
    // The group's copy (transform and duplicates of the items), then the name.
    void CopyFrom(const CPath& other);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    bool HasItems() const { return GetItemCount() > 0; }
    // The item at the index, or null.
    CPathItem* GetPathItem(int index) const;

    // A new region of the items in document pixels: each item's area joins the areas before
    // it by its combine mode, starting from nothing. The region's value outside its mask is
    // the fill value; it is feathered by a positive radius, else cropped to its content. Null
    // only when the first region cannot be made.
    std::unique_ptr<CRegion> CreateRegion(bool antialias, double feather, int bitDepth, BYTE fillValue) const;
    // Draws every item's outline into a layer's paint context as 1-pixel XOR lines of
    // 0x808080; toDocument maps the layer's pixels to document pixels. Drawing twice restores
    // the pixels.
    void DrawOutline(WinPaintContext& context, const O2DLtBase& toDocument) const;

    // Archive form: schema 10, the group's record, then the name. Any item that is not a
    // path item is refused.
    void Serialize(CArchive& ar) override;
    // Property form: the group's, with "Name"; a path without items stores no "Items" and
    // reads back empty. Any item that is not a path item is refused.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::string m_name;
};
