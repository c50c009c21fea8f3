/*
 * Runs filters over rectangles by way of their in-place Do, and keeps progress as a position
 * between two atomic bounds. Apply picks the rectangle and calls the block Do, whose base version
 * filters a scratch copy and writes the rectangle back. DoFromCopy goes the other way, from the
 * in-place Do to the block Do, so a filter using it must override the block Do, or the two would
 * call each other without end.
 */
#include "platform/raster/filters/EffectFilter.h"

#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/SamplePlane.h"

#include <algorithm>

bool CEffectFilterProgress::SetProgress(int percent)
{
    const int low = m_minimum.load(), high = m_maximum.load();
    // With a range of 20 to 60, 50 percent stores 20 + 50 * 40 / 100 = 40; the product is taken in
    // 64 bits so that a wide range can't overflow it.
    m_position.store(low + int(std::int64_t(std::clamp(percent, 0, 100)) * (high - low) / 100));
    return !IsCancelRequested();
}

bool CEffectFilterProgress::StepProgress()
{
    const int high = m_maximum.load();
    int position = m_position.load();
    // A failed exchange reloads position, so concurrent steps are each counted and none goes past
    // the maximum.
    while (position < high && !m_position.compare_exchange_weak(position, position + 1)) {
    }
    return !IsCancelRequested();
}

void CEffectFilterProgress::SetDesiredRange(int minimum, int maximum)
{
    m_minimum.store(minimum);
    m_maximum.store(std::max(minimum, maximum));
    m_position.store(minimum);
}

int CEffectFilterProgress::GetPercent() const
{
    const int low = m_minimum.load(), high = m_maximum.load();
    if (high <= low) return 0;
    return int(std::int64_t(m_position.load() - low) * 100 / (high - low));
}

bool CEffectFilter::ReportProgress(std::int64_t done, std::int64_t total) const
{
    if (!m_progress || total <= 0) return true;
    return m_progress->SetProgress(int(done * 100 / total));
}

bool CEffectFilter::HandlesFormat(const Kernel::CBaseBitmap& bitmap) const
{
    return CSampleLayout(bitmap).valid;
}

bool CEffectFilter::Do(const FilterParamBlock& block, const O2DLtGeneral&)
{
    if (!block.output || !block.output->HasPixels()) return false;
    const Kernel::CBaseBitmap* input = block.input ? block.input : block.output;
    if (input->GetBitsPerPixel() != block.output->GetBitsPerPixel() || !HandlesFormat(*block.output)) return false;
    const CRect rect = block.rectNow & block.output->GetBounds() & input->GetBounds();
    if (rect.IsRectEmpty()) return true;
    // With a reach of 3, a span from 10 to 20 is read from 7 to 23, so pixels at the rectangle's
    // edge see their real neighbours.
    CRect read = rect;
    read.InflateRect(GetReach(), GetReach());
    read &= input->GetBounds();
    CRasterMemoryBitmap scratch;
    if (!scratch.Create(read.Width(), read.Height(), input->GetBitsPerPixel(), input->GetColourOrder(), 0))
        return false;
    scratch.BitBlt(0, 0, read.Width(), read.Height(), input, read.left, read.top);
    if (!Do(&scratch)) return false;
    return block.output->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &scratch, rect.left - read.left,
                                rect.top - read.top);
}

bool CEffectFilter::DoFromCopy(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap) return false;
    CRasterMemoryBitmap copy;
    if (!copy.Create(bitmap->Width(), bitmap->Height(), bitmap->GetBitsPerPixel(), bitmap->GetColourOrder(), 0))
        return false;
    copy.BitBlt(0, 0, bitmap->Width(), bitmap->Height(), bitmap, 0, 0);
    FilterParamBlock block;
    block.input = &copy;
    block.output = bitmap;
    block.rectNow = bitmap->GetBounds();
    return Do(block, O2DLtGeneral());
}

int CEffectFilter::Apply(const FilterParamBlock& block)
{
    if (IsAborting()) return kDone;
    if (!block.output || !block.output->HasPixels()) return kNoOutput;
    if (!HandlesFormat(*block.output)) return kBadFormat;
    FilterParamBlock whole = block;
    whole.rectNow = block.renderRect.IsRectEmpty() ? block.output->GetBounds() : block.renderRect;
    Do(whole, O2DLtGeneral());
    return kDone;
}
