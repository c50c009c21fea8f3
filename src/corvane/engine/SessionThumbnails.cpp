// The session's side of the media list: the thumbnail workers' hand-off and the list's filter.
#include "platform/raster/filters/ArtisticParams.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/SessionMediaList.h"
#include "src/corvane/engine/ThumbnailRender.h"

#include <algorithm>

namespace OndixCorvane {

// Both workers get the window before the first image is queued, because the bulk thread reads its
// window without a lock once it runs. The parameters from GetFilterParams are a temporary that
// dies with the statement, which is enough since AddImage clones them.
void Corvane::StartThumbnails(OCNotifyWindow* window)
{
    m_bulkThumbnails.SetOwner(window);
    m_thumbnails.SetOwner(window);
    for (const std::unique_ptr<PhotoResource>& image : m_resources)
        m_bulkThumbnails.AddImage(image.get(), image->GetFilterParams(false).get());
    m_bulkThumbnails.Start();
}

// Afterwards neither worker touches an image any more. The bulk run is joined first. Clearing the
// owner before waiting means that a single render still finishing posts nothing.
void Corvane::StopThumbnails()
{
    m_bulkThumbnails.Abort();
    m_thumbnails.SetOwner(nullptr);
    m_thumbnails.WaitIdle();
}

PhotoResource* Corvane::HandleThumbnailNotify(std::unique_ptr<ThumbnailNotify> notify)
{
    if (!notify) return nullptr;
    // The pointer in the message may belong to an image that has since left the session, so it is
    // only compared by address and not dereferenced until found. For an unknown image the bitmap
    // is freed with the notify.
    const auto it = std::find_if(m_resources.begin(), m_resources.end(),
                                 [&](const std::unique_ptr<PhotoResource>& image) { return image.get() == notify->image; });
    if (it == m_resources.end()) return nullptr;
    PhotoResource& image = **it;
    image.SetThumbnail(std::move(notify->bitmap));
    if (m_pMediaList) m_pMediaList->RedrawImage(image);
    return &image;
}

void Corvane::RefreshThumbnail(PhotoResource* image)
{
    if (!GetUISettings().m_bMediaList) return;
    // The worker renders nothing without parameters: an empty set shows the picture as it is.
    const CCompositeFilterParams none;
    m_thumbnails.Request(image, &none);
}

void Corvane::RequestRealtimeThumbnail()
{
    if (GetUISettings().m_bMediaList && m_pRealtime) m_thumbnails.Request(m_pCurrent, m_pRealtime.get());
}

void Corvane::SetMediaList(SessionMediaList* list)
{
    m_pMediaList = list;
    // A newly attached list shows the current image as selected at once; passing null just
    // detaches.
    if (m_pMediaList) m_pMediaList->SelectImage(m_pCurrent);
}

std::unique_ptr<MediaFilter> Corvane::GetFilterDefaults()
{
    std::optional<MediaFilter> filter = MediaFilter::FromValues(m_filterDefaults);
    // The stored values are used up by one call, even when they gave no filter.
    m_filterDefaults.clear();
    return filter ? std::make_unique<MediaFilter>(*filter) : nullptr;
}

void Corvane::SetFilterDefaults(std::unique_ptr<MediaFilter> filter)
{
    if (filter)
        m_filterDefaults = filter->ToValues();
    else
        m_filterDefaults.clear();
}

} // namespace OndixCorvane
