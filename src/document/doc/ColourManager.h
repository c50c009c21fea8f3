#pragma once
// CColourManager: a document's colour management. From the colour-management settings it
// builds the bitmap transform (the RGB and CMYK spaces of the pixels), the display transform
// the view draws through (only while both the bitmap RGB and the screen correction are on;
// soft-proofed through the proofing profile when that is on) and the output transform of PDF
// publishing. A transform whose profiles cannot be used is null, as when correction is off.
#include "platform/gdi/colour/ColourTransform.h"
#include "src/settings/ColourSettings.h"

class CTavrinDoc;

class CColourManager : public OndixGDI::IColourManager {
public:
    // Settings: the colour settings read (by default the user's registry).
    explicit CColourManager(const CTavrinDoc* document, CColourSettings settings = DefaultSettings());

    static CColourSettings DefaultSettings();
    CColourSettings& GetSettings() { return m_settings; }

    Kernel::CPtr<OndixGDI::CGDIColourTransform> CreateBitmapTransform();
    Kernel::CPtr<OndixGDI::CGDIColourTransform> CreateDisplayColourTransform(bool proofing);
    Kernel::CPtr<OndixGDI::CGDIColourTransform> CreateOutputTransform(bool cmyk);

    Kernel::CPtr<OndixGDI::CGDIColourTransform> GetBitmapTransform(int) override { return CreateBitmapTransform(); }
    Kernel::CPtr<OndixGDI::CGDIColourTransform> GetDisplayTransform() override { return CreateDisplayColourTransform(false); }

private:
    const CTavrinDoc* m_document;
    CColourSettings m_settings;
};

// Points the CMYK mapper at the bitmap CMYK profile while its switch is on, else at the
// default CMYK profile: at start-up and whenever the colour settings change.
void ApplyCmykMapperProfile(const CColourSettings& settings);
