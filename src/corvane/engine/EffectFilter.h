#pragma once
// EffectFilter: one render of a profile's filter stack, from its assembly to the taking of its
// result. It owns the composite the panels' effects are added to (group by group, each group
// under its own mask), the source image, a result (a copy of the source that the stack renders
// in place, or, where the stack's first effect renders from its input, a fresh bitmap it
// renders into from the source), an optional mask limiting the whole effect, and the switches
// that say how the render reports.
// Built and filled on the thread that owns it; rendered there (one-shot previews) or on the
// processing thread.
#include "platform/kernel/RefCount.h"
#include "platform/raster/filters/CompositeEffectFilter.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <memory>


namespace OndixCorvane {

class PhotoResource;

class EffectFilter {
public:
    // Render answers besides the composite's codes.
    static constexpr int kCancelled = -1;
    static constexpr int kNoSource = -3;

    // progress (may be null) is polled by the render; it only answers stop requests unless
    // showProgress. With cacheEnabled and no preview the render keeps a copy of the image after
    // each effect. image (may be null) is the session's image the render belongs to.
    EffectFilter(bool preview, bool showProgress, bool cacheEnabled, CEffectFilterProgress* progress,
                 PhotoResource* image);
    virtual ~EffectFilter();
    EffectFilter(const EffectFilter&) = delete;
    EffectFilter& operator=(const EffectFilter&) = delete;

    // Takes over a filter: a composite becomes the request's composite, any other filter the
    // only member of a new one.
    void SetFilter(std::unique_ptr<CEffectFilter> filter);
    // Closes the open group and opens a new, empty one.
    void StartGroup();
    // Adds the open group's composite to the main one, or drops it when it holds nothing.
    void EndGroup();
    // Where panels add their effects: the open group, else the main composite.
    CCompositeEffectFilter* GetComposite() { return m_group ? m_group.get() : m_composite.get(); }
    bool IsEmpty() const { return m_composite->IsEmpty(); }

    // Binds the input image: the composite must handle its pixels. False without a bitmap; an
    // image the stack cannot take, or a copy that cannot be made, also tells the user
    // "Out of memory" unless quiet (renders on worker threads).
    bool SetBitmap(const LockedBitmap* bitmap, bool quiet = false);
    // The request keeps its own copy of the mask (none for null).
    void SetMask(const LockedBitmap* mask);
    Kernel::CPtr<LockedBitmap> GetResult() const { return m_result; }
    const LockedBitmap* GetSource() const { return m_source.get(); }

    // Renders on the calling thread: the stack into the result, then, with a mask, the result
    // mixed back with the source through it. 0 done, kCancelled when the progress stopped it,
    // kNoSource before SetBitmap, or the composite's error code.
    int Render();
    // The end of a reporting render's progress.
    void EndProgress() { m_composite->EndProgress(); }

    bool IsPreview() const { return m_preview; }
    bool ShowsProgress() const { return m_showProgress; }
    bool IsGrouped() const { return m_grouped; }
    PhotoResource* GetImage() const { return m_image; }
    // The images after each effect of a caching render, in stack order.
    const CCompositeEffectFilter::Intermediates& GetIntermediates() const { return m_intermediates; }

    // The dialog's image cache: the generation it was made for and the first panel rendered.
    int m_generation = 0;
    int m_firstPlugin = 0;

private:
    std::unique_ptr<CCompositeEffectFilter> m_composite;
    std::unique_ptr<CCompositeEffectFilter> m_group;
    Kernel::CPtr<LockedBitmap> m_source;
    Kernel::CPtr<LockedBitmap> m_mask;
    Kernel::CPtr<LockedBitmap> m_result;
    bool m_resultIsCopy = true; // of the source; else its pixels are unset until Render
    CEffectFilterProgress* m_progress;
    PhotoResource* m_image;
    CCompositeEffectFilter::Intermediates m_intermediates;
    bool m_preview;
    bool m_cacheEnabled;
    bool m_grouped = false;
    bool m_showProgress;
};

} // namespace OndixCorvane
