// The render context's drawn rectangle and its recycled bitmaps: every pixel text changed lies
// in the rectangle (callers read only there), and a bitmap handed back comes out of the next
// context of its size white again, at each text quality, in 32-bit and in grey bitmaps (whose
// rows end in padding that another shape takes for pixels).
#include "platform/gdi/text/BitmapRC.h"
#include "platform/gdi/text/GDIFont.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>

namespace {

constexpr int kWidth = 160, kHeight = 60;

bool SetTestFont(OndixGDI::CGDIFont& font)
{
    constexpr char16_t kFace[] = u"DejaVu Sans";
    LOGFONTW logFont{};
    logFont.lfHeight = -40;
    logFont.lfWeight = FW_NORMAL;
    std::copy(std::begin(kFace), std::end(kFace), logFont.lfFaceName);
    return font.SetFont(logFont);
}

bool IsWhite(const OndixGDI::CLtBitmap& bitmap, int x, int y)
{
    const int bytes = bitmap.GetBytesPerPixel();
    const BYTE* p = bitmap.GetRow(y) + bytes * x;
    return std::all_of(p, p + bytes, [](BYTE b) { return b == 0xFF; });
}

TEST(BitmapRC, DrawnRectHoldsTheTextAndARecycledBitmapComesBackWhite)
{
    OndixGDI::CGDIFont font;
    if (!SetTestFont(font)) GTEST_SKIP() << "no outline font installed";
    struct Case { int quality, bits; };
    for (const Case c : {Case{0, 8}, Case{0, 32}, Case{OndixGDI::CBitmapRC::kTextQualityMonochrome, 32}}) {
        const int quality = c.quality;
        OndixGDI::CBitmapRC rc;
        ASSERT_TRUE(rc.Create(kWidth + 3, kHeight, c.bits)); // an odd width: grey rows are padded
        rc.SetTextQuality(quality);
        rc.SetBrush(RGB(0, 0, 0), 255);
        rc.SelectFont(&font);
        const CRect clip(0, 0, 120, kHeight); // the last letter is cut at the clip's edge
        ASSERT_TRUE(rc.TextOutW(8, 45, U"Wig W", {34, 12, 25, 14, 40}, 17, &clip, false, false));
        const CRect drawn = rc.GetDrawnRect();
        Kernel::CPtr<OndixGDI::CLtBitmap> bitmap = rc.Detach();
        ASSERT_TRUE(bitmap);
        EXPECT_FALSE(drawn.IsRectEmpty()) << quality;
        EXPECT_LE(drawn.right, clip.right) << quality;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth + 3; ++x)
                if (!IsWhite(*bitmap, x, y)) {
                    ASSERT_TRUE(drawn.PtInRect(CPoint(x, y))) << "pixel " << x << "," << y << " quality " << quality;
                }

        // Still held elsewhere: not taken back, and left as drawn.
        Kernel::CPtr<OndixGDI::CLtBitmap> held = bitmap;
        OndixGDI::CBitmapRC::Recycle(bitmap, drawn);
        OndixGDI::CBitmapRC other;
        ASSERT_TRUE(other.Create(kWidth + 3, kHeight, c.bits));
        EXPECT_NE(other.Detach().get(), held.get());
        bool inked = false;
        for (int y = drawn.top; y < drawn.bottom; ++y)
            for (int x = drawn.left; x < drawn.right; ++x) inked |= !IsWhite(*held, x, y);
        EXPECT_TRUE(inked) << quality;

        // Taken back, it comes out white for a context of its size, and for others of another
        // shape within its memory: the rows of the text fall elsewhere then, and one long row
        // reaches past the bytes the first rows took.
        const OndixGDI::CLtBitmap* const given = held.get();
        bitmap = nullptr;
        OndixGDI::CBitmapRC::Recycle(std::move(held), drawn);
        for (const CSize size : {CSize(kWidth, kHeight), CSize(kWidth - 30, kHeight + 8), CSize(kWidth * kHeight + 14, 1)}) {
            OndixGDI::CBitmapRC next;
            ASSERT_TRUE(next.Create(size.cx, size.cy, c.bits));
            EXPECT_TRUE(next.GetDrawnRect().IsRectEmpty());
            Kernel::CPtr<OndixGDI::CLtBitmap> again = next.Detach();
            ASSERT_EQ(again.get(), given) << quality;
            ASSERT_EQ(again->Width(), size.cx);
            ASSERT_EQ(again->Height(), size.cy);
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x)
                    ASSERT_TRUE(IsWhite(*again, x, y)) << "pixel " << x << "," << y << " quality " << quality << " bits " << c.bits;
            // Black where it says it drew, for the next round.
            const CRect marked(5, size.cy / 2, 70, size.cy);
            const size_t bytes = size_t(again->GetBytesPerPixel());
            for (int y = marked.top; y < marked.bottom; ++y)
                std::memset(again->GetRow(y) + bytes * size_t(marked.left), 0, bytes * size_t(marked.Width()));
            OndixGDI::CBitmapRC::Recycle(std::move(again), marked);
        }
    }
}

} // namespace
