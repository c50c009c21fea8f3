#pragma once
// Small bitmaps written and read as text grids of sample values for the filter tests.
#include "platform/afx/File.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/FilterParams.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

inline std::unique_ptr<CRasterMemoryBitmap> MakeBitmap(int w, int h, int bpp = 8,
                                                       int order = Kernel::ColourOrder::Grey)
{
    auto b = std::make_unique<CRasterMemoryBitmap>();
    b->Create(w, h, bpp, order, 0);
    return b;
}

// Sample c of pixel (x, y), for 8- and 16-bit channels.
inline unsigned SampleAt(const Kernel::CBaseBitmap& b, int x, int y, int c = 0)
{
    const BYTE* p = b.GetBits(CPoint(x, y));
    if (b.GetBitsPerChannel() == 8) return p[c];
    std::uint16_t v;
    std::memcpy(&v, p + 2 * c, 2);
    return v;
}

inline void SetSample(Kernel::CBaseBitmap& b, int x, int y, unsigned v, int c = 0)
{
    BYTE* p = b.GetBits(CPoint(x, y));
    if (b.GetBitsPerChannel() == 8) {
        p[c] = BYTE(v);
        return;
    }
    const std::uint16_t w = std::uint16_t(v);
    std::memcpy(p + 2 * c, &w, 2);
}

// A one-channel mask from rows of '#' (full) and '.' (0).
inline std::unique_ptr<CRasterMemoryBitmap> MaskFrom(const std::vector<std::string>& rows, int bpp = 8)
{
    auto b = MakeBitmap(int(rows[0].size()), int(rows.size()), bpp);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#') SetSample(*b, int(x), int(y), bpp == 16 ? 65535 : 255);
    return b;
}

inline std::vector<std::string> RowsOf(const Kernel::CBaseBitmap& b)
{
    std::vector<std::string> rows;
    for (int y = 0; y < b.Height(); ++y) {
        std::string row;
        for (int x = 0; x < b.Width(); ++x) row += SampleAt(b, x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The archive form of filter parameters, and parameters read back from one.
inline std::vector<BYTE> StoredForm(CFilterParams& params)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        params.Serialize(ar);
    }
    return file.Detach();
}

inline void LoadForm(const std::vector<BYTE>& bytes, CFilterParams& params)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    params.Serialize(ar);
}
