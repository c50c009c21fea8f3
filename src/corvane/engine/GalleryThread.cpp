/*
 * Requests pass from the caller through the loop to its worker, where a walk renders one profile
 * after another and posts each picture as soon as it is done. The window pointer is the state both
 * sides touch, so it is read and written under its lock. The session pointer has no lock and is
 * read when a walk starts.
 */
#include "src/corvane/engine/GalleryThread.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/EffectFilter.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/engine/ProfileEffects.h"
#include "src/corvane/engine/WorkerMessages.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <algorithm>

namespace OndixCorvane {

struct GalleryThread::Job {
    Kernel::CPtr<LockedBitmap> thumbnail;
    O2DLtScale scale{1, 1};
};

GalleryThread::GalleryThread()
    : m_loop([this](std::unique_ptr<Job>& job) { Walk(job); }, [](const Job&) { return true; })
{
}

// Ends the worker while the members its walk uses still exist.
GalleryThread::~GalleryThread() { m_loop.Stop(); }

// Post holds the same lock while posting, so once this returns nothing more is posted to the
// previous window.
void GalleryThread::SetWindow(OCNotifyWindow* window)
{
    std::lock_guard lock(m_windowLock);
    m_window = window;
}

void GalleryThread::Request(const LockedBitmap* thumbnail, const O2DLtScale& scale)
{
    if (!thumbnail) return;
    {
        // Pictures nobody is shown are not rendered.
        std::lock_guard lock(m_windowLock);
        if (!m_window) return;
    }
    auto job = std::make_unique<Job>();
    // The job holds a counted pointer, not a copy of the pixels; the cast is needed only because
    // the pointer type is not const.
    job->thumbnail = const_cast<LockedBitmap*>(thumbnail);
    job->scale = scale;
    m_loop.Submit(std::move(job));
}

void GalleryThread::Walk(std::unique_ptr<Job>& job)
{
    if (!m_session) return;
    const std::vector<GUID>& palettes = m_session->GetUISettings().m_Palettes;
    for (const auto& clan : m_session->GetClans()) {
        // The quick-add clan (kind 0) has no pictures.
        if (clan->GetKind() == 0 || std::find(palettes.begin(), palettes.end(), clan->GetGuid()) == palettes.end())
            continue;
        for (const auto& family : clan->GetFamilies())
            for (const auto& profile : family->GetProfiles()) {
                if (profile->IsLivePreview()) {
                    Kernel::CPtr<LockedBitmap> picture;
                    // Catalogue entries render with their filters' defaults, as when they are added.
                    Profile rendered(*profile);
                    FillDefaultParams(rendered, job->thumbnail->GetColourOrder());
                    EffectFilter request(false, false, false, nullptr, nullptr);
                    AddProfileEffects(request, rendered, job->thumbnail->GetSize(), job->scale, true);
                    if (!request.IsEmpty() && request.SetBitmap(job->thumbnail.get(), true) &&
                        request.Render() == CEffectFilter::kDone)
                        picture = request.GetResult();
                    // A profile whose filters could not render shows the thumbnail unfiltered.
                    Post(picture ? picture : job->thumbnail->Clone(), profile.get());
                }
                // Tested after each profile, live preview or not, so a cancelled walk still posts
                // the picture it was rendering.
                if (m_loop.IsCancelled()) return;
            }
    }
}

void GalleryThread::Post(const Kernel::CPtr<LockedBitmap>& picture, Profile* profile)
{
    std::lock_guard lock(m_windowLock);
    // The window may have been taken away since Request tested it.
    if (!m_window) return;
    m_window->PostMessage(WM_CVN_GALLERY_PICTURE, 0, LPARAM(new GalleryNotify{picture, profile}));
}

} // namespace OndixCorvane
