#pragma once
// What border matting reads of a picture and keeps per pixel: colours in red, green, blue order
// (a grey pixel gives three equal components), boundary samples of the known regions, and the
// nearest sample of each kind found for an unknown pixel. Pictures are 8 or 16 bits a channel,
// three colour channels (either order) with or without alpha, or grey.
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/ColourOrder.h"

#include <cstdint>
#include <limits>

struct MattingColour {
    float c0 = 0, c1 = 0, c2 = 0;
};

// A known pixel next to the unknown band: its colour (0 to 255) and position.
struct MattingSample {
    float c0 = 0, c1 = 0, c2 = 0;
    std::int32_t x = 0, y = 0;
};

// The nearest sample of a list (its index, -1 for none) and its distance in grid steps.
struct NearestSample {
    std::int64_t index = -1;
    float distance = std::numeric_limits<float>::infinity();
};

class MattingPixels {
public:
    explicit MattingPixels(const Kernel::CBaseBitmap& bitmap)
        : m_bitmap(bitmap), m_layout(bitmap.GetLayout()), m_grey(m_layout.ColourChannels() != 3),
          m_bytes(m_layout.BytesPerSample()), m_red(bitmap.GetColourOrder() == Kernel::ColourOrder::RGB ? 0 : 2)
    {
    }

    int Width() const { return m_bitmap.Width(); }
    int Height() const { return m_bitmap.Height(); }
    bool IsGrey() const { return m_grey; }

    // The colour at (x, y) on the 0 to 255 scale (16-bit values x 255 / 65535).
    MattingColour Read(int x, int y) const
    {
        const MattingColour c = ReadStored(x, y);
        if (m_bytes == 1) return c;
        const float scale = 255.0f / 65535.0f;
        return {c.c0 * scale, c.c1 * scale, c.c2 * scale};
    }

    // The colour as stored (0 to 255, or 0 to 65535 at 16 bits).
    MattingColour ReadStored(int x, int y) const
    {
        const BYTE* p = m_bitmap.GetBits(CPoint(x, y));
        if (m_grey) {
            const float v = float(Kernel::ReadSample(p, 0, m_bytes));
            return {v, v, v};
        }
        return {float(Kernel::ReadSample(p, m_red, m_bytes)), float(Kernel::ReadSample(p, 1, m_bytes)),
                float(Kernel::ReadSample(p, 2 - m_red, m_bytes))};
    }

private:
    const Kernel::CBaseBitmap& m_bitmap;
    Kernel::PixelLayout m_layout;
    bool m_grey;
    int m_bytes;
    int m_red; // the sample index of red
};
