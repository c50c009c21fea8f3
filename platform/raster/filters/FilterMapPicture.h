#pragma once
// CFilterMapPicture: a filter's map bitmap (a texture's pattern, a displacement map) read once
// into float pixels, sampled repeated in both directions (tiled) or stretched over an area.
#include "platform/raster/filters/FloatPicture.h"
#include "platform/schema/ParamMap.h"

#include <memory>

class CFilterMapPicture {
public:
    // None when the map is empty or in a format the filters do not read.
    static std::shared_ptr<const CFilterMapPicture> Read(const CParamMap& map);

    // Bilinear, with pixel (i, j) at (i, j) and the picture repeated beyond its edges.
    void SampleTiled(float x, float y, float out[4]) const;
    // Bilinear, with the picture stretched over an area of width by height pixels whose
    // top-left pixel is (0, 0).
    void SampleStretched(float x, float y, float width, float height, float out[4]) const;

private:
    explicit CFilterMapPicture(CFloatPicture picture) : m_picture(std::move(picture)) {}

    CFloatPicture m_picture;
};
