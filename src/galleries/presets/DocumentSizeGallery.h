#pragma once
// The document-size presets of the new image dialog: size, units, resolution, background,
// animation, colour mode and bits per channel under a name.
#include "src/galleries/presets/PreferenceSizedGallery.h"

class CDocumentSizeItem : public CGalleryItem {
    DECLARE_SERIAL(CDocumentSizeItem)
public:
    // Colour modes: 0 RGB, 1 CMYK, 2 HSV, 3 greyscale, 4 HSB.
    static constexpr int kColourModeCount = 5;

    int m_width = 0;
    int m_height = 0;
    int m_units = 0;
    int m_resolutionUnits = 0;
    double m_resolution = 0;
    int m_background = 0;
    int m_animation = 0;
    int m_colourMode = 0;
    int m_bitsPerChannel = 8;

    Kernel::CPtr<CGalleryItem> Clone() const override { return new CDocumentSizeItem(*this); }
    // Schema 11: the base item, the sizes, units, resolution, background and animation, then
    // colour mode and bits per channel (schema 10 lacks them: RGB, 8 bits).
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;
};

class CDocumentSizeManager : public CPreferenceSizedGallery {
public:
    CDocumentSizeManager() : CPreferenceSizedGallery("zhu") {}
    std::string GetFolderKey() const override;
    // Renames the item with the "Document Size Preset" dialog.
    bool DoEditItem(CGalleryGroup& group, CGalleryItem* item, CGalleryObserver* sender) override;
};

CDocumentSizeManager& GetDocumentSizeManager();
