#pragma once
// FilterStack: the filter-stack window's model, without windows. It keeps the current
// image's profile, the image cache and the undo bookkeeping, turns every panel change into
// either a cached picture or a debounced render (a 20 ms low-resolution preview followed by a
// full render 500 ms later, started from the last cached picture), takes the renders' results
// back, and carries out the stack edits (setting, adding, deleting, reordering panels and the
// trial zone) with their undo records. The window that owns it answers for timers, the
// processing thread and the panel hosts through FilterStackHost.
#include "src/corvane/engine/EffectFilter.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/workspace/ImageCache.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace OndixCorvane {

class Corvane;
class PhotoResource;
class UndoPlugin;
class UndoRawPlugin;

class FilterStackHost {
public:
    virtual ~FilterStackHost() = default;
    // Timers: starting a running timer starts it again; Kill answers whether it ran.
    virtual void StartTimer(int id, int milliseconds) = 0;
    virtual bool KillTimer(int id) = 0;
    // The processing thread.
    virtual void Submit(std::unique_ptr<EffectFilter> filter) = 0;
    virtual void CancelRender() = 0;
    // Returns when every submitted render has finished; with pump the windows keep working.
    virtual void WaitIdle(bool pump) = 0;
    virtual std::unique_ptr<EffectFilter> TakeFinished() = 0;
    virtual CEffectFilterProgress* GetProgress() = 0;
    // The panel hosts: made for the profile's panels, destroyed, laid out again.
    virtual void CreateHosts() = 0;
    virtual void DestroyHosts() = 0;
    virtual void ResiteHosts() = 0;
    virtual void SetCurrentPanel(CvnPlugin* panel) = 0;
    virtual void ShowProgress(bool shown) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // The session's picture changed.
    virtual void ShowResult() = 0;
    // The scale at which the view shows the image; below 0.75 a change is previewed at it.
    virtual double GetViewScale() const = 0;
};

class FilterStack {
public:
    // Stand-ins for a panel: render everything again, or show what is cached.
    static CvnPlugin* const g_ClearAll;
    static CvnPlugin* const g_ClearNone;
    // Render timers: the low-resolution preview, the full render with progress, the full render
    // after a change applied while drawing, the reload of a raw picture.
    enum Timer { kPreviewTimer = 3, kFullTimer = 4, kDrawTimeTimer = 5, kRawTimer = 6 };
    static constexpr int kPreviewDelay = 20;
    static constexpr int kFullDelay = 500;
    static constexpr int kRawDelay = 100;
    // The processing thread's code of a render that ran out of memory.
    static constexpr int kMemoryError = -3;

    FilterStack(Corvane& session, FilterStackHost& host, ImageCache::MemoryProbe probe = {});
    ~FilterStack();
    FilterStack(const FilterStack&) = delete;
    FilterStack& operator=(const FilterStack&) = delete;

    Corvane& GetSession() const { return m_session; }
    PhotoResource* GetResource() const { return m_resource; }
    // The current image's profile, none without an image.
    Profile* GetProfile() const;
    ImageCache& GetCache() { return m_cache; }
    int GetGeneration() const { return m_generation; }
    bool IsProfileLocked() const { return m_locked; }

    // A panel changed (control -1: the whole panel), or a stand-in for a stack change.
    void OnPluginSettingChanged(CvnPlugin* panel, int control, bool recordUndo);
    void OnTimer(int id);
    // The current raw image was developed again: the stack renders from its new original.
    void OnRawDeveloped();
    // The processing thread's messages: a result waits; a render failed with a code.
    void OnResultReady();
    void OnRenderFailed(int code);
    void OnProgressStart() { m_host.ShowProgress(true); }
    void OnProgressEnd() { m_host.ShowProgress(false); }
    // A render of the panels after the last cached picture; null when none has an effect or
    // the source cannot be taken.
    std::unique_ptr<EffectFilter> CreateEffectFilter(bool preview, bool reportProgress);
    // A group's mask as pixels of the picture the render works on (preview: reduced).
    Kernel::CPtr<Kernel::CBaseBitmap> StackMask(const Profile& profile, const std::string& name, bool preview) const;
    void Process(std::unique_ptr<EffectFilter> filter);
    void EndFilter(std::unique_ptr<EffectFilter> filter);
    bool ShouldPreview() const;
    // The profile's parameters when the view can show them by applying them while drawing
    // (unmasked colour maps on an image without a mask); null otherwise.
    std::unique_ptr<CFilterParams> RealtimeParams() const;
    void ResizeCache();
    void ClearCache();
    // Ends the session's rendering: finishes what is pending and renders once more when a
    // render was still due.
    void OnFinalise();
    void OnSetCurrentResource(PhotoResource* resource);

    // Stack edits.
    void OnSetProfile(const Profile& profile, bool expandAll, bool replaceAlways);
    // Adds a profile's panels: to the trial zone with temporary; in place of the given panel
    // (null: appended) otherwise.
    void OnAddProfile(const Profile& profile, bool temporary, CvnPlugin* replaced);
    void OnDelete(CvnPlugin* panel);
    void OnDeleteProfile();
    // A dragged panel dropped: the panels' new order (old positions).
    void OnReorder(const std::vector<int>& order);
    void OnMakePermanent(bool replace);
    void OnDeleteTemporary();
    void OnResetTemporary();
    void OnLockProfile(bool locked);
    // The session's undo or redo changed the profile: the hosts are made again and the stack
    // rendered.
    void OnUndoRedo();
    // The area manager's result: the groups in their new order (old positions; left out ones
    // are deleted) with their new names, and the current group's new position. One undo step;
    // the stack renders again when the order changed.
    void OnManageGroups(const std::vector<int>& order, std::vector<std::string> names, int currentGroup);
    // The profile's composite parameters become the session's default profile.
    void SaveDefaultProfile();
    // A mask kept by a mask session without a panel: a new group named after it and holding
    // it, with the session's default panels, becomes the current group. One undo step, which
    // selects savedGroup (the group current before the session; 0 when there is none).
    void OnNewGroup(const Kernel::CPtr<CFilterParamsMask>& mask, int savedGroup);

private:
    void CacheUndo(CvnPlugin* panel, int control);
    // A raw panel's change: one record, which moves of the same control keep following.
    void CacheRawUndo(CvnPlugin* panel, int control);
    void ClearUndoCache();
    void InitOldParams();
    // A group's edit (group not -1) selects that group again when undone or redone.
    void AddProfileUndo(const Profile& before, int group = -1);
    void FinishPending();
    int EnabledForCache() const;
    // The panel's parameters as the undo records keep them: muted when the panel is off.
    static std::unique_ptr<CFilterParams> Snapshot(const CvnPlugin& panel);

    Corvane& m_session;
    FilterStackHost& m_host;
    ImageCache m_cache;
    std::map<const CvnPlugin*, std::unique_ptr<CFilterParams>> m_oldParams;
    // Renewed whenever the cache changes wholesale: a counter, so that no later state can
    // take the number of an outdated render.
    int m_generation = 0;
    PhotoResource* m_resource = nullptr;
    bool m_locked = false;
    UndoPlugin* m_undoRecord = nullptr;
    const CvnPlugin* m_undoPanel = nullptr;
    int m_undoControl = -1;
    // The raw panels' parameters after their last recorded change, and the newest record.
    std::map<const CvnPlugin*, std::unique_ptr<CFilterParams>> m_oldRaw;
    UndoRawPlugin* m_rawUndoRecord = nullptr;
    const CvnPlugin* m_rawUndoPanel = nullptr;
    int m_rawUndoControl = -1;
    Kernel::CPtr<LockedBitmap> m_previewSource;
    int m_previewSlot = -1;
};

} // namespace OndixCorvane
