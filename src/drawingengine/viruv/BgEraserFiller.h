#pragma once
// The background eraser's search: which pixels of an area belong to the erased background
// (colour within a range of a reference, inside the selection), found from a seed as a
// contiguous fill by spans or by testing every pixel, and how much alpha each one loses.
// The pixel test and the erase are inlined into the fill's loops, one version per pixel size
// and selection, so no pixel costs a call. Coordinates are 32-bit throughout, so layers of any
// width are read in bounds.
#include "platform/geom2d/O2DByteRanges.h"
#include "src/drawingengine/viruv/BrushSources.h"

#include <array>
#include <cstdint>

class VirUVBrushTip;

// The settings of one erase.
struct BgEraseParams {
    VirUVBrushTip* Tip = nullptr;  // its 8-bit dab mask weights the erase
    DWORD ReferenceColour = 0;     // pixel byte order; used when SampleAtPoint is off
    DWORD ForegroundColour = 0;    // pixel byte order
    bool Contiguous = true;        // search from the point, else test every pixel
    bool UseDabMask = true;        // weight by the tip's mask, else 255
    bool SampleAtPoint = true;     // the reference is the test bitmap's pixel at the point
    bool ProtectForeground = false;
    bool Soft = true;              // lower alpha by the colour distance, else by a fixed amount
    bool Smooth = false;           // erase into a work mask, blur it, then apply it
};

class CBgEraserFiller {
public:
    // The search rectangle, in search coordinates (offset into the test bitmap by m_offset).
    void SetRect(const CRect& r) { m_rect = r; }
    const CRect& GetRect() const { return m_rect; }

    // Pixel-test settings.
    CPoint m_offset;
    const Kernel::CBaseBitmap* m_test = nullptr;
    DabSelection m_selection; // rectangle in test-bitmap coordinates
    bool m_transparentOnly = false;
    bool m_channelOn[3] = {true, true, true};
    BYTE m_minimum[3] = {0, 0, 0};
    BYTE m_maximum[3] = {255, 255, 255};
    BYTE m_greyMinimum = 0, m_greyMaximum = 255;

    // Erase settings.
    Kernel::CBaseBitmap* m_erase = nullptr; // the target, or the 8-bit work mask
    CSize m_eraseLimit;                     // size of the target's clip rectangle
    const Kernel::CBaseBitmap* m_dabMask = nullptr;
    CPoint m_dabMaskOrigin;
    BYTE m_reference[3] = {0, 0, 0};
    int m_tolerance = 0;
    int m_amount = 100;
    BgEraseParams m_params;

    // Takes the bitmaps' addresses and row lengths once, so that each pixel is found directly.
    void Bind();
    // Erases the 4-connected pixels of the search rectangle that pass the test, from the seed
    // (search coordinates); answers how many were reached (0 when the seed fails).
    std::int64_t FillFrom(CPoint seed);
    // Tests every pixel of the search rectangle, row by row, and erases each that passes.
    void ScanAll();

private:
    // Erases one pixel of the search area.
    void ErasePixel(LONG x, LONG y);
    // Whether the pixel at p (search coordinates) passes the test; Bytes is the test bitmap's
    // pixel size, Selected whether a selection mask limits the search.
    template <int Bytes, bool Selected>
    bool Passes(CPoint p) const;
    template <int Bytes, bool Selected>
    class CSearchRows;
    // ErasePixel of pixels left to right of row y for the common case (m_softErase), eight at a
    // time where the processor has AVX2 and the dab mask's weights there are whole or none.
    void SoftEraseRun(LONG left, LONG right, LONG y);
    // The alpha the soft erase leaves 4-byte test pixel c at dab-mask weight m.
    BYTE SoftErased(const BYTE* c, int m) const;
    // Calls run with the test of the bound bitmaps as template arguments.
    template <class Run>
    auto WithTest(Run&& run);

    // Pixel p of a bound bitmap.
    struct BoundBitmap {
        BYTE* bits = nullptr;
        std::ptrdiff_t stride = 0;
        int bytes = 0;
        BYTE* At(CPoint p) const { return bits + p.y * stride + std::ptrdiff_t(p.x) * bytes; }
        void Bind(const Kernel::CBaseBitmap* bitmap);
    };
    CRect m_rect;
    O2DByteRanges m_ranges; // the colour test of 4-byte pixels, see Bind
    BoundBitmap m_testPixels, m_erasePixels, m_dabPixels, m_selectionPixels;
    std::array<double, 766> m_closeness{}; // by colour distance, see Bind
    std::array<int, 766> m_fullWeight{};   // the weight of a whole dab-mask value (255), the same way
    std::array<int, 766> m_wholeLoss{};    // m_fullWeight modulo 256: the alpha a soft whole erase takes
    // 4-byte pixels erased softly, weighed by an 8-bit dab mask or wholly, nothing protected.
    bool m_softErase = false;
};

// Erases the background at the point (target pixels) of the target, testing the test bitmap
// (the target or its edge map) inside its clip rectangle; amount in percent.
void BgErase(CBgEraserFiller& filler, Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& test, CPoint point,
             int tolerance, int amount, const DabSelection& selection, const BgEraseParams& params);

// A copy of the target whose pixels on strong edges (Sobel strength above 500 over the three
// colour bytes, neighbours clamped to the clip rectangle) have alpha 0, within the target's
// clip rectangle; none when it cannot be made.
Kernel::CPtr<CMemoryBitmap> BuildEdgeMap(const Kernel::CBaseBitmap& target);
