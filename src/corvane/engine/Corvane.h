#pragma once
// Corvane: the object behind one photo-workspace session. The host makes one per session,
// fills its settings, hands it the image, runs it and, after OK, reads the image's crop and
// filter parameters before deleting it. Inside the workspace every window reaches the session
// through it: the images, the profile clans with the built-in catalogue, the tool modes and
// undo stacks, and the crop edits.
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/RefCount.h"
#include "platform/ui/core/AcceleratorDefs.h"
#include "src/corvane/engine/CorvaneExport.h"
#include "src/corvane/engine/EffectFilter.h"
#include "src/corvane/engine/Fills.h"
#include "src/corvane/engine/GalleryThread.h"
#include "src/corvane/engine/MediaFilter.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/engine/RawLoadThread.h"
#include "src/corvane/engine/Session.h"
#include "src/corvane/engine/SpotRepair.h"
#include "src/corvane/engine/ThumbnailBulkThread.h"
#include "src/corvane/engine/ThumbnailThread.h"
#include "src/corvane/engine/UndoStack.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CCompositeFilterParams;
namespace OndixGDI {
class CGDIColourTransform;
}

namespace OndixCorvane {

class CropPanel;
class CvnPluginHost;
class PhotoResource;
class ToolHandler;
class SessionHistogram;
class SessionMediaList;
struct ThumbnailNotify;
class RedEyePanel;
class SpotPanel;
class ToolSessionHost;
class SessionView;
class SessionWindow;

class Corvane : public Session {
public:
    // Tool modes.
    enum OpMode : int { ModeNone = 0, ModeCrop = 1, ModeSpot = 2, ModeRedEye = 3, ModeMask = 4 };
    // Leaving a mode: keep its edits, discard them, or ask the user.
    enum KeepMode : int { Keep = 0, Discard = 1, Ask = 2 };

    explicit Corvane(CWnd* parent);
    ~Corvane() override;

    // Remembers id as the session's keyboard context and builds that context from the
    // library's commands: all of them without settings, else only those whose features the
    // settings switch on. Named "Corvane" until the host renames it; texts and default keys
    // come from the library's resource module.
    ONDIX_CORVANE_API static std::unique_ptr<OndixACC::ContextDef> InitAcceleratorContext(int id, const UISettings* settings);
    // The id last given to InitAcceleratorContext.
    static int GetAcceleratorContext() { return m_nAccelCtx; }

    // The host's side (Session).
    void SetDefaultParams(const CFilterParams& params) override;
    void AddImage(Kernel::CPtr<LockedBitmap> image, const CFilterParams* start) override;
    void SetMask(const LockedBitmap& mask) override;
    CWnd* GetWindow() override;
    bool Do() override;
    std::optional<SessionCrop> GetCrop() const override;
    std::unique_ptr<CFilterParams> GetFilterParams() const override;
    std::string GetFailure() const override { return m_failure; }

    // An image from a camera raw file, read from the path or given as its bytes.
    PhotoResource* AddImage(std::filesystem::path path, const CFilterParams* params);
    PhotoResource* AddImage(std::filesystem::path path, std::vector<BYTE> bytes, const CFilterParams* params);

    // Raw development: the current raw image is developed again on the raw worker with the
    // raw panels of the profile (quiet: without telling the window). The worker tells the
    // window (2035) when a development is done; HandleRawNotify then makes it the image's
    // original and, for the current image, rebuilds the source and crop bitmaps; it answers
    // the image, or null when nothing was developed.
    void ReloadRaw(const Profile* profile, bool quiet);
    PhotoResource* HandleRawNotify();
    // Where the raw worker posts 2035-2037 (null: nowhere).
    void SetRawWindow(OCNotifyWindow* window) { m_rawLoader.SetOwner(window); }
    RawLoadThread& GetRawLoader() { return m_rawLoader; }
    int GetResult() const { return m_nResult; }
    bool IsRunning() const { return m_bRunning; }

    // Images.
    const std::vector<std::unique_ptr<PhotoResource>>& GetResources() const { return m_resources; }
    PhotoResource* GetCurrentResource() const { return m_pCurrent; }
    // Called as the session dialog starts: makes the first image current.
    void PostInit(bool ask);
    // Makes an image current (null: none); a failed load ends the run with -1.
    void OnResource(PhotoResource* image, bool ask);

    // The images' thumbnails, which the media list shows. Start: the workers post to the
    // window (message 2027), and the first thumbnail of every image is rendered once. Stop:
    // the workers post no more.
    void StartThumbnails(OCNotifyWindow* window);
    void StopThumbnails();
    // Returns once the thumbnail workers have rendered what was asked so far.
    void WaitThumbnails()
    {
        m_bulkThumbnails.Wait();
        m_thumbnails.WaitIdle();
    }
    // A finished thumbnail (the record is the receiver's): the image keeps it and its cell is
    // drawn again. Answers the image, or null when it is no longer one of the session's.
    PhotoResource* HandleThumbnailNotify(std::unique_ptr<ThumbnailNotify> notify);
    // The image's thumbnail again, from its render or its source as it stands.
    void RefreshThumbnail(PhotoResource* image);
    // The current image's thumbnail through the realtime effect.
    void RequestRealtimeThumbnail();
    // The media list (null: none), told which image is current and whose thumbnail changed.
    void SetMediaList(SessionMediaList* list);
    SessionMediaList* GetMediaList() const { return m_pMediaList; }
    // The media list's filter, kept between sessions: handed over (null when none is stored)
    // and handed back (null: none).
    std::unique_ptr<MediaFilter> GetFilterDefaults();
    void SetFilterDefaults(std::unique_ptr<MediaFilter> filter);

    // Clans: built-in ones and Favourites, searched by GUID.
    const std::vector<std::unique_ptr<ProfileClan>>& GetClans() const { return m_clans; }
    ProfileClan* GetClan(const GUID& guid) const;
    ProfileClan* GetUserClan() const;
    ProfileClan* GetQuickAddClan() const;
    // The profile cannot be applied to the current image (the picture it is rendered from);
    // false without a current image.
    bool IsBlocked(const Profile& profile) const;
    // A new copy of the host's default profile, else of the session's own; null for none.
    std::unique_ptr<CFilterParams> GetDefaultProfile() const;
    const CCompositeFilterParams* GetOwnDefaultProfile() const { return m_pDefaultParams.get(); }
    void SetDefaultProfile(std::unique_ptr<CCompositeFilterParams> params);
    // The default a session starts from when its settings hold none: every correction muted.
    static std::unique_ptr<CCompositeFilterParams> DefaultDefaultProfile();

    // Tool modes and undo.
    virtual bool SetMode(OpMode mode, KeepMode keep) { return StartMode(mode, EndMode(keep)); }
    bool StartMode(OpMode mode, bool kept);
    bool EndMode(KeepMode keep);
    OpMode GetMode() const { return m_Mode; }
    void StartToolUndo();
    bool EndToolUndo();
    virtual void Undo();
    virtual void Redo();
    virtual void AddUndo(std::unique_ptr<UndoBase> record);
    const std::vector<std::unique_ptr<UndoStack>>& GetUndo() const { return m_undoStacks; }
    // The workspace's host that shows a tool's panel while its mode runs (null: none).
    void SetToolHost(ToolSessionHost* host) { m_pToolHost = host; }
    // Put a crop, the spots or the red-eye corrections back (from an undo record).
    void SetCrop(const Crop& crop);
    void SetSpot(const Spot& spot);
    void SetRedEye(const RedEyeReduction& redEye);
    // Answers a question of the session (Yes: true); the workspace installs its message box.
    std::function<bool(const std::string& text)> m_askYesNo;

    // Crop edits of the current image.
    CRect GetClip() const;
    CRect GetOriginalClip() const;
    // While transforming the clip is refitted and the crop panel, unless it is the sender,
    // shows the crop again.
    void SetRotation(double radians, const CropPanel* sender = nullptr);
    void SetTranslation(CPoint translation);
    // The crop panel the session keeps showing the crop (null: none).
    void SetCropDialog(CropPanel* panel) { m_pCropPanel = panel; }
    CropPanel* GetCropDialog() const { return m_pCropPanel; }
    // A handle drag's rectangle (image pixels) and corner code (0-7, 8 for the whole
    // rectangle), fitted into the turned picture from the clip the drag started with and, while
    // the aspect is locked, keeping the current clip's aspect.
    void SetClip(const CRect& clip, int corner);
    void SetAspectLocked(bool locked) { m_bAspectLocked = locked; }
    // The whole image again, as one undoable step.
    void ResetCrop();
    void StartTransforming();
    void EndTransforming();
    // The straighten tool: the view takes the next drag as a horizon line.
    void StartStraighten();
    void CancelStraighten();
    void EndStraighten();
    // The fixed-aspect tool: the view takes the next drag as a clip of that width-to-height
    // ratio; the drag ends as one undoable step, or is given up.
    void StartAspect(double ratio);
    void CancelAspect();
    void EndAspect();
    void ToggleAspect();
    // Fits the clip to a width-to-height ratio; a ratio that is not finite and above 0 is refused.
    void SetAspect(double ratio);

    // Red-eye edits of the current image. With detect, a rectangle smaller than the model's
    // minimum is replaced by the eye found in the source around it, and refused (false) when
    // none is. The reset removes every correction as one undoable step.
    bool AddRedEyeRect(const CRect& rect, bool detect);
    void DetachRedEyeRect(size_t index);
    void ResetRedEye();
    // The red-eye panel the session tells of every change of the list (null: none).
    void SetRedEyeDialog(RedEyePanel* panel) { m_pRedEyePanel = panel; }
    void RefreshRedEye();
    // The view's selected rectangle: whether there is one; deleted as one undoable step.
    bool CanDeleteCurRedEye() const;
    void DeleteCurRedEye();

    // Adds a spot to the current image. With findSource, a source that overlaps the target is
    // moved to the patch that best matches the target (clipped to the image), offset as the
    // target is from the clipped area's centre; a search that finds nothing keeps the source.
    void AddSpot(SpotElement spot, bool findSource);
    // Removes the current image's spot at that place.
    void DetachSpot(size_t index);
    // Removes every spot of the current image as one undoable step; the brush goes back to
    // the image's default size, full opacity and healing.
    void ResetSpot();

    // A render of the current image's profile: its enabled panels' effects in order over the
    // original, limited to the image's mask. Null when the profile yields no effect or the
    // image cannot be taken.
    std::unique_ptr<EffectFilter> CreateEffectFilter(bool showProgress, CEffectFilterProgress* progress) const;

    // The current image's named mask as pixels of its source (preview: of the low-resolution
    // source), 255 where its filters act; null when there is no such mask.
    Kernel::CPtr<Kernel::CBaseBitmap> GetMaskCache(const std::string& name, bool preview) const;

    // A full render of the filter stack finished for an image (result may be null). Dropped
    // during a tool mode; otherwise the image keeps it, uncropped, as its modified image.
    void EndOperation(Kernel::CPtr<LockedBitmap> result, PhotoResource* image) { EndOperation(false, std::move(result), image); }
    // The same for a full (lowRes false) or preview render: a preview becomes the low-resolution
    // target, cropped as the current image is; a full render of the current image becomes the
    // target (a render that is the source itself leaves the image no modified image).
    void EndOperation(bool lowRes, Kernel::CPtr<LockedBitmap> result, PhotoResource* image);
    const LockedBitmap* GetTargetBitmap() const { return m_pTarget.get(); }

    // The current image's bitmaps, rebuilt as the image, its crop, its spot and red-eye edits,
    // the preview scale, the realtime effect or a finished render change. The source is the
    // pre-processed image (the original with the spots and red-eye corrections), else the
    // original; previews work on copies scaled by the preview scale, made only below 0.75.
    void SetCurrentResource(PhotoResource* image);
    // The original given; with force-RGB on, a CMYK original is shown and worked on as an RGB
    // copy made through the document colour transform.
    void AssignSourceBitmap(const LockedBitmap* bitmap);
    void SetForceRGB(bool force) { m_bForceRGB = force; }
    // The colour manager's document (bitmap) and screen transforms; null without a manager.
    Kernel::CPtr<OndixGDI::CGDIColourTransform> GetDocColourTransform() const;
    Kernel::CPtr<OndixGDI::CGDIColourTransform> GetScreenColourTransform() const;
    const LockedBitmap* GetOriginalBitmap() const;
    const LockedBitmap* GetPreProcessedBitmap() const { return m_pPreProcessed.get(); }
    const LockedBitmap* GetSourceBitmap(bool lowRes) const;
    const LockedBitmap* GetTargetBitmap(bool lowRes) const { return lowRes ? m_pLoResTarget.get() : m_pTarget.get(); }
    const LockedBitmap* GetMaskBitmap(bool lowRes) const;
    const LockedBitmap* GetCroppedSourceBitmap() const;
    const LockedBitmap* GetCroppedTargetBitmap() const { return m_pCroppedTarget.get(); }
    // What the view shows: with a realtime effect the (cropped) source, else the cropped target,
    // the target, the (cropped) source.
    const LockedBitmap* GetCurrentBitmap(bool cropped) const;
    // For preferSource the cropped source, else the original cropped as the image is.
    Kernel::CPtr<LockedBitmap> GetCroppedOriginalBitmap(bool preferSource) const;
    CSize GetOriginalSize() const;
    const O2DLtScale& GetLoResScale() const { return m_LoResScale; }
    void SetLoResScale(const O2DLtScale& scale);
    bool ShouldPreview() const { return m_LoResScale.GetM11() < kPreviewBelow; }
    void ClearCrop();
    void ClearTarget();
    void GeneratePreProcessedImage();
    void CreateLoResSource();
    void GenerateCrop(bool withTarget);
    // Switches the realtime effect (null: off), which the session then owns; the target and
    // the image's modified image go. The same object again changes nothing.
    void UpdateRealtimeEffect(std::unique_ptr<CFilterParams> params);
    const CFilterParams* GetRealtimeEffect() const { return m_pRealtime.get(); }
    // Hands the live-preview worker a thumbnail of the source within 64 x 64, flattened onto
    // white when it is transparent.
    void UpdateLivePreviews();
    // A finished live preview (message 2026; the record is the receiver's): the profile keeps
    // its picture. Answers the profile, or null when it is no longer one of the session's
    // (deleted while the record waited to be handled).
    Profile* HandleGalleryNotify(std::unique_ptr<GalleryNotify> notify);

    // The histogram window (null: none); a window given is refreshed at once.
    void SetHistogram(SessionHistogram* histogram);
    SessionHistogram* GetHistogram() const { return m_pHistogram; }
    bool IsHistogramEnabled() const;
    // Counts a picture through parameters in the enabled histogram; without a picture the
    // low-resolution target (lowRes) or the picture the view shows, without parameters.
    void UpdateHistogram(bool lowRes, const LockedBitmap* bitmap, const CFilterParams* params);
    // The floating histogram shows or hides itself, then counts the picture shown.
    void OnHistogram();
    // The histogram counts the picture the view shows.
    void RefreshHistogram() { UpdateHistogram(false, nullptr, nullptr); }
    // The floating histogram's placement and whether it shows, kept between sessions.
    const CRect& GetHistogramRect() const { return m_rectHistogram; }
    bool IsHistogramOn() const { return m_bHistogramOn; }
    void SetHistogramState(const CRect& rect, bool on)
    {
        m_rectHistogram = rect;
        m_bHistogramOn = on;
    }

    // Filter panels' requests for input in the image: one pending at a time.
    void SetView(SessionView* view) { m_pView = view; }
    SessionView* GetView() const { return m_pView; }
    void RequestPoint(CvnPlugin* panel);
    void RequestColour(CvnPlugin* panel);
    // The view starts from the given rectangle.
    void RequestRect(const O2DDblRect& rect, CvnPlugin* panel);
    // Path, angle-and-distance and pan requests: a panel asking again keeps its request.
    void StartPathRequest(const O2DDblPoint& start, const O2DDblPoint& end, CvnPlugin* panel);
    // Angle in hundredths of a degree, distance in image pixels.
    void StartAngleDistanceRequest(int angle, double distance, CvnPlugin* panel);
    void StartPanRequest(const O2DDblSize& offset, CvnPlugin* panel);
    // The requester's request ends: it is forgotten and the view drops the request.
    void EndPathRequest();
    void EndAngleDistanceRequest();
    void EndPanRequest();
    // The view's answers, passed to the requester (the requester stays).
    void CallbackPoint(const O2DDblPoint& point);
    void CallbackColour(COLORREF colour);
    void CallbackRect(const O2DDblRect& rect);
    void CallbackPath(const O2DDblPoint& start, const O2DDblPoint& end);
    void CallbackPan(const O2DDblSize& offset);
    void AngleDistanceCallback(int angle, double distance);
    // A panel (null: whichever) withdraws its request; only while the session runs.
    void CallbackCancel(CvnPlugin* panel);
    // The panel's window goes: the panel's pending request, if it has one, is cancelled, so
    // that no answer reaches a panel deleted after its window.
    void WithdrawRequest(const CvnPlugin* panel)
    {
        if (panel && panel == m_pRequester) CancelRequest();
    }
    // The mask editor: the panel whose mask a mask session edits (null: none), how it starts
    // (a new mask, the panel's own, or a new one from a copy of another named mask) and that
    // copy. Given before the mask mode starts.
    enum MaskEditMode : int { MaskNew = 0, MaskEdit = 1, MaskNewFrom = 2 };
    void SetActiveMaskPlugin(CvnPluginHost* host, MaskEditMode mode, Kernel::CPtr<CFilterParamsMask> copy)
    {
        m_pActiveMaskHost = host;
        m_MaskEditMode = mode;
        m_pActiveMaskCopy = std::move(copy);
    }
    CvnPluginHost* GetActiveMaskPlugin(MaskEditMode& mode) const
    {
        mode = m_MaskEditMode;
        return m_pActiveMaskHost;
    }
    const Kernel::CPtr<CFilterParamsMask>& GetActiveMaskCopy() const { return m_pActiveMaskCopy; }
    // The tool that takes the view's mouse during a mask session (null: none; not owned).
    void SetToolEventHandler(ToolHandler* handler) { m_pToolHandler = handler; }
    ToolHandler* GetToolEventHandler() const { return m_pToolHandler; }
    // The mask group edited: -1 for none ("Global").
    int GetCurrentGroup() const { return m_nCurrentGroup; }
    std::string GetCurrentGroupName() const;
    // Stores the group; from the chooser the chooser shows its name, otherwise the filter
    // stack switches to it.
    void SetCurrentGroup(int group, bool fromChooser);
    // The filter stack opens its area manager.
    void ManageMasks();

    // Spot-repair brush; sizes are kept within the current image's limits.
    int GetSpotSize() const { return m_nSpotSize; }
    int GetMinimumSpotSize() const;
    int GetMaximumSpotSize() const;
    void SetSpotSize(int size);
    int GetSpotOpacity() const { return m_nSpotOpacity; }
    void SetSpotOpacity(int opacity) { m_nSpotOpacity = opacity; }
    SpotType GetSpotType() const { return m_SpotType; }
    void SetSpotType(SpotType type) { m_SpotType = type; }
    // Takes size, opacity and type from a selected spot; the spot panel shows them.
    void SetCurrentSpot(const SpotElement& spot);
    // The spot panel the session tells of every change of the list and of the brush (null: none).
    void SetSpotDialog(SpotPanel* panel) { m_pSpotPanel = panel; }
    void RefreshSpot();
    // A brush change from the panel (sender) or the view (the view as sender): the size is
    // clamped to the image's limits; the view's selected spot and the panel follow, each
    // unless it sent the change.
    void SetSpotSize(int size, const void* sender);
    void SetSpotOpacity(int opacity, const void* sender);
    void SetSpotType(SpotType type, const void* sender);
    // The view's selected spot: whether there is one; deleted as one undoable step; its
    // settings changed between StartAlterSpot and EndAlterSpot as one undoable step.
    bool CanDeleteCurSpot() const;
    void DeleteCurSpot();
    void StartAlterSpot();
    void EndAlterSpot();

    // Settings kept between sessions: the Favourites clan and the default profile in the
    // settings file of the user folder, the window placement in the registry.
    std::filesystem::path GetAppFile() const;
    void LoadSettings();
    void SaveSettings();
    // The settings file alone: false when it cannot be read (nothing taken) or written.
    bool ReadSettingsFile(const std::filesystem::path& path);
    bool WriteSettingsFile(const std::filesystem::path& path) const;
    // Keeps a copy of the profile as a favourite: in the family of that name (made when
    // absent), replacing a favourite of the same name there. Nothing for an empty profile.
    bool AddFavourite(const Profile& profile, const std::string& family, const std::string& name);
    // Profile files: a family of favourites in a file of its own (false when it cannot be
    // written: a file already there stays as it was), read back as a new favourites category,
    // named "Name 2", "Name 3", ... when one of its name is there. The new category, or null
    // when the file cannot be read (nothing taken).
    bool ExportFavourites(const ProfileFamily& family, const std::filesystem::path& path) const;
    ProfileFamily* ImportFavourites(const std::filesystem::path& path);
    const CRect& GetDialogRect() const { return m_rectDialog; }
    void SetDialogRect(const CRect& rect) { m_rectDialog = rect; }

    // The status line's prompt: a text of the library's table (kNoPrompt clears it), or a text.
    static constexpr int kNoPrompt = -1;
    void SetPrompt(int stringId);
    void SetPrompt(const std::string& text);

    // The session's background colour; only the first aspect is kept.
    void SetCvnColour(int aspect, COLORREF colour);
    COLORREF GetCvnColour(int aspect) const { return aspect == 0 ? m_CvnColour : 0; }

    // The fill library of the texture and displace panels; empty unless the embedder fills it.
    Fills& GetFills() { return m_fills; }
    // The palette's live-preview worker.
    GalleryThread& GetGallery() { return m_gallery; }

private:
    // Cancels the view's and the requesting panel's pending request; with it a straighten.
    void CancelRequest();
    void CancelPendingRequests();
    // A path, angle or pan request: pending requests of another panel are cancelled first.
    void TakeRequester(CvnPlugin* panel);
    bool EndCrop(bool kept);
    bool EndSpot(bool kept);
    bool EndRedEye(bool kept);
    // The pre-processed image and the crop bitmaps again, after a spot or red-eye edit.
    void RegenerateSource(bool withTarget);

    CWnd* m_pParent;
    std::unique_ptr<SessionWindow> m_pDialog;
    std::vector<std::unique_ptr<PhotoResource>> m_resources;
    PhotoResource* m_pCurrent = nullptr;
    std::vector<std::unique_ptr<ProfileClan>> m_clans;
    std::unique_ptr<CCompositeFilterParams> m_pHostDefault;  // the host's default, which the settings point at
    std::unique_ptr<CCompositeFilterParams> m_pDefaultParams; // the session's own default
    std::vector<std::unique_ptr<UndoStack>> m_undoStacks;
    OpMode m_Mode = ModeNone;
    std::unique_ptr<Crop> m_pSavedCrop;
    std::unique_ptr<Spot> m_pSavedSpot;
    std::unique_ptr<RedEyeReduction> m_pSavedRedEye;
    bool m_bTransforming = false;
    bool m_bAspectLocked = false;
    CropPanel* m_pCropPanel = nullptr;
    ToolSessionHost* m_pToolHost = nullptr;
    SpotPanel* m_pSpotPanel = nullptr;
    RedEyePanel* m_pRedEyePanel = nullptr;
    std::unique_ptr<Crop> m_pTransformCrop;
    CPoint m_remembered;
    int m_nSpotSize = 100;
    int m_nSpotOpacity = 100;
    SpotType m_SpotType = SpotHeal;
    // The current image's bitmaps.
    static constexpr double kPreviewBelow = 0.75;
    const LockedBitmap* m_pOriginal = nullptr; // the current image's (not owned), or the RGB copy
    Kernel::CPtr<LockedBitmap> m_pRGBOriginal;
    bool m_bForceRGB = false;
    Kernel::CPtr<LockedBitmap> m_pPreProcessed;
    Kernel::CPtr<LockedBitmap> m_pTarget;
    Kernel::CPtr<LockedBitmap> m_pCroppedTarget;
    Kernel::CPtr<LockedBitmap> m_pCroppedSource;
    Kernel::CPtr<LockedBitmap> m_pLoResSource;
    Kernel::CPtr<LockedBitmap> m_pLoResMask;
    Kernel::CPtr<LockedBitmap> m_pLoResTarget;
    O2DLtScale m_LoResScale{1.0};
    std::unique_ptr<CFilterParams> m_pRealtime;
    SessionView* m_pView = nullptr;
    SessionHistogram* m_pHistogram = nullptr;
    CvnPlugin* m_pRequester = nullptr;
    MaskEditMode m_MaskEditMode = MaskNew;
    CvnPluginHost* m_pActiveMaskHost = nullptr;
    Kernel::CPtr<CFilterParamsMask> m_pActiveMaskCopy;
    ToolHandler* m_pToolHandler = nullptr;
    int m_nCurrentGroup = -1;
    int m_nReplace = 0;
    CRect m_rectDialog;
    int m_nShowState = 9;
    CRect m_rectHistogram;
    bool m_bHistogramOn = false;
    std::vector<DWORD> m_filterDefaults; // the image list's five filter values, when stored
    bool m_settingsUnreadable = false;   // the settings file exists but could not be read
    bool m_bRunning = false;
    int m_nResult = 0;
    COLORREF m_CvnColour = 0;
    std::string m_failure;
    Fills m_fills;
    GalleryThread m_gallery; // after the clans it reads
    SessionMediaList* m_pMediaList = nullptr;
    // After the images they read.
    ThumbnailBulkThread m_bulkThumbnails{GetUISettings()};
    ThumbnailThread m_thumbnails;
    RawLoadThread m_rawLoader; // after the images it develops

    static inline int m_nAccelCtx = -1; // none given yet
};

} // namespace OndixCorvane
