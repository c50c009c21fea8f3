/*
 * Carries one render from an assembled stack of filters to a finished bitmap. Filters go into the
 * open group or the main composite, SetBitmap allocates a result to suit the stack, and Render
 * runs the stack and blends the outcome with the source through the mask. An open group has to be
 * closed with EndGroup, and the stack completed, before SetBitmap, because its format check and
 * its choice between a copy and a fresh bitmap look only at the main composite as it stands then.
 */
#include "src/corvane/engine/EffectFilter.h"

#include "platform/common/OCMessage.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "platform/raster/MaskedBlend.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/bitmap/LockedLTB.h"

#include <new>

namespace OndixCorvane {

namespace {
// A bitmap of the picture's size and layout, its pixels not set.
Kernel::CPtr<LockedBitmap> FreshLike(const LockedBitmap& picture)
{
    Kernel::CPtr<LockedBitmap> fresh(new LockedLTB);
    if (!fresh->Create(picture.Width(), picture.Height(), picture.GetBitsPerPixel(), picture.GetColourOrder(),
                       picture.GetBitmapOrigin()))
        return nullptr;
    return fresh;
}
} // namespace

EffectFilter::EffectFilter(bool preview, bool showProgress, bool cacheEnabled, CEffectFilterProgress* progress,
                           PhotoResource* image)
    : m_composite(std::make_unique<CCompositeEffectFilter>()), m_progress(progress), m_image(image),
      m_preview(preview), m_cacheEnabled(cacheEnabled), m_showProgress(showProgress)
{
    if (progress) m_composite->SetProgress(progress, !showProgress);
    if (!preview && cacheEnabled) m_composite->KeepIntermediates(&m_intermediates);
}

EffectFilter::~EffectFilter() = default;

void EffectFilter::SetFilter(std::unique_ptr<CEffectFilter> filter)
{
    auto composite = std::unique_ptr<CCompositeEffectFilter>(dynamic_cast<CCompositeEffectFilter*>(filter.get()));
    if (composite) {
        // Both pointers own the same object after the cast, so filter has to let go or it would be
        // deleted twice.
        filter.release();
    } else {
        composite = std::make_unique<CCompositeEffectFilter>();
        if (filter) composite->AddFilter(std::move(filter));
    }
    m_composite = std::move(composite);
    // Progress and the intermediates were set on the composite just replaced, so the new one needs
    // them again.
    if (m_progress) m_composite->SetProgress(m_progress, !m_showProgress);
    if (!m_preview && m_cacheEnabled) m_composite->KeepIntermediates(&m_intermediates);
}

void EffectFilter::StartGroup()
{
    EndGroup();
    m_group = std::make_unique<CCompositeEffectFilter>();
    if (!m_preview && m_cacheEnabled) m_grouped = true;
}

void EffectFilter::EndGroup()
{
    if (!m_group) return;
    // Either branch leaves m_group null, so GetComposite returns the main composite again.
    if (m_group->IsEmpty())
        m_group.reset();
    else
        m_composite->AddFilter(std::move(m_group));
}

bool EffectFilter::SetBitmap(const LockedBitmap* bitmap, bool quiet)
{
    if (!bitmap) return false;
    m_source = nullptr;
    m_result = nullptr;
    try {
        if (bitmap->HasPixels() && m_composite->HandlesFormat(*bitmap)) {
            // Shares the caller's bitmap instead of copying it, so its pixels must stay unchanged
            // until Render has read them.
            m_source = const_cast<LockedBitmap*>(bitmap);
            // Copying the source only for the first effect to overwrite it would pass over
            // the picture twice.
            m_resultIsCopy = !m_composite->RendersFromInput();
            m_result = m_resultIsCopy ? bitmap->Clone() : FreshLike(*bitmap);
        }
    } catch (const std::bad_alloc&) {
        // The source may already be set here; the check below then drops it, and Render answers
        // kNoSource.
        m_result = nullptr;
    }
    if (m_source && m_result) return true;
    m_source = nullptr;
    if (!quiet) OCShowMessage(OCMessageKind::Error, LoadResourceString(IDS_OUT_OF_MEMORY));
    return false;
}

void EffectFilter::SetMask(const LockedBitmap* mask)
{
    m_mask = mask ? mask->Clone() : nullptr;
}

int EffectFilter::Render()
{
    if (!m_source || !m_result) return kNoSource;
    // Rendering in place uses up the copy: a second Render would start from the first one's output
    // unless SetBitmap is called in between.
    const bool done = m_resultIsCopy ? m_composite->Do(m_result.get()) : m_composite->DoFrom(*m_source, m_result.get());
    if (!done) return m_composite->IsAborting() ? kCancelled : CEffectFilter::kBadFormat;
    if (m_mask) BlendWithMask(m_result.get(), m_source.get(), m_mask.get(), true);
    return CEffectFilter::kDone;
}

} // namespace OndixCorvane
