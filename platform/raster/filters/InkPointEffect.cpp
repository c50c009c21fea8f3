/*
 * Runs an ink function over the pixels of a CMYK bitmap and passes other bitmaps to the wrapped
 * effect. The whole-bitmap Do only fills a block and calls the block form, where samples become
 * levels, are changed and are quantised back.
 */
#include "platform/raster/filters/InkPointEffect.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/FloatPicture.h"
#include "platform/raster/filters/PictureEffect.h"

#include <algorithm>

bool IsInkBitmap(const Kernel::CBaseBitmap& bitmap)
{
    // The pixel loop takes samples 0 to 3 as the inks, hence the check for exactly four colour
    // channels.
    return bitmap.GetColourOrder() == Kernel::ColourOrder::CMYK && PictureFormatHandled(bitmap) &&
           bitmap.GetLayout().ColourChannels() == 4;
}

CInkPointEffect::CInkPointEffect(std::unique_ptr<CEffectFilter> picture, InkMap inks)
    : m_picture(std::move(picture)), m_inks(std::move(inks))
{
}

bool CInkPointEffect::HandlesFormat(const Kernel::CBaseBitmap& bitmap) const
{
    return IsInkBitmap(bitmap) || m_picture->HandlesFormat(bitmap);
}

bool CInkPointEffect::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap) return false;
    FilterParamBlock block;
    block.output = bitmap;
    block.rectNow = bitmap->GetBounds();
    return Do(block, O2DLtGeneral());
}

bool CInkPointEffect::Do(const FilterParamBlock& block, const O2DLtGeneral& transform)
{
    // A null output also goes to the wrapped effect, whose result is returned as it is.
    if (!block.output || !IsInkBitmap(*block.output)) {
        m_picture->SetProgress(GetProgress());
        return m_picture->Do(block, transform);
    }
    const std::optional<CRenderArea> area = RenderAreaOf(block);
    if (IsAborting() || !area) return false;
    const Kernel::PixelLayout layout = block.output->GetLayout();
    const int bytes = layout.BytesPerSample(), alpha = layout.alphaIndex;
    const float top = bytes == 2 ? 65535.0f : 255.0f;
    const int bytesPerPixel = block.output->GetBytesPerPixel();
    const CRect& rect = area->rect;
    ForPictureRows(rect.Height(), [&](int row) {
        const int y = rect.top + row;
        const BYTE* in = area->input->GetBits(CPoint(rect.left, y));
        BYTE* out = block.output->GetBits(CPoint(rect.left, y));
        // Both pointers advance by the output's pixel size, so the input must have the same
        // layout.
        for (int x = rect.left; x < rect.right; ++x, in += bytesPerPixel, out += bytesPerPixel) {
            // All values of a pixel are read before any is written, so input and output may be the
            // same bitmap.
            float inks[5];
            for (int c = 0; c < 4; ++c) inks[c] = SampleLevel(Kernel::ReadSample(in, c, bytes), top);
            // Without an alpha channel the function sees 1, and its change to that value is
            // dropped.
            inks[4] = alpha >= 0 ? SampleLevel(Kernel::ReadSample(in, alpha, bytes), top) : 1.0f;
            m_inks(inks, x, y);
            for (int c = 0; c < 4; ++c) Kernel::WriteSample(out, c, bytes, QuantiseLevel(inks[c], top));
            if (alpha >= 0) Kernel::WriteSample(out, alpha, bytes, QuantiseLevel(inks[4], top));
        }
    });
    // After an abort the result is false, though rows already written stay changed.
    return !IsAborting();
}
