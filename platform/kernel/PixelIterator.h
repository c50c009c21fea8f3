#pragma once
// Pixel iterators: a loop over a bitmap's pixels asks for the bitmap's iterator kind and runs
// one member per kind on the matching format class (VisitPixels). Every class addresses the
// pixels through row zero and a signed stride, walks a half-open clip rectangle, and turns a
// row of pixels into row elements (the little-endian integer of the stored bytes) and back.
//
// Kinds of this program's layouts (the number is the kind's id):
//   1 CMONO      grey 8               7 CRGB24   r g b          10 CBGR24   b g r
//   8 CRGB32     r g b a              11 CBGR32  b g r a        12 CCMYK_32 k y m c (cyan on top)
//   13 CCMYKA_40 k y m c, alpha       15 CRGB48  3 words        16 CBGR48   3 words
//   17 CRGB64    4 words              18 CBGR64  4 words        19 CMONO16  grey word
//   20 CMONOA    grey, alpha bytes    21 CMONOA32 grey, alpha words
// A CMYK bitmap stored cyan first (colour order CMYK) reads and writes the same elements as one
// stored black first (KYMC): its bytes are reversed on the way. Kinds 2-6, 9 and 14 have no class:
// a bitmap holds whole 8- or 16-bit channels in one plane, without a palette, and file readers
// expand palette indices and packed words into such channels, so no bitmap has those layouts.
#include "platform/kernel/BaseBitmap.h"

#include <cstddef>
#include <cstdint>

namespace Kernel {

enum PixelIteratorType : int {
    PIT_NONE = 0,
    PIT_MONO = 1,
    PIT_RGB24 = 7,
    PIT_RGB32 = 8,
    PIT_BGR24 = 10,
    PIT_BGR32 = 11,
    PIT_CMYK_32 = 12,
    PIT_CMYKA_40 = 13,
    PIT_RGB48 = 15,
    PIT_BGR48 = 16,
    PIT_RGB64 = 17,
    PIT_BGR64 = 18,
    PIT_MONO16 = 19,
    PIT_MONOA = 20,
    PIT_MONOA32 = 21,
};

// The iterator kind of a bitmap's layout; PIT_NONE for a bitmap without pixels or a layout
// that has no iterator.
PixelIteratorType GetIteratorType(const CBaseBitmap& bitmap);

// Colour: the colour word (32 bits for 8-bit channels, 64 for 16-bit ones); Format: the
// format class; Element: one pixel in a row buffer; Channel: one stored channel value.
template <class Colour, class Format, class Element, class Channel>
class PIBASE {
public:
    using ColourWord = Colour;
    using ElementWord = Element;
    using ChannelType = Channel;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // bytes from row y to row y + 1
    int bytesPerPixel = 0;
    std::ptrdiff_t skip = 0; // from after a row's last clipped pixel to the next row's first
    BYTE* rowZero = nullptr;
    BYTE* current = nullptr; // pixel (x, y), null outside the clip
    CRect clip;              // right and bottom exclusive

    // The rectangle is left, top, right, bottom: a rectangle above the bitmap (top and bottom
    // both at most 0) is mirrored, reversed edges are swapped, and the result is cut to the
    // bitmap. Null clips to the whole bitmap.
    void SetClip(const CRect* rect)
    {
        if (!rect) {
            clip = CRect(0, 0, width, height);
            return;
        }
        CRect r = *rect;
        if (r.top <= 0 && r.bottom <= 0) {
            r.top = -r.top;
            r.bottom = -r.bottom;
        }
        r.NormalizeRect();
        if (r.left < 0) r.left = 0;
        if (r.top < 0) r.top = 0;
        if (r.right > width) r.right = width;
        if (r.bottom > height) r.bottom = height;
        clip = r;
    }
    // The pixels of this program stay addressable while a bitmap lives: nothing to lock.
    void Lock() {}
    // Positions at the clip's top-left pixel and sets the row skip.
    void Begin()
    {
        Lock();
        x = clip.left;
        y = clip.top;
        current = clip.IsRectEmpty() ? nullptr : Address(x, y);
        skip = stride - std::ptrdiff_t(clip.Width() > 0 ? clip.Width() : 0) * bytesPerPixel;
    }
    BYTE* Address(int column, int row) const
    {
        return rowZero + std::ptrdiff_t(row) * stride + std::ptrdiff_t(column) * bytesPerPixel;
    }
    // One pixel on; after a row's last clipped pixel, EndRow leads to the next row.
    void Step() { current += bytesPerPixel; }
    void EndRow() { current += skip; }

    // Row y's clipped pixels to and from elements, left to right; y lies inside the clip.
    virtual void ReadRow(int row, Element* elements)
    {
        Position(row);
        for (int i = clip.left; i < clip.right; ++i, current += bytesPerPixel)
            *elements++ = static_cast<const Format*>(this)->ReadElement(current);
    }
    virtual void WriteRow(int row, const Element* elements)
    {
        Position(row);
        for (int i = clip.left; i < clip.right; ++i, current += bytesPerPixel)
            static_cast<const Format*>(this)->WriteElement(current, *elements++);
    }

    // The element of stored bytes, little-endian; writing keeps its low bytes.
    Element ReadElement(const BYTE* pixel) const
    {
        Element value = 0;
        for (int i = bytesPerPixel - 1; i >= 0; --i) value = Element(value << 8) | pixel[i];
        return value;
    }
    void WriteElement(BYTE* pixel, Element value) const
    {
        for (int i = 0; i < bytesPerPixel; ++i, value >>= 8) pixel[i] = BYTE(value);
    }

protected:
    PIBASE(const CBaseBitmap& bitmap, int pixelBytes)
        : width(bitmap.Width()), height(bitmap.Height()), stride(bitmap.GetBytesPerScanline()),
          bytesPerPixel(pixelBytes), rowZero(const_cast<BYTE*>(bitmap.GetBits())), clip(0, 0, width, height)
    {
    }
    ~PIBASE() = default;
    PIBASE(const PIBASE&) = default;
    PIBASE& operator=(const PIBASE&) = default;

private:
    void Position(int row)
    {
        x = clip.left;
        y = row;
        current = clip.left < clip.right && row >= clip.top && row < clip.bottom ? Address(clip.left, row) : nullptr;
    }
};

// 8-bit red, green and blue as a colour word (red in bits 0-7, blue in 16-23).
constexpr DWORD RgbWord(unsigned red, unsigned green, unsigned blue) { return red | (green << 8) | (blue << 16); }
constexpr DWORD GreyWord(unsigned grey) { return RgbWord(grey, grey, grey); }

// Narrow classes read channels of one byte; the wide ones (kWide) hold 16-bit channels, whose
// 8-bit colour is each channel's high byte (byte 2i + 1 of word i).
#define ONDIX_PIXEL_CLASS(Name, Kind, Bytes, Element, Channel, Wide, Colour)                               \
    class Name final : public PIBASE<DWORD, Name, Element, Channel> {                                     \
    public:                                                                                                \
        static constexpr PixelIteratorType kKind = Kind;                                                   \
        static constexpr int kBytes = Bytes;                                                               \
        static constexpr bool kWide = Wide;                                                                \
        explicit Name(const CBaseBitmap& bitmap) : PIBASE(bitmap, Bytes) {}                                \
        DWORD Colour8(const BYTE* p) const { return Colour; }                                              \
    };

ONDIX_PIXEL_CLASS(CMONO, PIT_MONO, 1, DWORD, BYTE, false, GreyWord(p[0]))
ONDIX_PIXEL_CLASS(CRGB24, PIT_RGB24, 3, DWORD, BYTE, false, RgbWord(p[0], p[1], p[2]))
ONDIX_PIXEL_CLASS(CRGB32, PIT_RGB32, 4, DWORD, BYTE, false, RgbWord(p[0], p[1], p[2]))
ONDIX_PIXEL_CLASS(CBGR24, PIT_BGR24, 3, DWORD, BYTE, false, RgbWord(p[2], p[1], p[0]))
ONDIX_PIXEL_CLASS(CBGR32, PIT_BGR32, 4, DWORD, BYTE, false, RgbWord(p[2], p[1], p[0]))
ONDIX_PIXEL_CLASS(CRGB48, PIT_RGB48, 6, ULONGLONG, WORD, true, RgbWord(p[1], p[3], p[5]))
ONDIX_PIXEL_CLASS(CBGR48, PIT_BGR48, 6, ULONGLONG, WORD, true, RgbWord(p[5], p[3], p[1]))
ONDIX_PIXEL_CLASS(CRGB64, PIT_RGB64, 8, ULONGLONG, WORD, true, RgbWord(p[1], p[3], p[5]))
ONDIX_PIXEL_CLASS(CBGR64, PIT_BGR64, 8, ULONGLONG, WORD, true, RgbWord(p[5], p[3], p[1]))
ONDIX_PIXEL_CLASS(CMONO16, PIT_MONO16, 2, DWORD, WORD, true, GreyWord(p[1]))
ONDIX_PIXEL_CLASS(CMONOA, PIT_MONOA, 2, DWORD, BYTE, false, GreyWord(p[0]))
ONDIX_PIXEL_CLASS(CMONOA32, PIT_MONOA32, 4, DWORD, WORD, true, GreyWord(p[1]))
#undef ONDIX_PIXEL_CLASS

// CMYK: the element holds black in bits 0-7, yellow 8-15, magenta 16-23, cyan 24-31 (and alpha
// in 32-39 for kind 13), whichever of the two byte orders the bitmap stores.
template <class Format, PixelIteratorType Kind, int Bytes, class Element>
class CCMYKBase : public PIBASE<DWORD, Format, Element, BYTE> {
public:
    static constexpr PixelIteratorType kKind = Kind;
    static constexpr int kBytes = Bytes;
    static constexpr bool kWide = false;

    Element ReadElement(const BYTE* p) const
    {
        const int c = CyanAt(), step = c == 0 ? 1 : -1;
        Element value = Element(p[c]) << 24 | Element(p[c + step]) << 16 | Element(p[c + 2 * step]) << 8 |
                        Element(p[c + 3 * step]);
        if constexpr (Bytes == 5) value |= Element(p[4]) << 32;
        return value;
    }
    void WriteElement(BYTE* p, Element value) const
    {
        const int c = CyanAt(), step = c == 0 ? 1 : -1;
        p[c] = BYTE(value >> 24);
        p[c + step] = BYTE(value >> 16);
        p[c + 2 * step] = BYTE(value >> 8);
        p[c + 3 * step] = BYTE(value);
        if constexpr (Bytes == 5) p[4] = BYTE(value >> 32);
    }
    // Red, green and blue of the pixel by the kernel's CMYK conversion.
    DWORD Colour8(const BYTE* p) const { return UnpackColour(m_order, m_layout, p) & 0xFFFFFF; }

protected:
    explicit CCMYKBase(const CBaseBitmap& bitmap)
        : PIBASE<DWORD, Format, Element, BYTE>(bitmap, Bytes), m_order(bitmap.GetColourOrder()), m_layout(bitmap.GetLayout())
    {
    }

private:
    int CyanAt() const { return m_order == ColourOrder::CMYK ? 0 : 3; }
    int m_order;
    PixelLayout m_layout;
};

class CCMYK_32 final : public CCMYKBase<CCMYK_32, PIT_CMYK_32, 4, DWORD> {
public:
    explicit CCMYK_32(const CBaseBitmap& bitmap) : CCMYKBase(bitmap) {}
};
class CCMYKA_40 final : public CCMYKBase<CCMYKA_40, PIT_CMYKA_40, 5, ULONGLONG> {
public:
    explicit CCMYKA_40(const CBaseBitmap& bitmap) : CCMYKBase(bitmap) {}
};

// Runs visit with the iterator of the bitmap's kind (clip: the whole bitmap) and answers its
// result; a bitmap whose kind has no iterator calls nothing and answers false.
template <class Visit>
bool VisitPixels(const CBaseBitmap& bitmap, Visit&& visit)
{
    switch (GetIteratorType(bitmap)) {
    case PIT_MONO: { CMONO it(bitmap); return visit(it); }
    case PIT_RGB24: { CRGB24 it(bitmap); return visit(it); }
    case PIT_RGB32: { CRGB32 it(bitmap); return visit(it); }
    case PIT_BGR24: { CBGR24 it(bitmap); return visit(it); }
    case PIT_BGR32: { CBGR32 it(bitmap); return visit(it); }
    case PIT_CMYK_32: { CCMYK_32 it(bitmap); return visit(it); }
    case PIT_CMYKA_40: { CCMYKA_40 it(bitmap); return visit(it); }
    case PIT_RGB48: { CRGB48 it(bitmap); return visit(it); }
    case PIT_BGR48: { CBGR48 it(bitmap); return visit(it); }
    case PIT_RGB64: { CRGB64 it(bitmap); return visit(it); }
    case PIT_BGR64: { CBGR64 it(bitmap); return visit(it); }
    case PIT_MONO16: { CMONO16 it(bitmap); return visit(it); }
    case PIT_MONOA: { CMONOA it(bitmap); return visit(it); }
    case PIT_MONOA32: { CMONOA32 it(bitmap); return visit(it); }
    default: return false;
    }
}

} // namespace Kernel
