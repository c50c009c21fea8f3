/*
 * Keeps the current resource's picture in step with its profile of panels. An edit reaches
 * OnPluginSettingChanged, which records undo, releases cached pictures from the changed panel on
 * and starts a timer. OnTimer builds a filter from the last cached picture and submits it;
 * OnResultReady passes the finished one to EndFilter, which informs the session and refills the
 * cache. Clearing or resizing the cache raises m_generation, and results stamped with an older
 * number are dropped. Panels are inserted or deleted here only while the hosts are destroyed, and
 * the maps keyed by panel address are refreshed afterwards.
 */
#include "src/corvane/workspace/FilterStack.h"

#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/DrawTime.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PanelUndo.h"
#include "src/corvane/engine/RawPanelUndo.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/util/bitmap/LockedLTB.h"

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {

// Below this view scale a change is first previewed at the view's scale.
constexpr double kPreviewBelowScale = 0.75;

// A render of the stack that knows which panel each of its effects belongs to, so that the
// picture after each effect goes to its panel's slot of the cache.
class StackRender : public EffectFilter {
public:
    using EffectFilter::EffectFilter;
    // The panel of each effect added to the main composite, in order.
    std::vector<int> m_effectPanels;
    // The last panel the render covers.
    int m_lastPanel = -1;
    // Noted when the render is built; EndFilter then hands the session a null picture instead of
    // the result.
    bool m_profileEmpty = false;
};

// A render's picture after one effect as a picture the stack can render from.
Kernel::CPtr<LockedBitmap> AsBitmap(const Kernel::CPtr<Kernel::CBaseBitmap>& image)
{
    if (!image) return nullptr;
    // A picture that already has the right type is shared; others are copied pixel by pixel. A
    // failed copy gives null.
    if (auto* locked = dynamic_cast<LockedBitmap*>(image.get())) return Kernel::CPtr<LockedBitmap>(locked);
    Kernel::CPtr<LockedBitmap> copy(new LockedLTB);
    if (!copy->CreateBitmap(image->Width(), image->Height(), image->GetBitsPerPixel(), image->GetColourOrder(), 0, false, 0) ||
        !copy->BitBlt(0, 0, image->Width(), image->Height(), image.get(), 0, 0))
        return nullptr;
    return copy;
}

bool Sentinel(const CvnPlugin* panel) { return panel == FilterStack::g_ClearAll || panel == FilterStack::g_ClearNone; }

} // namespace

// Both markers are compared by address and never followed. Clear-all is the null pointer, so
// passing no panel means clearing everything, and clear-none is an address of all one bits.
// Sentinel therefore has to be asked before a member of the panel is used.
CvnPlugin* const FilterStack::g_ClearAll = nullptr;
CvnPlugin* const FilterStack::g_ClearNone = reinterpret_cast<CvnPlugin*>(std::intptr_t(-1));

FilterStack::FilterStack(Corvane& session, FilterStackHost& host, ImageCache::MemoryProbe probe)
    : m_session(session), m_host(host), m_cache(std::move(probe))
{
}

FilterStack::~FilterStack() = default;

Profile* FilterStack::GetProfile() const { return m_resource ? &m_resource->GetProfile() : nullptr; }

std::unique_ptr<CFilterParams> FilterStack::Snapshot(const CvnPlugin& panel)
{
    std::unique_ptr<CFilterParams> params = panel.GetFilterParams();
    if (!params) return nullptr;
    // The on/off state goes into the parameters as muting, so undoing a step can bring back the
    // switch together with the values.
    params->SetMuted(!panel.IsEnabled(), true);
    return params;
}

int FilterStack::EnabledForCache() const
{
    const Profile* profile = GetProfile();
    return profile ? profile->GetEnabled(-1, true) : 0;
}

// ---- Rendering ----

void FilterStack::OnPluginSettingChanged(CvnPlugin* panel, int control, bool recordUndo)
{
    Profile* profile = GetProfile();
    if (m_session.GetMode() != Corvane::ModeNone || !profile) return;
    if (panel && !Sentinel(panel) && panel->IsRaw()) {
        // A raw panel changes how the file is developed: the development follows shortly.
        if (recordUndo && !UndoBase::IsInUndo()) CacheRawUndo(panel, control);
        // The cached pictures stay for now: the timer leads to ReloadRaw, and it is OnRawDeveloped
        // that clears them.
        m_resource->SetDirty(true);
        m_host.StartTimer(kRawTimer, kRawDelay);
        return;
    }
    // A control of -1 stands for a change of a whole panel or of the stack, which can alter how
    // many panels are enabled.
    if (control == -1) m_cache.Reserve(EnabledForCache());
    for (const int timer : {kPreviewTimer, kFullTimer, kDrawTimeTimer, kRawTimer}) m_host.KillTimer(timer);

    // A marker has no panel to record. Closing the open undo record here keeps the next slider
    // move from being merged into a step made before this change.
    if (Sentinel(panel)) {
        ClearUndoCache();
    } else if (recordUndo) {
        if (UndoBase::IsInUndo())
            ClearUndoCache();
        else
            CacheUndo(panel, control);
        // Must come after CacheUndo, which moves the previous snapshot out of this entry. The new
        // snapshot is the starting state of the next step.
        m_oldParams[panel] = Snapshot(*panel);
        m_resource->SetDirty(true);
    }

    // With no effect left there is nothing to render: a null picture is reported and a render
    // under way is cancelled.
    if (profile->IsEmpty(false)) {
        m_resource->SetDirty(true);
        m_session.UpdateRealtimeEffect(nullptr);
        m_host.CancelRender();
        m_session.EndOperation(nullptr, m_resource);
        m_host.ShowResult();
        return;
    }
    // Colour maps alone are shown by the view while it draws; the render follows only for the
    // media list's thumbnails.
    if (std::unique_ptr<CFilterParams> params = RealtimeParams()) {
        // This also raises the generation, so a render still under way is dropped when it arrives
        // and cannot replace what the view shows.
        ClearCache();
        m_session.UpdateRealtimeEffect(std::move(params));
        m_resource->SetDirty(true);
        if (m_session.GetUISettings().m_bMediaList) m_host.StartTimer(kDrawTimeTimer, kFullDelay);
        return;
    }
    // Ends a draw-time effect from an earlier change, so that it is not applied as well as the
    // rendered one.
    m_session.UpdateRealtimeEffect(nullptr);

    if (panel == g_ClearAll) {
        ClearCache();
    } else {
        const int index = panel == g_ClearNone ? -1 : profile->GetIndex(panel);
        // Pictures before panel k remain usable. With five panels, a change to the third gives k =
        // 2 and keeps slots 0 and 1; clear-none or an unknown panel gives k = 5 and releases
        // nothing.
        const int k = index < 0 ? profile->GetPluginCount() : index;
        m_cache.ReleaseFrom(k);
        // Everything cached: the last slot is the stack's picture. With only some slots
        // filled (a panel deleted in the middle) the panels after them are rendered.
        const int last = m_cache.GetLastFilled();
        if (k == m_cache.GetCount() && m_cache.IsEnabled() && last >= 0 && last == m_cache.GetCount() - 1 &&
            !m_resource->GetMask()) {
            // Example: four panels are cached and the last is deleted. Three slots remain, k is 3
            // and the last filled slot is 2, so slot 2 is already the result and no render starts.
            m_session.EndOperation(m_cache.Get(last), m_resource);
            m_host.ShowResult();
            return;
        }
    }
    // The preview timer starts the full render's timer itself once it has fired, so one of the two
    // is enough here.
    if (ShouldPreview())
        m_host.StartTimer(kPreviewTimer, kPreviewDelay);
    else
        m_host.StartTimer(kFullTimer, kFullDelay);
    m_resource->SetDirty(true);
}

std::unique_ptr<CFilterParams> FilterStack::RealtimeParams() const
{
    const Profile* profile = GetProfile();
    // Null tells the callers that the stack has to be rendered. A mask on the resource rules out
    // the draw-time way.
    if (!profile || m_resource->GetMask()) return nullptr;
    std::unique_ptr<CFilterParams> params = profile->GetFilterParams(nullptr, true, false);
    if (!params || !CanApplyAtDrawTime(*params)) return nullptr;
    return params;
}

bool FilterStack::ShouldPreview() const
{
    const Profile* profile = GetProfile();
    if (!profile || m_host.GetViewScale() >= kPreviewBelowScale || !m_cache.IsEnabled()) return false;
    bool any = false;
    // Only panels that would really be rendered are asked: with slots 0 and 1 filled, the loop
    // starts at panel 2. One enabled panel that declines is enough for no preview, and so is
    // having no enabled panel left.
    for (int i = m_cache.GetLastFilled() + 1; i < profile->GetPluginCount(); ++i) {
        const CvnPlugin& panel = *profile->GetPlugin(i);
        if (!panel.IsEnabled()) continue;
        if (!panel.ShouldPreview()) return false;
        any = true;
    }
    return any;
}

void FilterStack::OnTimer(int id)
{
    // Makes each timer fire once; a repeat has to be started explicitly.
    m_host.KillTimer(id);
    const bool serial = m_session.GetUISettings().m_bSerialRender;
    switch (id) {
    case kPreviewTimer:
        // Asked again because the view's scale or the cache can have changed since the timer was
        // started.
        if (ShouldPreview()) {
            if (serial) m_host.WaitIdle(false);
            std::unique_ptr<EffectFilter> preview = CreateEffectFilter(true, true);
            if (!preview) return;
            Process(std::move(preview));
        }
        m_host.StartTimer(kFullTimer, kFullDelay);
        return;
    case kFullTimer:
    case kDrawTimeTimer:
        if (serial) m_host.WaitIdle(false);
        // The render behind a draw-time effect reports no progress, as the view already shows the
        // change.
        if (std::unique_ptr<EffectFilter> full = CreateEffectFilter(false, id == kFullTimer)) Process(std::move(full));
        return;
    case kRawTimer: m_session.ReloadRaw(GetProfile(), false); return;
    default: return;
    }
}

Kernel::CPtr<Kernel::CBaseBitmap> FilterStack::StackMask(const Profile& profile, const std::string& name, bool preview) const
{
    const LockedBitmap* original = m_resource->GetOriginalImage();
    if (!original) return nullptr;
    // The preview renders from the original reduced to the view's scale.
    const double scale = preview ? m_host.GetViewScale() : 1.0;
    const CSize size(std::max(1, int(std::lround(original->Width() * scale))), std::max(1, int(std::lround(original->Height() * scale))));
    // Taken from the rounded size, not from the scale, so the mask fills its picture exactly. A
    // height of 3001 at 0.25 becomes 750, and the factor is 750/3001 rather than 0.25.
    const O2DLtScale transform(double(size.cx) / original->Width(), double(size.cy) / original->Height());
    return profile.GetMaskCache(name, preview, size, &transform);
}

std::unique_ptr<EffectFilter> FilterStack::CreateEffectFilter(bool preview, bool reportProgress)
{
    Profile* profile = GetProfile();
    if (!profile || !m_resource->GetOriginalImage()) return nullptr;
    // Mask groups render as whole groups, so their pictures are not cached panel by panel.
    bool grouped = false;
    for (int i = 0; i < profile->GetPluginCount(); ++i) grouped = grouped || profile->GetPlugin(i)->IsFirstInGroup();
    const bool collect = m_cache.IsEnabled() && !grouped;
    auto render = std::make_unique<StackRender>(preview, reportProgress, collect, m_host.GetProgress(), m_resource);
    render->m_profileEmpty = profile->IsEmpty(false);

    // The last filled slot is the starting picture and the loop begins with the panel after it; -1
    // means starting from the original with panel 0.
    const int b = collect ? m_cache.GetLastFilled() : -1;
    bool groupMasked = false;
    for (int i = b + 1; i < profile->GetPluginCount(); ++i) {
        CvnPlugin* panel = profile->GetPlugin(i);
        if (panel->IsFirstInGroup()) {
            // Stays in force until the next panel that begins a group. While it is set, the
            // composite carries the group's mask and the panels' own masks are not applied on top.
            groupMasked = panel->GetMask() != nullptr;
            render->StartGroup();
            render->GetComposite()->SetMask(groupMasked ? StackMask(*profile, panel->GetMask()->GetName(), preview) : nullptr);
        }
        // The panel's effect from its own state: a panel class keeps its settings beside the
        // stored parameters.
        // Outside masked groups a panel's own mask limits its effect alone.
        std::unique_ptr<CCompositeEffectFilter> masked;
        if (!groupMasked && panel->GetMask()) {
            masked = std::make_unique<CCompositeEffectFilter>();
            masked->SetMask(StackMask(*profile, panel->GetMask()->GetName(), preview));
        }
        CCompositeEffectFilter& into = masked ? *masked : *render->GetComposite();
        if (!panel->IsEnabled() || !panel->AddEffects(into, O2DLtScale(preview ? m_host.GetViewScale() : 1.0)))
            continue;
        if (masked) render->GetComposite()->AddFilter(std::move(masked));
        // EndFilter pairs this list with the intermediate pictures by position, so a panel that is
        // off or added nothing must not be entered.
        render->m_effectPanels.push_back(i);
    }
    render->EndGroup();
    render->m_lastPanel = profile->GetPluginCount() - 1;
    // Null means no enabled panel after the starting picture contributes an effect.
    if (render->IsEmpty()) return nullptr;

    Kernel::CPtr<LockedBitmap> source = b >= 0 ? m_cache.Get(b) : Kernel::CPtr<LockedBitmap>(const_cast<LockedBitmap*>(m_resource->GetOriginalImage()));
    const LockedBitmap* mask = m_resource->GetMask();
    Kernel::CPtr<LockedBitmap> reducedMask;
    if (preview) {
        // The preview renders at the view's scale, from a reduced copy kept while its slot is.
        const double scale = m_host.GetViewScale();
        const CSize size(std::max(1, int(std::lround(source->Width() * scale))), std::max(1, int(std::lround(source->Height() * scale))));
        // Successive changes to one control start from the same slot at the same scale and reuse
        // the reduced copy. The test looks at slot number and size, not at content, which is why
        // OnDelete and OnReorder reset the copy.
        if (!m_previewSource || m_previewSlot != b || CSize(m_previewSource->Width(), m_previewSource->Height()) != size) {
            m_previewSource = LockedLTB::CreateResizedClone(*source, size, 2);
            m_previewSlot = b;
            if (!m_previewSource) return nullptr;
        }
        source = m_previewSource;
        if (mask) {
            // The mask has to shrink to the same size as the source to stay aligned with it.
            reducedMask = LockedLTB::CreateResizedClone(*mask, size, 2);
            mask = reducedMask.get();
        }
    }
    if (!render->SetBitmap(source.get())) return nullptr;
    render->SetMask(mask);
    render->m_firstPlugin = b + 1;
    // Stamped last with the number current now; if the cache is cleared or resized while this
    // renders, EndFilter sees the mismatch.
    render->m_generation = m_generation;
    return render;
}

void FilterStack::Process(std::unique_ptr<EffectFilter> filter)
{
    // A filter without effects is not queued: the running render is cancelled and the filter is
    // finished right here.
    if (filter && !filter->IsEmpty()) {
        m_host.Submit(std::move(filter));
        return;
    }
    m_host.CancelRender();
    EndFilter(std::move(filter));
}

void FilterStack::EndFilter(std::unique_ptr<EffectFilter> filter)
{
    // A result from before the last clear or resize belongs to another stack, and its slot numbers
    // may no longer fit.
    if (!filter || filter->m_generation != m_generation) return;
    const auto* render = dynamic_cast<const StackRender*>(filter.get());
    // A preview is shown until the full render replaces it; the session keeps full renders.
    if (filter->IsPreview()) {
        m_session.EndOperation(true, render && render->m_profileEmpty ? nullptr : filter->GetResult(), filter->GetImage());
        m_host.ShowResult();
        return;
    }
    m_session.EndOperation(render && render->m_profileEmpty ? nullptr : filter->GetResult(), filter->GetImage());
    m_host.ShowResult();
    // A result for another resource has still been passed to the session above, but its pictures
    // must not enter the current resource's cache.
    if (!render || !m_cache.IsEnabled() || filter->GetIntermediates().empty() || filter->GetImage() != m_resource) return;
    // Each panel's slot gets the picture after the last effect at or before it.
    const auto& pictures = filter->GetIntermediates();
    const std::vector<int>& panels = render->m_effectPanels;
    std::vector<ImageCache::Image> images;
    // Panels before the first effect repeat the picture the render started from. Starting at panel
    // 0 there is none, so their slots are given null.
    Kernel::CPtr<LockedBitmap> current = filter->m_firstPlugin > 0 ? m_cache.Get(filter->m_firstPlugin - 1) : nullptr;
    size_t effect = 0;
    // Example: the first panel is 1, the last is 3 and effects came from panels 1 and 3. Slot 1
    // gets the first picture, slot 2 repeats it because its panel added nothing, and slot 3 gets
    // the second.
    for (int slot = filter->m_firstPlugin; slot <= render->m_lastPanel; ++slot) {
        while (effect < panels.size() && effect < pictures.size() && panels[effect] == slot) current = AsBitmap(pictures[effect++]);
        images.push_back(current);
    }
    m_cache.SetRange(images, filter->m_firstPlugin);
}

void FilterStack::OnResultReady()
{
    if (std::unique_ptr<EffectFilter> finished = m_host.TakeFinished()) EndFilter(std::move(finished));
}

void FilterStack::OnRenderFailed(int code)
{
    // Running out of memory with the cache on is answered by switching the cache off and rendering
    // everything again. If that fails too, the cache is already off and the message appears, so
    // there is no endless retry.
    if (m_cache.IsEnabled() && code == kMemoryError) {
        m_cache.SetDisabled(true);
        OnPluginSettingChanged(g_ClearAll, -1, true);
        return;
    }
    m_host.ShowMessage(LoadResourceString(IDS_RENDER_MEMORY));
}

void FilterStack::ResizeCache()
{
    if (const Profile* profile = GetProfile()) {
        // Both factors are widened before multiplying: 160000 bytes per line times 30000 lines is
        // 4800000000, which does not fit in 32 bits.
        if (const LockedBitmap* source = m_resource->GetOriginalImage())
            m_cache.SetImageBytes(std::uint64_t(source->GetBytesPerScanline()) * std::uint64_t(source->Height()));
        m_cache.Resize(profile->GetPluginCount());
        m_cache.Reserve(EnabledForCache());
    }
    // Raised even without a profile, so that renders begun under the old slot count are refused.
    ++m_generation;
}

void FilterStack::ClearCache()
{
    m_cache.Clear();
    m_previewSource = nullptr;
    m_previewSlot = -1;
    ++m_generation;
    // Sets the emptied cache up for the present panel count. The generation then goes up twice,
    // which does no harm because it is only tested for equality.
    if (GetProfile() && m_resource->GetOriginalImage()) ResizeCache();
}

void FilterStack::FinishPending()
{
    // Takes the finished render in directly, without waiting for the host to call OnResultReady.
    m_host.WaitIdle(true);
    OnResultReady();
}

void FilterStack::OnRawDeveloped()
{
    // Every cached picture was made from the earlier development. No undo is recorded here, as
    // CacheRawUndo did that when the panel changed.
    ClearCache();
    OnPluginSettingChanged(g_ClearAll, -1, false);
}

void FilterStack::OnFinalise()
{
    // A development still due runs now; the session keeps it when it is done.
    if (m_host.KillTimer(kRawTimer)) m_session.ReloadRaw(GetProfile(), true);
    FinishPending();
    bool due = false;
    for (const int timer : {kPreviewTimer, kFullTimer, kDrawTimeTimer})
        if (m_host.KillTimer(timer)) {
            // Stopping at the first hit is enough: a change kills these timers before starting
            // one, and OnTimer kills its own before starting the next, so no two are pending
            // together.
            due = true;
            break;
        }
    // A draw-time effect exists only in the view, so a full render is needed even when no timer
    // was pending.
    if (!due && !RealtimeParams()) return;
    std::unique_ptr<EffectFilter> full = CreateEffectFilter(false, true);
    if (!full) {
        m_host.CancelRender();
        return;
    }
    m_host.Submit(std::move(full));
    FinishPending();
}

void FilterStack::OnSetCurrentResource(PhotoResource* resource)
{
    if (resource == m_resource) return;
    m_oldParams.clear();
    // Copied before the old resource is let go, because a locked profile moves on to the next one.
    std::unique_ptr<Profile> locked = m_locked && m_resource ? std::make_unique<Profile>(m_resource->GetProfile()) : nullptr;
    if (m_resource) {
        m_host.DestroyHosts();
        m_resource->GetProfile().RemoveTemporary();
    }
    m_resource = resource;
    // Set from the settings again for each resource, so a cache that OnRenderFailed switched off
    // gets another chance.
    m_cache.SetDisabled(!m_session.GetUISettings().m_bImageCache);
    // Called after the switch so that it measures the new original; the raised generation turns
    // away renders of the previous resource.
    ClearCache();
    if (!m_resource) return;
    // Has to precede CreateHosts and InitOldParams, which work on the profile's panels.
    if (locked) m_resource->GetProfile() = *locked;
    m_host.CreateHosts();
    // ClearCache counted the resource's own panels, and the locked profile may have brought a
    // different number.
    ResizeCache();
    InitOldParams();
    // A picture stored with the resource fills the last slot and saves the render on opening. The
    // slots before it stay empty, so the first change to any panel renders from the original
    // again.
    if (!m_resource->GetModifiedImage() || m_cache.GetCount() == 0 || m_locked)
        OnPluginSettingChanged(g_ClearAll, -1, false);
    else if (m_cache.IsEnabled())
        m_cache.SetAt(m_cache.GetCount() - 1, m_resource->GetModifiedImage()->Clone());
    if (m_locked) m_resource->SetDirty(true);
}

// ---- Editing ----

void FilterStack::ClearUndoCache()
{
    // Forgets the records without deleting them; they were handed to the session by AddUndo. The
    // next change then opens a new record.
    m_undoRecord = nullptr;
    m_undoPanel = nullptr;
    m_undoControl = -1;
    m_rawUndoRecord = nullptr;
    m_rawUndoPanel = nullptr;
}

void FilterStack::InitOldParams()
{
    // The maps are keyed by panel address, so they are rebuilt whenever panels may have been
    // replaced.
    m_oldRaw.clear();
    if (const Profile* profile = GetProfile())
        for (int i = 0; i < profile->GetRawPluginCount(); ++i)
            m_oldRaw[profile->GetRawPlugin(i)] = profile->GetRawPlugin(i)->GetFilterParams();
    m_oldParams.clear();
    if (const Profile* profile = GetProfile())
        for (int i = 0; i < profile->GetPluginCount(); ++i) m_oldParams[profile->GetPlugin(i)] = Snapshot(*profile->GetPlugin(i));
}

void FilterStack::CacheUndo(CvnPlugin* panel, int control)
{
    // Repeated changes of one control become one step: moving a slider from 10 to 20 and on to 30
    // leaves a record with 10 before and 30 after. A control of -1 never merges.
    if (panel == m_undoPanel && control == m_undoControl && control != -1 && m_undoRecord) {
        m_undoRecord->SetAfter(Snapshot(*panel));
        return;
    }
    ClearUndoCache();
    auto record = std::make_unique<UndoPlugin>(m_session, *panel, std::move(m_oldParams[panel]), Snapshot(*panel));
    // A plain pointer to a record the session takes over below; OnUndoRedo drops it, since the
    // record may have been undone.
    m_undoRecord = record.get();
    m_undoPanel = panel;
    m_undoControl = control;
    m_session.AddUndo(std::move(record));
    m_host.SetCurrentPanel(panel);
}

void FilterStack::CacheRawUndo(CvnPlugin* panel, int control)
{
    std::unique_ptr<CFilterParams> now = panel->GetFilterParams();
    if (panel == m_rawUndoPanel && control == m_rawUndoControl && control != -1 && m_rawUndoRecord) {
        m_rawUndoRecord->SetAfter(now->Clone());
    } else {
        std::unique_ptr<CFilterParams>& before = m_oldRaw[panel];
        // A change that leaves every value as it was (a reset of a panel at its defaults, the
        // same entry chosen again) is no step.
        if (before && *before == *now) return;
        ClearUndoCache();
        // Without a known earlier state the present one stands on both sides of the record.
        auto record = std::make_unique<UndoRawPlugin>(m_session, *panel, before ? std::move(before) : now->Clone(), now->Clone());
        m_rawUndoRecord = record.get();
        m_rawUndoPanel = panel;
        m_rawUndoControl = control;
        m_session.AddUndo(std::move(record));
    }
    m_oldRaw[panel] = std::move(now);
}

void FilterStack::AddProfileUndo(const Profile& before, int group)
{
    // Takes the working profile as the state afterwards, so callers change the profile first and
    // pass a copy made before. Nothing is recorded while an undo is running.
    if (!UndoBase::IsInUndo()) m_session.AddUndo(std::make_unique<UndoProfile>(m_session, before, *GetProfile(), group));
}

void FilterStack::OnSetProfile(const Profile& profile, bool expandAll, bool replaceAlways)
{
    Profile* working = GetProfile();
    if (!working) return;
    const Profile before(*working);
    // The range excludes its end: a group of panels 2 to 4 gives 2 and 5, which fits a profile of
    // three panels.
    const auto [first, last] = working->GroupRange(m_session.GetCurrentGroup());
    bool matches = !replaceAlways && last - first == profile.GetPluginCount();
    for (int i = 0; matches && i < profile.GetPluginCount(); ++i) {
        const std::unique_ptr<CFilterParams> mine = working->GetPlugin(first + i)->GetFilterParams();
        const std::unique_ptr<CFilterParams> theirs = profile.GetPlugin(i)->GetFilterParams();
        // The same parameter types in the same order mean that values can be written into the
        // existing panels, and the hosts need not be rebuilt. One missing parameter set is enough
        // to take the other way.
        matches = mine && theirs && typeid(*mine) == typeid(*theirs);
    }
    if (matches) {
        for (int i = 0; i < profile.GetPluginCount(); ++i) {
            working->GetPlugin(first + i)->SetFilterParams(*profile.GetPlugin(i)->GetFilterParams());
            // A panel kept switched off stays off, and its host's button says so.
            working->GetPlugin(first + i)->SetEnabled(profile.GetPlugin(i)->IsEnabled(), true);
        }
        // The record keeps the working profile, so that undo restores every group.
        AddProfileUndo(before);
        OnPluginSettingChanged(g_ClearAll, -1, true);
        return;
    }
    m_host.SetCurrentPanel(nullptr);
    // The entries are keyed by panels that are about to be replaced.
    m_oldParams.clear();
    m_host.DestroyHosts();
    // While a mask group is shown the profile's panels go into that group; the others stay.
    if (working->GetNumGroups() < 2 || !working->ReplaceGroup(m_session.GetCurrentGroup(), profile)) *working = profile;
    if (expandAll)
        for (int i = 0; i < working->GetPluginCount(); ++i) working->GetPlugin(i)->Minimize(false);
    AddProfileUndo(before);
    ClearCache();
    m_host.CreateHosts();
    InitOldParams();
    OnPluginSettingChanged(g_ClearAll, -1, true);
}

void FilterStack::OnManageGroups(const std::vector<int>& order, std::vector<std::string> names, int currentGroup)
{
    Profile* working = GetProfile();
    if (!working) return;
    // Each entry names the old group for its place. For three groups {0, 1, 2} changes nothing,
    // while {0, 2, 1} and the shorter {0, 1} count as reordered.
    bool reordered = int(order.size()) != working->GetNumGroups();
    for (size_t i = 0; i < order.size(); ++i) reordered = reordered || order[i] != int(i);
    if (reordered) {
        m_host.SetCurrentPanel(nullptr);
        m_oldParams.clear();
        m_host.DestroyHosts();
    }
    const Profile before(*working);
    // Read before the session switches groups, because the undo record needs the group that was
    // shown until now.
    const int previousGroup = m_session.GetCurrentGroup();
    working->ReorderGroups(order);
    working->SetGroupNames(std::move(names));
    m_session.SetCurrentGroup(currentGroup, true);
    AddProfileUndo(before, previousGroup);
    // New names or another current group leave the picture as it was, so the cache and hosts are
    // kept.
    if (!reordered) return;
    ClearUndoCache();
    ClearCache();
    m_host.CreateHosts();
    InitOldParams();
    OnPluginSettingChanged(g_ClearAll, -1, false);
}

void FilterStack::OnAddProfile(const Profile& profile, bool temporary, CvnPlugin* replaced)
{
    Profile* working = GetProfile();
    if (!working || profile.GetPluginCount() == 0) return;
    // RemoveTemporary below deletes such a panel, so the pointer must not be used after that.
    if (replaced && replaced->IsTemporary()) replaced = nullptr;
    m_host.SetCurrentPanel(nullptr);
    m_host.DestroyHosts();
    const Profile before(*working);
    working->RemoveTemporary();
    // Looked up after the temporary panels are gone, since removing them can shift positions.
    const int replacedAt = replaced ? working->GetIndex(replaced) : -1;
    const Kernel::CPtr<CFilterParamsMask> lastMask = working->GetPluginCount() ? working->GetPlugin(working->GetPluginCount() - 1)->GetMask() : nullptr;
    CvnPlugin* added = nullptr;
    if (replacedAt >= 0) {
        m_cache.ReleaseFrom(replacedAt);
        m_previewSource = nullptr;
        added = working->Insert(replacedAt, profile);
        // The new panels went in before the old one and pushed it back. Replacing panel 2 by a
        // profile of two puts them at 2 and 3, and the old panel, now at 4, is deleted.
        working->DeletePlugin(replacedAt + profile.GetPluginCount());
    } else if (const int group = m_session.GetCurrentGroup(); group >= 0 && group < working->GetNumGroups()) {
        // Added panels join the group shown.
        added = working->AddToGroup(group, profile, temporary, true);
    } else {
        added = working->Add(profile, temporary, true);
        // Added panels join the last mask group.
        for (int i = working->GetIndex(added); i < working->GetPluginCount(); ++i)
            if (lastMask) working->GetPlugin(i)->SetMask(lastMask, true);
    }
    for (int i = working->GetIndex(added); i < working->GetPluginCount() && i < working->GetIndex(added) + profile.GetPluginCount(); ++i)
        working->GetPlugin(i)->StoreDefaults(nullptr);
    AddProfileUndo(before);
    ResizeCache();
    m_host.CreateHosts();
    m_oldParams[added] = Snapshot(*added);
    // The profile record above already covers this step, so no panel record is made.
    OnPluginSettingChanged(added, -1, false);
    if (!temporary) m_resource->SetDirty(true);
    m_host.SetCurrentPanel(added);
}

void FilterStack::OnDelete(CvnPlugin* panel)
{
    Profile* working = GetProfile();
    // Gives up on a panel that is not in the working profile before anything has been changed.
    const int index = working ? working->GetIndex(panel) : -1;
    if (index < 0) return;
    const Profile before(*working);
    if (!panel->IsTemporary()) m_resource->SetDirty(true);
    m_cache.ReleaseFrom(index);
    m_previewSource = nullptr;
    m_host.SetCurrentPanel(nullptr);
    m_host.DestroyHosts();
    m_oldParams.erase(panel);
    working->DeletePlugin(index);
    ResizeCache();
    m_host.CreateHosts();
    // The cache was already cut at the deleted panel, so clear-none suffices; after deleting the
    // last panel the remaining slots can be shown without a render.
    OnPluginSettingChanged(g_ClearNone, -1, false);
    if (working->IsEmpty(false)) m_host.CancelRender();
    AddProfileUndo(before);
    ClearUndoCache();
}

void FilterStack::OnDeleteProfile()
{
    Profile* working = GetProfile();
    if (!working) return;
    const Profile before(*working);
    m_host.DestroyHosts();
    working->RemoveAllPlugins();
    ClearCache();
    m_host.CreateHosts();
    AddProfileUndo(before);
    ClearUndoCache();
}

void FilterStack::OnReorder(const std::vector<int>& order)
{
    Profile* working = GetProfile();
    if (!working || int(order.size()) != working->GetPluginCount()) return;
    const Profile before(*working);
    // Finds the first position that really moves. For {0, 1, 3, 2} that is 2, so slots 0 and 1
    // stay; for an unchanged order it equals the size and nothing is released or rendered.
    int changed = 0;
    while (changed < int(order.size()) && order[size_t(changed)] == changed) ++changed;
    if (changed < int(order.size())) m_cache.ReleaseFrom(changed);
    m_previewSource = nullptr;
    working->Reorder(order);
    m_host.ResiteHosts();
    AddProfileUndo(before);
    ClearUndoCache();
    m_resource->SetDirty(true);
    if (changed < int(order.size())) OnPluginSettingChanged(working->GetPlugin(changed), -1, false);
}

void FilterStack::OnMakePermanent(bool replace)
{
    Profile* working = GetProfile();
    if (!working) return;
    m_host.SetCurrentPanel(nullptr);
    const Profile before(*working);
    m_host.DestroyHosts();
    m_oldParams.clear();
    if (replace) {
        // Runs backwards because each deletion shifts the panels behind it.
        for (int i = working->GetPluginCount() - 1; i >= 0; --i)
            if (!working->GetPlugin(i)->IsTemporary()) working->DeletePlugin(i);
        // Without replacing, the panels and their order stay the same, so the cached pictures
        // still hold.
        ClearCache();
    }
    working->MakePermanent();
    m_host.CreateHosts();
    InitOldParams();
    AddProfileUndo(before);
    ClearUndoCache();
    m_resource->SetDirty(true);
}

void FilterStack::OnDeleteTemporary()
{
    Profile* working = GetProfile();
    if (!working || !working->HasTemporary()) return;
    m_host.DestroyHosts();
    // No undo record is made for removing temporary panels.
    working->RemoveTemporary();
    ResizeCache();
    m_previewSource = nullptr;
    m_host.CreateHosts();
    OnPluginSettingChanged(g_ClearNone, -1, false);
}

void FilterStack::OnResetTemporary()
{
    Profile* working = GetProfile();
    if (!working) return;
    int first = -1;
    for (int i = 0; i < working->GetPluginCount(); ++i)
        if (working->GetPlugin(i)->IsTemporary()) {
            working->GetPlugin(i)->ResetToDefault();
            if (first < 0) first = i;
        }
    // Pictures before the first temporary panel are unaffected; -1 means there was none to reset.
    if (first >= 0) m_cache.ReleaseFrom(first);
    m_previewSource = nullptr;
    OnPluginSettingChanged(g_ClearNone, -1, true);
}

void FilterStack::OnLockProfile(bool locked)
{
    m_locked = locked;
    // Removes the temporary panels present now, so they are not carried to the next resource with
    // the locked profile.
    if (locked) OnDeleteTemporary();
}

void FilterStack::OnUndoRedo()
{
    // The next change starts a record of its own: the records merged into may be undone.
    ClearUndoCache();
    m_host.DestroyHosts();
    ClearCache();
    m_host.CreateHosts();
    // Undo may have put other panels or values in place, so the starting states are taken afresh
    // after the hosts exist again.
    InitOldParams();
    OnPluginSettingChanged(g_ClearAll, -1, false);
}

void FilterStack::SaveDefaultProfile()
{
    const Profile* profile = GetProfile();
    if (!profile) return;
    std::unique_ptr<CFilterParams> params = profile->GetFilterParams(std::make_unique<CCompositeFilterParams>(), false, false);
    // A profile of one entry yields that entry alone; the default is always kept as a
    // composite, which is what the next session reads back.
    std::unique_ptr<CCompositeFilterParams> composite(dynamic_cast<CCompositeFilterParams*>(params.get()));
    // Both pointers hold the same object at this point; releasing the first leaves a single owner
    // and avoids a double deletion.
    if (composite) {
        params.release();
    } else if (params) {
        composite = std::make_unique<CCompositeFilterParams>();
        composite->AddParams(std::move(params));
    }
    // When the profile yields no parameters at all, null is passed on.
    m_session.SetDefaultProfile(std::move(composite));
}

} // namespace OndixCorvane
