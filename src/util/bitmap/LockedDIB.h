#pragma once
// LockedDIB: a LockedBitmap whose pixels sit in the device-independent bitmap layout (a
// 40-byte info header, a 256-entry palette at 8 bits per pixel, then the rows) in one block,
// made by CreateBitmap or read from a ".bmp" file. CDIBSection is the same with the
// section's header and palette, used as an off-screen paint target.
#include "src/util/bitmap/LockedBitmap.h"

#include <filesystem>
#include <vector>

class LockedDIB : public LockedBitmap {
    DECLARE_SERIAL(LockedDIB)
public:
    // Storage states.
    enum State { kEmpty = 0, kLoaded = 2, kCreated = 3 };
    static constexpr size_t kHeaderSize = 40;
    static constexpr size_t kPaletteSize = 1024;

    // Widths and heights below 1 and depths other than 8, 24 and 32 give false.
    bool CreateBitmap(int width, int height, int bitsPerPixel, int colourOrder, int origin, bool clear,
                      DWORD fillColour) override;
    void Destroy() override;
    // Reads a ".bmp" file of any kind the BMP codec decodes: grey files give 8 bits per pixel
    // (a black-to-white palette), others 24, or 32 when they carry alpha; the block's header
    // says rows bottom-up and keeps the file's resolution. False for files the codec refuses,
    // with the bitmap left as it was.
    bool LoadFromFile(const std::filesystem::path& path);

    int Width() const override;
    int Height() const override;
    int GetBitsPerPixel() const override;
    int GetScanlinePadding() const override { return m_padding; }
    using Kernel::CBaseBitmap::GetBits;
    BYTE* GetBits() override { return m_block.empty() ? nullptr : m_block.data() + PixelOffset(); }
    const BYTE* GetBits() const override { return m_block.empty() ? nullptr : m_block.data() + PixelOffset(); }
    CRect GetClipRect() const override { return m_clip; }
    CRect SetClipRect(const CRect& rect) override;

    // A copy of the same depth (the whole block), and a rectangle at the same depth.
    Kernel::CPtr<LockedBitmap> Clone() const override;
    Kernel::CPtr<LockedBitmap> CopyRect(const CRect& rect) const override;

    // The header's pixels per metre as dots per inch.
    int GetXDpi() const;
    int GetYDpi() const;
    State GetState() const { return m_state; }
    // The header, palette and rows as one block (empty without pixels).
    const std::vector<BYTE>& GetBlock() const { return m_block; }

protected:
    // Builds the block: header with the given stored height, palette entries from paletteEntry.
    bool MakeBlock(int width, int height, int bitsPerPixel, LONG storedHeight, DWORD (*paletteEntry)(int));
    virtual Kernel::CPtr<LockedDIB> NewEmpty() const { return Kernel::CPtr<LockedDIB>(new LockedDIB); }

private:
    size_t PixelOffset() const;
    LONG HeaderLong(size_t offset) const;

    std::vector<BYTE> m_block;
    State m_state = kEmpty;
    int m_padding = 0;
    CRect m_clip;
};

class CDIBSection : public LockedDIB {
    DECLARE_SERIAL(CDIBSection)
public:
    // Rows top-down, a palette from black to white, and with clear always white.
    bool CreateBitmap(int width, int height, int bitsPerPixel, int colourOrder, int origin, bool clear,
                      DWORD fillColour) override;

protected:
    Kernel::CPtr<LockedDIB> NewEmpty() const override { return Kernel::CPtr<LockedDIB>(new CDIBSection); }
};
