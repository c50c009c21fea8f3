#pragma once
// CCompositeEffectFilter: a stack of effect filters applied one after another to the same
// bitmap; the progress runs over the whole stack. The one kind of filter long enough to run
// on a worker thread of its own while the user interface waits. A composite may keep a copy of
// the image after each of its filters (for renders that start again further down the stack),
// and may be limited to a mask: its filters then run on the whole image and the result is
// mixed back with the image as it was, by the mask.
#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/FilterParamsMask.h"

#include <memory>
#include <vector>

class CCompositeEffectFilter : public CEffectFilter {
public:
    using Intermediates = std::vector<Kernel::CPtr<Kernel::CBaseBitmap>>;

    void AddFilter(std::unique_ptr<CEffectFilter> filter) { m_filters.push_back(std::move(filter)); }
    size_t GetFilterCount() const { return m_filters.size(); }
    bool IsEmpty() const { return m_filters.empty(); }
    const CEffectFilter* GetFilter(size_t index) const { return m_filters[index].get(); }

    using CEffectFilter::SetProgress;
    // With cancelOnly the progress is only asked whether to stop; no percentage reaches it.
    void SetProgress(CEffectFilterProgress* progress, bool cancelOnly);
    // Tells a reporting progress that the whole stack is done.
    void EndProgress();
    // After each filter a copy of the image is appended to the list; null keeps none.
    void KeepIntermediates(Intermediates* list) { m_intermediates = list; }
    // An 8-bit grey mask of the image's size limiting the stack's effect; null lifts it.
    void SetMask(Kernel::CPtr<Kernel::CBaseBitmap> mask) { m_mask = std::move(mask); }
    const Kernel::CBaseBitmap* GetMask() const { return m_mask.get(); }
    // A named outline limiting the stack, filled at the size of the image it runs on; a mask
    // bitmap set with SetMask goes first.
    void SetOutlineMask(Kernel::CPtr<CFilterParamsMask> outline) { m_outline = std::move(outline); }

    bool Do(Kernel::CBaseBitmap* bitmap) override;
    // A block of the whole output renders through DoFrom, with no scratch copy of the picture;
    // a part of it goes the base's way.
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
    // Do into a bitmap of the source's size and layout whose pixels need not be set: the first
    // filter renders from the source where it renders from its input (else on a copy of it),
    // the others that render from their input from the picture before them into a second
    // bitmap, the rest in place; a mask mixes back with the source.
    bool DoFrom(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap* bitmap);
    bool RendersFromInput() const override { return !m_filters.empty() && m_filters.front()->RendersFromInput(); }
    bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override;
    int GetReach() const override;

private:
    bool RunFilters(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap* bitmap);
    bool RunFirst(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap* bitmap);

    std::vector<std::unique_ptr<CEffectFilter>> m_filters;
    bool m_cancelOnly = false;
    Intermediates* m_intermediates = nullptr;
    Kernel::CPtr<Kernel::CBaseBitmap> m_mask;
    Kernel::CPtr<CFilterParamsMask> m_outline;
};
