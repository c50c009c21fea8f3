#pragma once
// The gradient gallery: CGradientItem holds a named gradient and draws it corner to corner
// over the transparency checkerboard; CGradientManager keeps the groups in the user's
// "Gradients" folder and adds, as a new item, the gradient that the asking window's dialog edits.
#include "platform/kernel/Gradient.h"
#include "src/galleries/core/GalleryItem.h"
#include "src/galleries/core/GalleryManager.h"

class CGradientItem : public CGalleryItem {
    DECLARE_SERIAL(CGradientItem)
public:
    CGradientItem() = default;
    CGradientItem(const CGradientItem& other);

    const Kernel::CGradient* GetGradient() const { return m_gradient.get(); }
    // Keeps a clone (null clears).
    void SetGradient(const Kernel::CGradient* gradient);

    // The colour of a cell pixel: the gradient at the pixel's place along the cell's diagonal,
    // over the checker colour of its 4-pixel square; opaque.
    static DWORD CellPixel(const Kernel::CGradient* gradient, const CRect& cell, CPoint point, COLORREF checker1,
                           COLORREF checker2);
    void DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect& visible) const override;
    Kernel::CPtr<CGalleryItem> Clone() const override { return new CGradientItem(*this); }
    // Archive form: int32 10, the base item, the gradient as a framework object.
    void Serialize(CArchive& ar) override;
    // Property form: the base "Name", then the child "Gradient" holding the gradient.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    Kernel::CPtr<Kernel::CGradient> m_gradient;
};

// A gallery window that can add gradients: the gradient its dialog edits. False when the
// window is not inside a gradient dialog.
class IGradientItemSource {
public:
    virtual bool GetEditedGradient(const Kernel::CGradient*& gradient) const = 0;

protected:
    ~IGradientItemSource() = default;
};

class CGradientManager : public CGalleryManager {
public:
    CGradientManager() : CGalleryManager("grd") {}
    std::string GetFolderKey() const override { return "Gradients"; }
    bool IsUserOnly() const override { return true; }
    bool GetEditItemText(UINT&, std::string&) override { return false; }
    Kernel::CPtr<CGalleryItem> DoCreateItem(CGalleryGroup& group, CGalleryObserver* sender) override;
};

CGradientManager& GetGradientManager();
