#include "platform/raster/filters/EffectFilter.h"

bool CEffectFilter::ReportProgress(std::int64_t done, std::int64_t total) const
{
    if (!m_progress || total <= 0) return true;
    return m_progress->SetProgress(int(done * 100 / total));
}
