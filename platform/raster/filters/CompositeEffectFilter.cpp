#include "platform/raster/filters/CompositeEffectFilter.h"

#include <algorithm>

namespace {
// The progress of one step: its percentages become its share of the whole stack, and it stops
// when the stack's progress asks to.
class CStepProgress : public CEffectFilterProgress {
public:
    CStepProgress(CEffectFilterProgress* whole, size_t index, size_t count) : m_whole(whole), m_index(index), m_count(count) {}
    bool IsCancelRequested() override { return m_whole && m_whole->IsCancelRequested(); }
    bool SetProgress(int percent) override
    {
        return !m_whole || m_whole->SetProgress(int((m_index * 100 + size_t(std::max(percent, 0))) / m_count));
    }
    bool StepProgress() override { return !IsCancelRequested(); }

private:
    CEffectFilterProgress* m_whole;
    size_t m_index, m_count;
};
} // namespace

bool CCompositeEffectFilter::Do(Kernel::CBaseBitmap* bitmap)
{
    for (size_t i = 0; i < m_filters.size(); ++i) {
        if (IsAborting()) return false;
        CStepProgress step(GetProgress(), i, m_filters.size());
        m_filters[i]->SetProgress(&step);
        const bool done = m_filters[i]->Do(bitmap);
        m_filters[i]->SetProgress(nullptr);
        if (!done || !ReportProgress(std::int64_t(i + 1), std::int64_t(m_filters.size()))) return false;
    }
    return true;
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
