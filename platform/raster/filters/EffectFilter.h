#pragma once
// The raster library's filter protocol: a filter is configured, given an optional progress
// sink, and run in place on a bitmap with Do.
#include "platform/kernel/BaseBitmap.h"

class CEffectFilterProgress {
public:
    virtual ~CEffectFilterProgress() = default;
    // Reports how far the work is, 0 to 100; false asks the filter to stop early.
    virtual bool SetProgress(int percent) = 0;
};

class CEffectFilter {
public:
    virtual ~CEffectFilter() = default;
    void SetProgress(CEffectFilterProgress* progress) { m_progress = progress; }
    CEffectFilterProgress* GetProgress() const { return m_progress; }
    // Runs the filter on the bitmap in place; false when the bitmap's layout is not one the
    // filter handles (8- or 16-bit samples) or the progress sink stopped it.
    virtual bool Do(Kernel::CBaseBitmap* bitmap) = 0;

protected:
    // Reports done of total steps; false when the sink asks to stop.
    bool ReportProgress(std::int64_t done, std::int64_t total) const;

private:
    CEffectFilterProgress* m_progress = nullptr;
};
