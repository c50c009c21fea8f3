#pragma once
// ImageInsertFilter: the base of the effect objects that layers of the older document format
// stored (schemas 13 to 15): an inserted drop shadow or bevel. Each kind converts itself into a
// layer effect; the base converts to nothing. These objects are only ever read: a storing
// archive raises the write-only archive exception.
#include "platform/afx/Object.h"
#include "src/effects/LayerEffect.h"

#include <memory>

class ImageInsertFilter : public CObject {
    DECLARE_SERIAL(ImageInsertFilter)
public:
    // A new layer effect equivalent to this object, or none.
    virtual std::unique_ptr<CLayerEffect> CreateEffect() const { return nullptr; }
    // The base reads no fields.
    void Serialize(CArchive& ar) override;

    int GetOpacity() const { return m_opacity; }   // percent
    int GetDistance() const { return m_distance; } // pixels
    int GetAngle() const { return m_angle; }       // degrees
    int GetBlur() const { return m_blur; }         // blur radius or bevel size, pixels
    DWORD GetColour() const { return m_colour; }

protected:
    LONG m_opacity = 0;
    LONG m_distance = 0;
    LONG m_angle = 0;
    LONG m_blur = 0;
    DWORD m_colour = 0;
};

// An inserted drop shadow: angle, distance, opacity, blur and colour.
class ImageDropShadowFilter : public ImageInsertFilter {
    DECLARE_SERIAL(ImageDropShadowFilter)
public:
    std::unique_ptr<CLayerEffect> CreateEffect() const override;
    void Serialize(CArchive& ar) override;
};

// An inserted bevel: a name (discarded), angle, distance (unused), opacity, size, shadow colour
// and highlight colour.
class ImageBevelFilter : public ImageInsertFilter {
    DECLARE_SERIAL(ImageBevelFilter)
public:
    std::unique_ptr<CLayerEffect> CreateEffect() const override;
    void Serialize(CArchive& ar) override;
    DWORD GetHighlightColour() const { return m_highlightColour; }

private:
    DWORD m_highlightColour = 0;
};
