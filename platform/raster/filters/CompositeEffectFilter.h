#pragma once
// CCompositeEffectFilter: a stack of effect filters applied one after another to the same
// bitmap; the progress runs over the whole stack. The one kind of filter long enough to run
// on a worker thread of its own while the user interface waits.
#include "platform/raster/filters/EffectFilter.h"

#include <memory>
#include <vector>

class CCompositeEffectFilter : public CEffectFilter {
public:
    void AddFilter(std::unique_ptr<CEffectFilter> filter) { m_filters.push_back(std::move(filter)); }
    size_t GetFilterCount() const { return m_filters.size(); }

    bool Do(Kernel::CBaseBitmap* bitmap) override;
    bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override;
    int GetReach() const override;

private:
    std::vector<std::unique_ptr<CEffectFilter>> m_filters;
};
