#pragma once
// CGalleryItem: one named, reference-counted preset of a gallery group. Subclasses add their
// data, drawing and copy; the base stores the name in both stored forms.
#include "platform/afx/Object.h"
#include "platform/kernel/PropertyList.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"

#include <string>

class IGalleryCanvas;

class CGalleryItem : public CObject, public Kernel::CRefCount, public IPropHandler {
    DECLARE_DYNAMIC(CGalleryItem)
public:
    CGalleryItem() = default;
    CGalleryItem(const CGalleryItem& other) : CObject(other), Kernel::CRefCount(other), IPropHandler(other), m_name(other.m_name) {}

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // Exchanges the names of two items.
    void SwapName(CGalleryItem& other) { m_name.swap(other.m_name); }

    virtual void Assign(const CGalleryItem& other) { m_name = other.m_name; }
    // Draws the item's picture into cell; visible is the part that needs painting.
    virtual void DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect& visible) const;
    // A new item equal to this one, with one reference held by the caller.
    virtual Kernel::CPtr<CGalleryItem> Clone() const = 0;

    // Archive form: int32 schema 10, the reference-count block, the name.
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::string m_name;
};
