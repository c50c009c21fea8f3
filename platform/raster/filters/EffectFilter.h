#pragma once
// The raster library's filter protocol. A filter is configured, given an optional progress
// object, and run either in place on a whole bitmap (Do with a bitmap) or through a parameter
// block: Do with a block renders the block's rectangle to render now from its input bitmap
// into its output bitmap, and may be called concurrently for disjoint rectangles of one
// output; Apply renders the whole target and answers a result code.
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/BaseBitmap.h"

#include <atomic>
#include <cstdint>

// Progress of one filter run: the filter reports percentages or steps of a desired range, and
// asks whether it should stop.
class CEffectFilterProgress {
public:
    virtual ~CEffectFilterProgress() = default;
    // True when the run is to stop; the filter then returns early.
    virtual bool IsCancelRequested() { return false; }
    // Reports how far the work is, 0 to 100; false asks the filter to stop early.
    virtual bool SetProgress(int percent);
    // One more step of the desired range; false asks the filter to stop early.
    virtual bool StepProgress();

    void SetDesiredRange(int minimum, int maximum);
    // The current position within the desired range as a percentage (0 without a range).
    int GetPercent() const;

private:
    std::atomic<int> m_minimum{0}, m_maximum{100}, m_position{0};
};

// What one render hands a filter, in the order the preview worker fills it.
struct FilterParamBlock {
    Kernel::CBaseBitmap* input = nullptr;  // read; may be the output (then rendered in place)
    Kernel::CBaseBitmap* output = nullptr; // written inside the rectangle to render now
    const Kernel::CBaseBitmap* mask = nullptr;
    const Kernel::CBaseBitmap* layerMask = nullptr;
    CRect layerMaskBounds;
    BYTE layerMaskOutside = 0;
    CRect renderRect; // the whole part that is filtered
    CRect rectNow;    // the part to render in this call (a tile, or the render rectangle)
    DWORD foreground = 0;
    DWORD background = 0;
};

class CEffectFilter {
public:
    // Apply's answers.
    static constexpr int kDone = 0;
    static constexpr int kNoOutput = -2;
    static constexpr int kBadFormat = -4;

    virtual ~CEffectFilter() = default;
    void SetProgress(CEffectFilterProgress* progress) { m_progress = progress; }
    CEffectFilterProgress* GetProgress() const { return m_progress; }

    // Runs the filter on the bitmap in place; false when the bitmap's layout is not one the
    // filter handles (8- or 16-bit samples) or the progress sink stopped it.
    virtual bool Do(Kernel::CBaseBitmap* bitmap) = 0;
    // Renders the block's rectangle to render now (cut to the output) from its input into its
    // output. The base reads the rectangle grown by GetReach into a scratch bitmap, runs the
    // in-place Do on it and writes the rectangle back; filters that can read their input
    // directly override it. False on a format the filter does not handle or a stop.
    virtual bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform);
    // Renders the whole target: the render rectangle (the whole output when it is empty) of
    // the block's input, or of the output itself without one. 0 done (also when stopped),
    // -2 no output bitmap, -4 a pixel format the filter does not handle.
    virtual int Apply(const FilterParamBlock& block);

    // How far beyond a pixel the filter reads: the margin a tile needs around it.
    virtual int GetReach() const { return 0; }
    // True when each output pixel is made from the same input pixel alone, so that the filter
    // may render into its input, a part at a time.
    virtual bool MapsEachPixelAlone() const { return false; }
    // True when the block Do reads its input straight (no scratch copy of it) and writes every
    // pixel of the rectangle, so that rendering a copy of a bitmap from the bitmap costs less
    // than copying it first and rendering the copy in place.
    virtual bool RendersFromInput() const { return false; }
    // True when the filter handles the bitmap's pixel format.
    virtual bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const;

    // True when the progress object asks the run to stop.
    bool IsAborting() const { return m_progress && m_progress->IsCancelRequested(); }

protected:
    // The in-place Do of a filter whose block Do reads around each pixel: renders the whole
    // bitmap through the block Do from an unchanged copy.
    bool DoFromCopy(Kernel::CBaseBitmap* bitmap);
    // Reports done of total steps; false when the sink asks to stop.
    bool ReportProgress(std::int64_t done, std::int64_t total) const;

private:
    CEffectFilterProgress* m_progress = nullptr;
};
