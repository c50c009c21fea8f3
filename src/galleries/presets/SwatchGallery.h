#pragma once
// The colour swatches: named colours shown in the Swatches tab and the colour selector.
#include "src/galleries/presets/PreferenceSizedGallery.h"

class CSwatchItem : public CGalleryItem {
    DECLARE_SERIAL(CSwatchItem)
public:
    explicit CSwatchItem(COLORREF colour = 0) : m_colour(colour) {}

    COLORREF GetColour() const { return m_colour; }

    // Fills the whole cell with the colour.
    void DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect& visible) const override;
    Kernel::CPtr<CGalleryItem> Clone() const override { return new CSwatchItem(*this); }
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    COLORREF m_colour;
};

class CSwatchesManager : public CPreferenceSizedGallery {
public:
    CSwatchesManager() : CPreferenceSizedGallery("yrk") {}
    std::string GetFolderKey() const override;
    // A swatch of the current foreground colour.
    Kernel::CPtr<CGalleryItem> DoCreateItem(CGalleryGroup& group, CGalleryObserver* sender) override;
    // Renames the swatch with the "Colour Swatch Name" dialog.
    bool DoEditItem(CGalleryGroup& group, CGalleryItem* item, CGalleryObserver* sender) override;
};

CSwatchesManager& GetSwatchesManager();
