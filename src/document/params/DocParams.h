#pragma once
// CDocParams: the parameters of a document about to be made (size, resolution, colour mode,
// bit depth, background kind, animation). The application holds one as the pending
// new-document parameters; File New, scripts and automation fill it and set its valid flag,
// and the new document takes the values. It is serialisable because File New is recorded
// into macros.
#include "platform/afx/Object.h"

class CDocParams : public CObject {
    DECLARE_SERIAL(CDocParams)
public:
    static constexpr int kSchema = 12;

    CDocParams() = default;
    CDocParams(int valid, int width, int height, double resolution, int colourMode, int bitsPerChannel,
               int background, int animated);
    CDocParams(const CDocParams& other) = default;
    CDocParams& operator=(const CDocParams& other) = default;
    bool operator==(const CDocParams& other) const;

    // Loading rejects negative sizes, a resolution that is negative or not a number, an unknown
    // colour mode and a bit depth other than 8 or 16 (0 in parameters never filled in).
    void Serialize(CArchive& ar) override;

    int m_valid = 0;
    int m_width = 0;
    int m_height = 0;
    double m_resolution = 0.0;
    int m_colourMode = 0; // 0 RGB, 1 CMYK, 2 HSV, 3 greyscale, 4 HSB
    int m_bitsPerChannel = 0;
    int m_background = 0; // 0 white, 1 background colour, 2 transparent
    int m_animated = 0;
};
