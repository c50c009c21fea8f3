#include "platform/raster/filters/CompositeEffectFilter.h"

#include "platform/raster/MaskedBlend.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <algorithm>
#include <vector>

namespace {
// The progress of one step: its percentages become its share of the whole stack, and it stops
// when the stack's progress asks to. A stack that only polls for a stop passes no percentage on.
class CStepProgress : public CEffectFilterProgress {
public:
    CStepProgress(CEffectFilterProgress* whole, size_t index, size_t count, bool cancelOnly)
        : m_whole(whole), m_index(index), m_count(count), m_cancelOnly(cancelOnly)
    {
    }
    bool IsCancelRequested() override { return m_whole && m_whole->IsCancelRequested(); }
    bool SetProgress(int percent) override
    {
        if (m_cancelOnly) return !IsCancelRequested();
        return !m_whole || m_whole->SetProgress(int((m_index * 100 + size_t(std::max(percent, 0))) / m_count));
    }
    bool StepProgress() override { return !IsCancelRequested(); }

private:
    CEffectFilterProgress* m_whole;
    size_t m_index, m_count;
    bool m_cancelOnly;
};

// A bitmap of the picture's size and format, its pixels not set.
Kernel::CPtr<Kernel::CBaseBitmap> BlankLike(const Kernel::CBaseBitmap& bitmap)
{
    Kernel::CPtr<Kernel::CBaseBitmap> blank(new CRasterMemoryBitmap);
    if (!blank->Create(bitmap.Width(), bitmap.Height(), bitmap.GetBitsPerPixel(), bitmap.GetColourOrder(),
                       bitmap.GetBitmapOrigin()))
        return nullptr;
    return blank;
}

Kernel::CPtr<Kernel::CBaseBitmap> CopyOf(const Kernel::CBaseBitmap& bitmap)
{
    Kernel::CPtr<Kernel::CBaseBitmap> copy = BlankLike(bitmap);
    if (!copy || !copy->BitBlt(0, 0, bitmap.Width(), bitmap.Height(), &bitmap, 0, 0)) return nullptr;
    return copy;
}

// A filter that renders from its input, run from one bitmap into another of the same size.
bool RenderFrom(CEffectFilter& filter, const Kernel::CBaseBitmap& from, Kernel::CBaseBitmap* to)
{
    if (auto* group = dynamic_cast<CCompositeEffectFilter*>(&filter)) return group->DoFrom(from, to);
    FilterParamBlock block;
    block.input = const_cast<Kernel::CBaseBitmap*>(&from); // read only
    block.output = to;
    block.renderRect = block.rectNow = to->GetBounds();
    return filter.Do(block, O2DLtGeneral());
}
} // namespace

void CCompositeEffectFilter::SetProgress(CEffectFilterProgress* progress, bool cancelOnly)
{
    SetProgress(progress);
    m_cancelOnly = cancelOnly;
}

void CCompositeEffectFilter::EndProgress()
{
    if (GetProgress() && !m_cancelOnly) GetProgress()->SetProgress(100);
}

bool CCompositeEffectFilter::Do(Kernel::CBaseBitmap* bitmap)
{
    return bitmap && DoFrom(*bitmap, bitmap);
}

bool CCompositeEffectFilter::Do(const FilterParamBlock& block, const O2DLtGeneral& transform)
{
    Kernel::CBaseBitmap* output = block.output;
    const Kernel::CBaseBitmap* input = block.input ? block.input : output;
    const bool whole = output && output->HasPixels() && input->GetSize() == output->GetSize() &&
                       input->GetBitsPerPixel() == output->GetBitsPerPixel() &&
                       input->GetColourOrder() == output->GetColourOrder() &&
                       (block.rectNow & output->GetBounds()) == output->GetBounds();
    if (!whole) return CEffectFilter::Do(block, transform);
    return HandlesFormat(*output) && DoFrom(*input, output);
}

bool CCompositeEffectFilter::DoFrom(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap* bitmap)
{
    Kernel::CPtr<Kernel::CBaseBitmap> mask = m_mask;
    if (!mask && m_outline && bitmap) {
        const CSize size = bitmap->GetSize();
        mask = m_outline->GenerateMask(size.cx, size.cy);
        if (!mask) return false;
    }
    if (!mask) return RunFilters(source, bitmap);
    // In place, the image as it was is a copy taken first.
    const Kernel::CPtr<Kernel::CBaseBitmap> copy = &source == bitmap ? CopyOf(source) : nullptr;
    const Kernel::CBaseBitmap* before = &source == bitmap ? copy.get() : &source;
    if (!before || !RunFilters(source, bitmap)) return false;
    // A mask that does not fit the image leaves the effect on the whole image.
    BlendWithMask(bitmap, before, mask.get(), true);
    return true;
}

bool CCompositeEffectFilter::RunFirst(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap* bitmap)
{
    CEffectFilter& first = *m_filters.front();
    if (&source != bitmap && first.RendersFromInput()) return RenderFrom(first, source, bitmap);
    // The others run in place on a copy of the source.
    if (&source != bitmap && !bitmap->BitBlt(0, 0, bitmap->Width(), bitmap->Height(), &source, 0, 0)) return false;
    return first.Do(bitmap);
}

bool CCompositeEffectFilter::RunFilters(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap* bitmap)
{
    if (m_filters.empty())
        return &source == bitmap || bitmap->BitBlt(0, 0, bitmap->Width(), bitmap->Height(), &source, 0, 0);
    // A filter after the first that renders from its input reads the picture the filter before
    // it wrote and writes the other of two bitmaps, so that nothing copies the picture for it
    // to read; the turns are laid out from the last filter, which writes into bitmap.
    std::vector<bool> intoSpare(m_filters.size(), false);
    for (size_t i = m_filters.size() - 1; i > 0; --i)
        intoSpare[i - 1] = m_filters[i]->RendersFromInput() != intoSpare[i];
    Kernel::CPtr<Kernel::CBaseBitmap> spare;
    if (std::find(intoSpare.begin(), intoSpare.end(), true) != intoSpare.end() && !(spare = BlankLike(*bitmap)))
        return false;
    for (size_t i = 0; i < m_filters.size(); ++i) {
        if (IsAborting()) return false;
        Kernel::CBaseBitmap* to = intoSpare[i] ? spare.get() : bitmap;
        CStepProgress step(GetProgress(), i, m_filters.size(), m_cancelOnly);
        m_filters[i]->SetProgress(&step);
        const bool done = i == 0                                 ? RunFirst(source, to)
                          : m_filters[i]->RendersFromInput() ? RenderFrom(*m_filters[i], intoSpare[i - 1] ? *spare : *bitmap, to)
                                                             : m_filters[i]->Do(to);
        m_filters[i]->SetProgress(nullptr);
        if (!done) return false;
        if (m_intermediates) m_intermediates->push_back(CopyOf(*to));
        if (!m_cancelOnly && !ReportProgress(std::int64_t(i + 1), std::int64_t(m_filters.size()))) return false;
    }
    return !IsAborting();
}

bool CCompositeEffectFilter::HandlesFormat(const Kernel::CBaseBitmap& bitmap) const
{
    for (const auto& filter : m_filters)
        if (!filter->HandlesFormat(bitmap)) return false;
    return CEffectFilter::HandlesFormat(bitmap);
}

int CCompositeEffectFilter::GetReach() const
{
    int reach = 0;
    for (const auto& filter : m_filters) reach += filter->GetReach();
    return reach;
}
