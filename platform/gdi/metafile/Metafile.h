#pragma once
// OndixGDI::CMetafile: a Windows metafile (16-bit, with the placeable header) of filled
// polygons, each drawn with a one-pixel solid pen and a solid brush of its colour, in an
// anisotropic window of one logical unit per pixel. ReadPolygons reads such a file back,
// checking every record's size and count against the data.
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <vector>

namespace OndixGDI {

class CMetafile {
public:
    // Coordinates are 16-bit: no side may be longer.
    static constexpr int kMaxExtent = 32767;

    struct Polygon {
        COLORREF colour = 0; // of the brush it was filled with
        std::vector<CPoint> points;
    };

    // An empty metafile of the size; false (and nothing to write) above kMaxExtent or below 1.
    bool Begin(CSize size);
    // False when the polygon has more points than a record holds or a point lies outside
    // 16-bit coordinates.
    bool AddPolygon(const std::vector<CPoint>& points, COLORREF colour);
    // The file's bytes; empty before Begin.
    std::vector<BYTE> ToRaw() const;

    // The window extent and the polygons with their brush colours; false for anything that is
    // not such a metafile or whose records run past the data.
    static bool ReadPolygons(const BYTE* data, std::size_t size, CSize& extent, std::vector<Polygon>& polygons);

private:
    void Record(std::uint16_t function, const std::vector<std::uint16_t>& parameters);

    CSize m_size;
    std::vector<std::uint16_t> m_records; // the records after the header, in words
    std::uint32_t m_largestRecord = 0;    // in words
    bool m_begun = false;
};

} // namespace OndixGDI
