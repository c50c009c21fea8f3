#pragma once
// CPrintTemplateItem: a print template, a named page layout without pictures (mode, grid,
// margins, the free layout's cells) and the colour its gallery cell is drawn on. Its picture
// is the page with the layout's cells outlined and the name below.
#include "src/galleries/core/GalleryItem.h"

#include <memory>

class CPrintLayoutDoc;

// A template of the layout: its settings and cells, no images. The layout lists its images again
// afterwards.
std::unique_ptr<CPrintLayoutDoc> TemplateLayoutOf(CPrintLayoutDoc& layout);

class CPrintTemplateItem : public CGalleryItem {
    DECLARE_SERIAL(CPrintTemplateItem)
public:
    // An empty layout.
    CPrintTemplateItem();
    CPrintTemplateItem(std::string name, std::unique_ptr<CPrintLayoutDoc> layout);
    // A copy has the name, the background and a copy of the layout through its stored form.
    CPrintTemplateItem(const CPrintTemplateItem& other);
    ~CPrintTemplateItem() override;

    CPrintLayoutDoc& GetLayout() const { return *m_layout; }
    COLORREF GetBackground() const { return m_background; }
    // The background of items made from now on (the window library sets its button face).
    static void SetDefaultBackground(COLORREF colour);

    Kernel::CPtr<CGalleryItem> Clone() const override { return new CPrintTemplateItem(*this); }
    void Assign(const CGalleryItem& other) override;
    // The page fitted into the cell above a 15-pixel caption, its cells outlined.
    void DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect& visible) const override;
    // Archive form: int32 schema 10, the item's name part, the layout as an object (without
    // images). Reading refuses anything but a layout (the archive exception).
    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<CPrintLayoutDoc> m_layout;
    COLORREF m_background;
};
