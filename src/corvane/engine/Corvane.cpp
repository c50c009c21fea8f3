/*
 * Drives a photo session from the first image to the result the host reads back. Do loads the
 * settings, makes an image current through OnResource, runs the modal window and finally puts the
 * current image away. OnResource, the raw reload and the spot and red-eye edits rebuild the shared
 * bitmaps in one order: pre-processed image first, crops after it. A tool mode saves a copy of
 * what it edits and pushes its own undo stack; leaving the mode pops that stack and turns the
 * edits into a single step below, or puts the copy back. Panels ask for input in the image through
 * one requester pointer, to which the view's answers are passed.
 */
#include "src/corvane/engine/Corvane.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/Catalogue.h"
#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/engine/CorvaneAccelerators.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/CropConstraints.h"
#include "src/corvane/engine/CropPanel.h"
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/ProfileEffects.h"
#include "src/corvane/engine/SessionMediaList.h"
#include "src/corvane/engine/SessionView.h"
#include "src/corvane/engine/ToolPanels.h"
#include "src/corvane/engine/SessionWindow.h"
#include "src/corvane/engine/UISettings.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace OndixCorvane {

namespace {

// Whether the settings show the feature a command belongs to.
bool IsOffered(int commandId, const UISettings& settings)
{
    // Commands not listed here are offered under all settings, so a command tied to a feature
    // needs its own case. The five comparison layouts share one switch.
    switch (commandId) {
    case ID_CRVN_REDEYE: return settings.m_bRedEye;
    case ID_CRVN_SPOT: return settings.m_bSpot;
    case ID_CRVN_CROP: return settings.m_bCrop;
    case ID_CRVN_LOUPE:
    case ID_CRVN_SPLITH:
    case ID_CRVN_SPLITV:
    case ID_CRVN_TILEH:
    case ID_CRVN_TILEV: return settings.m_bCompare;
    // The button is offered only while the histogram panel is off: with both settings on, this
    // answers false.
    case ID_CRVN_HISTOGRAM: return settings.m_bHistogramButton && !settings.m_bHistogramPanel;
    case ID_CRVN_MASK: return settings.m_bMaskButton || settings.m_bMaskGroups;
    default: return true;
    }
}

} // namespace

// The id is kept in a static member, so it is shared by all sessions and the latest call wins.
// With settings, the rows that pass IsOffered are copied in their order into a group that keeps
// the original name id; without them the whole group is used.
std::unique_ptr<OndixACC::ContextDef> Corvane::InitAcceleratorContext(int id, const UISettings* settings)
{
    m_nAccelCtx = id;
    const OndixACC::SubContextDef& all = CorvaneSubContext();
    std::vector<OndixACC::SubContextDef> groups;
    if (!settings) {
        groups.push_back(all);
    } else {
        std::vector<OndixACC::AcceleratorDef> rows;
        for (const OndixACC::AcceleratorDef& row : all.m_rows)
            if (IsOffered(row.m_commandId, *settings)) rows.push_back(row);
        groups.emplace_back(all.m_nameId, std::move(rows));
    }
    return std::make_unique<OndixACC::ContextDef>(IDS_CORVANE, id, IDR_CORVANE_ACCELERATORS, std::move(groups),
                                                  std::vector<OndixACC::ShortcutExclusion>{}, GetResourceModule());
}


// The lambda is what the raw worker runs to develop an image. The undo stack pushed here is the
// session's own; EndToolUndo and OnResource pop only while there are at least two, so
// m_undoStacks.back() stays valid.
Corvane::Corvane(CWnd* parent)
    : m_pParent(parent), m_clans(BuiltInClans()),
      m_rawLoader([](PhotoResource& image, const Profile* profile, const std::function<bool(int)>& progress) {
          return image.ReloadRaw(profile, progress);
      })
{
    m_undoStacks.push_back(std::make_unique<UndoStack>());
    m_gallery.SetSession(this);
}

// The raw worker reads the images, so it is stopped and waited for before anything goes. The
// window is then destroyed by hand while images and clans still exist; left to the member order it
// would outlive the images, being declared before them.
Corvane::~Corvane()
{
    m_rawLoader.Cancel();
    m_rawLoader.WaitIdle();
    m_pDialog.reset();
    m_pCurrent = nullptr;
}

// Host side.

void Corvane::SetDefaultParams(const CFilterParams& params)
{
    // Parameters that are not a composite are wrapped as the single member of one, because the
    // settings hold a composite.
    if (const auto* composite = dynamic_cast<const CCompositeFilterParams*>(&params)) {
        m_pHostDefault = std::make_unique<CCompositeFilterParams>(*composite);
    } else {
        m_pHostDefault = std::make_unique<CCompositeFilterParams>();
        m_pHostDefault->AddParams(params.Clone());
    }
    // The settings hold a plain pointer to the session's copy. Each replacement of m_pHostDefault
    // frees the former composite, so this line must follow it.
    GetUISettings().m_pDefaultParams = m_pHostDefault.get();
}

void Corvane::AddImage(Kernel::CPtr<LockedBitmap> image, const CFilterParams* start)
{
    m_resources.push_back(
        std::make_unique<PhotoResource>(std::move(image), start, nullptr, GetUISettings().m_bKeepImageParams));
}

// The pointer stays good while further images are added: the vector moves its unique_ptrs when it
// grows, not the images they own.
PhotoResource* Corvane::AddImage(std::filesystem::path path, const CFilterParams* params)
{
    m_resources.push_back(std::make_unique<PhotoResource>(std::move(path), params));
    return m_resources.back().get();
}

PhotoResource* Corvane::AddImage(std::filesystem::path path, std::vector<BYTE> bytes, const CFilterParams* params)
{
    m_resources.push_back(std::make_unique<PhotoResource>(std::move(path), std::move(bytes), params));
    return m_resources.back().get();
}

// Without a current image, or with one that is not raw, the request is dropped silently.
void Corvane::ReloadRaw(const Profile* profile, bool quiet)
{
    if (m_pCurrent && m_pCurrent->IsRaw()) m_rawLoader.Request(m_pCurrent, profile, quiet);
}

// The finished image need not be the current one, as the user may have moved on while it was
// developed; then it takes its new original and the session's bitmaps are left alone. For the
// current image SetCurrentResource comes first, since the session points at the image's original
// without owning it, and the target made from the old pixels is cleared before the crops are
// built.
PhotoResource* Corvane::HandleRawNotify()
{
    PhotoResource* image = m_rawLoader.PopLoaded();
    if (!image || !image->TakeDeveloped()) return nullptr;
    if (image == m_pCurrent) {
        SetCurrentResource(image);
        ClearTarget();
        GeneratePreProcessedImage();
        GenerateCrop(false);
        UpdateLivePreviews();
        RefreshHistogram();
    }
    return image;
}

// The mask goes to the image added last, so the host gives it after that image and before the
// next. With no image it is ignored. The image gets a clone, and the caller keeps its own bitmap.
void Corvane::SetMask(const LockedBitmap& mask)
{
    if (!m_resources.empty()) m_resources.back()->SetMask(mask.Clone());
}

// The window is made at the first call and kept, so the layout setting has to be final by then.
// Null means that no factory is installed or that it made no window.
CWnd* Corvane::GetWindow()
{
    if (!m_pDialog) {
        const SessionWindowFactory& maker = SessionWindowMaker();
        if (!maker) return nullptr;
        const UINT templateId = GetUISettings().m_bGalleryLayout ? IDD_CORVANE_GALLERY_DIALOG : IDD_CORVANE_DIALOG;
        m_pDialog = maker(*this, templateId, m_pParent);
    }
    return m_pDialog ? m_pDialog->GetWnd() : nullptr;
}

// The result is 1 for OK and -1 when there is no window or an image failed to load. Any other
// value counts as not accepted, and the method answers false.
bool Corvane::Do()
{
    if (GetUISettings().m_bAddReplaceDialog) m_nReplace = 1;
    // Called for its effect of creating m_pDialog, which is tested next.
    GetWindow();
    if (!m_pDialog) {
        m_nResult = -1;
        return false;
    }
    // The settings come first because the placement and the default profile used below are among
    // them.
    LoadSettings();
    m_pDialog->SetPlacement(m_rectDialog);
    m_pDialog->SetShowState(m_nShowState);
    for (const std::unique_ptr<PhotoResource>& image : m_resources) image->AddDefaultProfile(GetDefaultProfile());
    // The dialog's start makes the first image current; an image that cannot load ends the
    // run before it shows.
    m_nResult = 0;
    // The result is set to 0 before this call because OnResource reports a failed load by setting
    // -1. As m_bRunning is still false, it does not try to end a modal loop that has not begun.
    PostInit(false);
    if (m_nResult != -1) {
        m_bRunning = true;
        m_nResult = m_pDialog->RunModal();
        m_bRunning = false;
        // The next run opens where and as this one ended.
        if (const CRect placed = m_pDialog->GetPlacement(); !placed.IsRectEmpty()) {
            m_rectDialog = placed;
            m_nShowState = m_pDialog->GetShowState();
        }
    }
    // The last raw development asked for is what OK keeps.
    m_rawLoader.WaitIdle();
    // The modal loop is over, so this development is taken from the loader directly instead of
    // through HandleRawNotify.
    if (PhotoResource* developed = m_rawLoader.PopLoaded()) developed->TakeDeveloped();
    // Making no image current closes the session's work: after OK an open tool with edits asks
    // whether to keep them, otherwise they are discarded, and then the image is unloaded. It comes
    // after the raw development, which still belongs to that image.
    OnResource(nullptr, m_nResult == 1);
    SaveSettings();
    return m_nResult == 1;
}

// Reads the first image and not the current one, which is already null once Do has returned. An
// uncropped image gives no value.
std::optional<SessionCrop> Corvane::GetCrop() const
{
    if (m_resources.empty() || !m_resources.front()->IsCropped()) return std::nullopt;
    const Crop& crop = m_resources.front()->GetCrop();
    SessionCrop result;
    result.clip = crop.GetClip();
    result.centre = O2DDblPoint{double(crop.GetRotationCentre().x), double(crop.GetRotationCentre().y)};
    // Radians become hundredths of a degree: 0.1 rad gives 0.1 * 18000 / pi = 572.96, rounded to
    // 573, which is 5.73 degrees.
    result.angle = int(std::lround(crop.GetRotation() * 18000.0 / std::numbers::pi));
    result.translation = crop.GetTranslation();
    return result;
}

std::unique_ptr<CFilterParams> Corvane::GetFilterParams() const
{
    return m_resources.empty() ? nullptr : m_resources.front()->GetFilterParams(GetUISettings().m_bEmptyComposite);
}

// Images.

void Corvane::PostInit(bool ask)
{
    // OnResource returns early for the image that is already current, so the pointer is cleared
    // first to force a full set-up. This also makes its previous image null, so the image is not
    // unloaded right after it was loaded.
    if (PhotoResource* current = m_pCurrent) {
        m_pCurrent = nullptr;
        OnResource(current, ask);
    } else if (!m_resources.empty()) {
        OnResource(m_resources.front().get(), ask);
    }
}

// Switches images in a fixed order: load the new one, close the tool on the old one, exchange the
// bitmaps, unload the old one. Loading comes first so that a failure leaves the old image current
// with its tool still open, although pending requests are cancelled and the mask group is back to
// none by then.
void Corvane::OnResource(PhotoResource* image, bool ask)
{
    if (m_bRunning) CancelPendingRequests();
    if (image == m_pCurrent) return;
    m_nCurrentGroup = -1;
    if (image && !image->Load()) {
        m_failure = image->GetFailure();
        // During the run the modal loop has to be ended, and Do stores what RunModal answers.
        // Before the run Do looks at m_nResult itself.
        if (m_bRunning && m_pDialog) m_pDialog->End(-1);
        m_nResult = -1;
        return;
    }
    if (m_bRunning && m_pDialog && m_pCurrent) m_pDialog->SettleTrialZone(ask);
    // The crop bitmaps are made again below (over their pixels when the sizes allow).
    m_pRealtime.reset();
    if (m_pView) m_pView->UpdateRealtimeEffect(nullptr);
    // The tool is closed while m_pCurrent is still the old image, because EndCrop, EndSpot and
    // EndRedEye write to the current image. Without asking, the tool's undo stack is dropped and
    // each saved copy is put back. The mode itself is reset further down.
    if (m_Mode != ModeNone) {
        if (ask) {
            EndMode(Ask);
        } else {
            if (m_undoStacks.size() >= 2) m_undoStacks.pop_back();
            if (m_Mode == ModeCrop) EndCrop(false);
            if (m_Mode == ModeSpot) EndSpot(false);
            if (m_Mode == ModeRedEye) EndRedEye(false);
            if (m_pToolHost) m_pToolHost->EndTool(m_Mode);
        }
    }
    PhotoResource* previous = m_pCurrent;
    SetCurrentResource(image);
    m_Mode = ModeNone;
    ClearTarget();
    m_pLoResTarget = nullptr;
    if (image) {
        m_nSpotSize = image->GetSpot().GetDefaultSize();
        // The target shares the image's kept render instead of copying it, so it must not be
        // written through this pointer. It is set after ClearTarget and before the crops are made
        // with the target.
        m_pTarget = const_cast<LockedBitmap*>(image->GetModifiedImage());
    }
    GeneratePreProcessedImage();
    GenerateCrop(true);
    UpdateLivePreviews();
    if (image) RefreshHistogram();
    // With ModeNone this pushes no undo stack; it only lets the window follow the mode.
    if (image) StartMode(ModeNone, false);
    // The old image is unloaded last, after the session's unowned pointer to its original has
    // moved to the new image.
    if (previous) previous->Unload();
    // A null image is passed on as well, so the list can drop its selection.
    if (m_pMediaList) m_pMediaList->SelectImage(image);
}

// Clans and default profile.

ProfileClan* Corvane::GetClan(const GUID& guid) const
{
    // The first clan with the GUID is answered, and null for an unknown one, so callers have to
    // check.
    for (const std::unique_ptr<ProfileClan>& clan : m_clans)
        if (clan->GetGuid() == guid) return clan.get();
    return nullptr;
}

ProfileClan* Corvane::GetUserClan() const { return GetClan(kFavouritesClan); }

ProfileClan* Corvane::GetQuickAddClan() const { return GetClan(kQuickAddClan); }

std::unique_ptr<CFilterParams> Corvane::GetDefaultProfile() const
{
    if (const CCompositeFilterParams* host = GetUISettings().m_pDefaultParams) return host->Clone();
    return m_pDefaultParams ? m_pDefaultParams->Clone() : nullptr;
}

void Corvane::SetDefaultProfile(std::unique_ptr<CCompositeFilterParams> params) { m_pDefaultParams = std::move(params); }

std::unique_ptr<CCompositeFilterParams> Corvane::DefaultDefaultProfile()
{
    auto composite = std::make_unique<CCompositeFilterParams>();
    // An array is used because its elements can be moved from; those of an initializer list are
    // const. The members enter the composite in this order, each muted before it is added.
    std::unique_ptr<CFilterParams> members[] = {std::make_unique<CWhiteBalanceParams>(), std::make_unique<CAdjustLightingParams>(),
                                                std::make_unique<CCurvesParams>(), std::make_unique<CUnsharpMaskParams>()};
    for (std::unique_ptr<CFilterParams>& member : members) {
        member->SetMuted(true, true);
        composite->AddParams(std::move(member));
    }
    return composite;
}

// Tool modes and undo.

bool Corvane::StartMode(OpMode mode, bool)
{
    // The mode is stored before the window is told, so that the window reads the new one. Without
    // a current image the method stops there: no undo stack and no saved copy are made, and
    // EndMode copes with both being absent.
    m_Mode = mode;
    if (m_pDialog) m_pDialog->OnModeChanged();
    if (mode == ModeNone || !m_pCurrent) return true;
    if (m_pToolHost && !m_pToolHost->StartTool(mode)) {
        // The window leaves the tool's layout again, as when a tool session is cancelled.
        m_Mode = ModeNone;
        if (m_pDialog) m_pDialog->OnModeChanged();
        return false;
    }
    // Reached only when the tool has started, so a refused start leaves nothing to take back but
    // the mode. From here AddUndo records into the tool's stack. The copies saved below are what a
    // discard restores and what a kept session uses as the "before" of its undo step.
    StartToolUndo();
    if (mode == ModeCrop) m_pSavedCrop = std::make_unique<Crop>(m_pCurrent->GetCrop());
    if (mode == ModeSpot) {
        GenerateCrop(false);
        RefreshHistogram();
        m_pSavedSpot = std::make_unique<Spot>(m_pCurrent->GetSpot());
    }
    if (mode == ModeRedEye) {
        SetPrompt(int(IDS_PROMPT_REDEYE));
        m_pSavedRedEye = std::make_unique<RedEyeReduction>(m_pCurrent->GetRedEyeReduction());
    }
    if (mode == ModeMask) ClearTarget();
    if (mode == ModeSpot) RefreshSpot();
    if (mode == ModeRedEye) RefreshRedEye();
    return true;
}

// Answers whether the edits were kept. It leaves m_Mode as it was, so the caller must set the next
// mode, as SetMode does with StartMode and OnResource does by hand.
bool Corvane::EndMode(KeepMode keep)
{
    // This reference is good only up to EndToolUndo, which destroys the tool's stack.
    const UndoStack& tool = *m_undoStacks.back();
    bool decision = keep == Keep;
    if (keep == Ask && m_Mode != ModeNone && tool.CanUndo()) {
        // Indexed by OpMode, so the order must follow that enum. Entry 0 is a filler, since
        // ModeNone does not get here.
        static constexpr UINT questions[] = {0, IDS_SAVE_CROP, IDS_SAVE_SPOT, IDS_SAVE_REDEYE, IDS_SAVE_MASK};
        // Without an installed question function the answer counts as No and the edits are
        // discarded.
        decision = m_askYesNo && m_askYesNo(LoadResourceString(questions[m_Mode]));
    }
    if (m_Mode == ModeNone) return decision;
    // The tool's stack is popped before the End methods run, so the record they add lands on the
    // stack below and the whole tool session becomes one step. A tool with nothing left to undo
    // counts as discarded even for Keep, which avoids an empty step.
    if (!EndToolUndo()) decision = false;
    if (m_Mode == ModeCrop) EndCrop(decision);
    if (m_Mode == ModeSpot) EndSpot(decision);
    if (m_Mode == ModeRedEye) EndRedEye(decision);
    // A kept mask goes into the profile as one step below the tool's.
    if (m_Mode == ModeMask && decision && m_pToolHost) m_pToolHost->CommitTool(m_Mode);
    if (m_pToolHost) m_pToolHost->EndTool(m_Mode);
    if (decision && m_pCurrent) m_pCurrent->SetDirty(true);
    return decision;
}

bool Corvane::EndCrop(bool kept)
{
    // No saved copy means that no crop session was started, and nothing is changed.
    if (!m_pSavedCrop || !m_pCurrent) return false;
    if (kept) {
        AddUndo(std::make_unique<UndoCrop>(*this, *m_pSavedCrop, m_pCurrent->GetCrop()));
        // SetCrop leaves the cropped bitmaps alone in crop mode, so they are brought up to date
        // here. The target goes first, as it was shown for the former crop.
        ClearTarget();
        GenerateCrop(false);
    } else {
        m_pCurrent->SetCrop(*m_pSavedCrop);
    }
    m_pSavedCrop.reset();
    return kept;
}

// Unlike the crop, spots are worked into the pixels of the pre-processed image, so the source is
// rebuilt after a discard as well as after a keep.
bool Corvane::EndSpot(bool kept)
{
    if (!m_pSavedSpot || !m_pCurrent) return false;
    if (kept) AddUndo(std::make_unique<UndoSpot>(*this, *m_pSavedSpot, m_pCurrent->GetSpot()));
    else m_pCurrent->SetSpot(*m_pSavedSpot);
    m_pSavedSpot.reset();
    RegenerateSource(true);
    return kept;
}

bool Corvane::EndRedEye(bool kept)
{
    // Cleared before the checks, so the tool's prompt goes even when there is nothing to keep or
    // restore.
    SetPrompt(kNoPrompt);
    if (!m_pSavedRedEye || !m_pCurrent) return false;
    if (kept) AddUndo(std::make_unique<UndoRedEye>(*this, *m_pSavedRedEye, m_pCurrent->GetRedEyeReduction()));
    else m_pCurrent->SetRedEye(*m_pSavedRedEye);
    m_pSavedRedEye.reset();
    RegenerateSource(true);
    return kept;
}

void Corvane::SetPrompt(int stringId) { SetPrompt(stringId == kNoPrompt ? std::string() : LoadResourceString(UINT(stringId))); }

void Corvane::SetPrompt(const std::string& text)
{
    // Prompts are also cleared on cancel paths that can run before a window exists, so both are
    // tested.
    if (m_pDialog && m_pDialog->GetWnd()) m_pDialog->SetPrompt(text);
}

void Corvane::StartToolUndo() { m_undoStacks.push_back(std::make_unique<UndoStack>()); }

// Answers whether the tool had steps to undo. With the session's own stack alone there is nothing
// to pop, and true leaves the caller's decision unchanged.
bool Corvane::EndToolUndo()
{
    if (m_undoStacks.size() < 2) return true;
    const bool held = m_undoStacks.back()->CanUndo();
    m_undoStacks.pop_back();
    return held;
}

// Works on the top stack, so inside a tool only that tool's steps can be undone. Pending input is
// cancelled first, as it was begun on the state about to change.
void Corvane::Undo()
{
    if (m_bRunning) CancelPendingRequests();
    m_undoStacks.back()->Undo();
}

void Corvane::Redo()
{
    if (m_bRunning) CancelPendingRequests();
    m_undoStacks.back()->Redo();
}

void Corvane::AddUndo(std::unique_ptr<UndoBase> record) { m_undoStacks.back()->AddUndo(std::move(record)); }

// Undo records call this, so it adds no record itself; otherwise undoing would create new steps.
// In crop mode the cropped bitmaps are left for EndCrop to rebuild.
void Corvane::SetCrop(const Crop& crop)
{
    if (!m_pCurrent) return;
    m_pCurrent->SetCrop(crop);
    m_pCurrent->SetDirty(true);
    if (m_Mode != ModeCrop) GenerateCrop(true);
    RefreshHistogram();
}

void Corvane::SetSpot(const Spot& spot)
{
    if (!m_pCurrent) return;
    m_pCurrent->SetSpot(spot);
    m_pCurrent->SetDirty(true);
    // The pre-processed image comes before the crops because it is the source they are cut from.
    GeneratePreProcessedImage();
    if (m_Mode != ModeCrop) GenerateCrop(true);
    RefreshHistogram();
    RefreshSpot();
}

void Corvane::SetRedEye(const RedEyeReduction& redEye)
{
    if (!m_pCurrent) return;
    m_pCurrent->SetRedEye(redEye);
    m_pCurrent->SetDirty(true);
    GeneratePreProcessedImage();
    if (m_Mode != ModeCrop) GenerateCrop(true);
    RefreshHistogram();
    RefreshRedEye();
}

// Crop edits.

CRect Corvane::GetClip() const { return m_pCurrent ? m_pCurrent->GetCrop().GetClip() : CRect(); }

CRect Corvane::GetOriginalClip() const { return m_pTransformCrop ? m_pTransformCrop->GetClip() : CRect(); }

// The angle is clamped to the image's limits. Outside a transformation it is just stored. During
// one the clip is refitted, starting from the clip saved by StartTransforming and not from the
// last fit, so the steps of a drag do not build on each other.
void Corvane::SetRotation(double radians, const CropPanel* sender)
{
    if (!m_pCurrent) return;
    Crop& crop = m_pCurrent->GetCrop();
    const double previous = crop.GetRotation();
    crop.SetRotation(std::clamp(radians, PhotoResource::s_dMinAngle, PhotoResource::s_dMaxAngle));
    if (!m_bTransforming) return;
    if (!CurrentCropConstraints()->ConstrainClip(crop, m_pCurrent->GetImageRect(), GetOriginalClip()))
        crop.SetRotation(previous); // no clip fits the turned picture: the turn is refused
    // The sender is left out because it already shows the angle it has just sent.
    if (m_pCropPanel && m_pCropPanel != sender) m_pCropPanel->Refresh();
}

// During a transformation a move that cannot be fitted is refused and the former translation put
// back; outside one the value is kept as given.
void Corvane::SetTranslation(CPoint translation)
{
    if (!m_pCurrent) return;
    Crop& crop = m_pCurrent->GetCrop();
    const CPoint previous = crop.GetTranslation();
    crop.SetTranslation(translation);
    if (m_bTransforming && !CurrentCropConstraints()->ConstraintMove(crop, m_pCurrent->GetImageRect(), GetOriginalClip()))
        crop.SetTranslation(previous);
}

// Meant for use between StartTransforming and EndTransforming: outside them GetOriginalClip is an
// empty rectangle, and the scaling has no starting clip to work from.
void Corvane::SetClip(const CRect& clip, int corner)
{
    if (!m_pCurrent) return;
    CurrentCropConstraints()->ConstraintScale(m_pCurrent->GetCrop(), m_pCurrent->GetImageRect(), GetOriginalClip(), clip,
                                              corner, m_bAspectLocked);
    if (m_pCropPanel) m_pCropPanel->Refresh();
}

void Corvane::ResetCrop()
{
    if (!m_pCurrent) return;
    // A copy by value, since the reset changes the crop in place and the undo record needs the
    // state before it.
    const Crop before = m_pCurrent->GetCrop();
    m_pCurrent->ResetCrop();
    AddUndo(std::make_unique<UndoCrop>(*this, before, m_pCurrent->GetCrop()));
    if (m_pCropPanel) m_pCropPanel->Refresh();
}

// The flag and the saved crop are set together and cleared together; SetRotation and
// SetTranslation rely on this when they ask for the original clip.
void Corvane::StartTransforming()
{
    if (!m_pCurrent) return;
    m_bTransforming = true;
    m_pTransformCrop = std::make_unique<Crop>(m_pCurrent->GetCrop());
}

// The whole drag becomes one step, from the saved crop to the present one. A second call finds no
// saved crop and adds nothing.
void Corvane::EndTransforming()
{
    m_bTransforming = false;
    if (m_pTransformCrop && m_pCurrent) AddUndo(std::make_unique<UndoCrop>(*this, *m_pTransformCrop, m_pCurrent->GetCrop()));
    m_pTransformCrop.reset();
}

void Corvane::StartStraighten()
{
    StartTransforming();
    SetPrompt(int(IDS_PROMPT_STRAIGHTEN));
    if (m_pView) m_pView->StartStraighten();
}

// Gives up the transformation without an undo record. CancelPendingRequests calls this before each
// new request, undo and image change during a run, whether or not a straighten is going on.
void Corvane::CancelStraighten()
{
    m_bTransforming = false;
    m_pTransformCrop.reset();
    SetPrompt(kNoPrompt);
    if (m_pView) m_pView->CancelStraighten();
}

void Corvane::EndStraighten()
{
    EndTransforming();
    SetPrompt(kNoPrompt);
    if (m_pCropPanel) m_pCropPanel->ReleaseStraighten();
}

// Unlike StartStraighten, this opens no transformation. EndAspect therefore records a step only if
// StartTransforming was called in between.
void Corvane::StartAspect(double ratio)
{
    if (!m_pView || !std::isfinite(ratio) || ratio <= 0) return;
    SetPrompt(int(IDS_PROMPT_ASPECT));
    m_pView->StartAspect(ratio);
}

void Corvane::CancelAspect()
{
    m_bTransforming = false;
    m_pTransformCrop.reset();
    SetPrompt(kNoPrompt);
    if (m_pView) m_pView->CancelAspect();
    if (m_pCropPanel) m_pCropPanel->ReleaseAspect();
}

void Corvane::EndAspect()
{
    EndTransforming();
    SetPrompt(kNoPrompt);
    if (m_pCropPanel) m_pCropPanel->ReleaseAspect();
}

void Corvane::ToggleAspect()
{
    if (!m_pCurrent) return;
    Crop& crop = m_pCurrent->GetCrop();
    const CRect clip = crop.GetClip();
    const int w = clip.Width();
    const int h = clip.Height();
    // Width and height are swapped around the same centre. A clip from (100,100) to (500,300) is
    // 400 x 200, so left becomes 200 and top 0; the new clip runs to (400,400) and its centre is
    // still (300,200). The constraints then fit it into the picture.
    const int left = clip.left + (w - h) / 2;
    const int top = clip.top + (h - w) / 2;
    crop.SetClip(CurrentCropConstraints()->ConstrainDragAspect(crop, m_pCurrent->GetImageRect(), CRect(left, top, left + h, top + w)));
    if (m_pCropPanel) m_pCropPanel->Refresh();
}

void Corvane::SetAspect(double ratio)
{
    if (!m_pCurrent || !std::isfinite(ratio) || ratio <= 0.0) return;
    Crop& crop = m_pCurrent->GetCrop();
    const CRect clip = crop.GetClip();
    const int w = clip.Width();
    const int h = clip.Height();
    // The longer side is kept and the other computed from the ratio; a square clip keeps its
    // height. A 400 x 300 clip at ratio 1.6 becomes 400 x 250 and its top moves down by 25, so the
    // centre stays. The result can be larger than before, for instance 400 x 400 at ratio 1, and
    // is fitted afterwards.
    const int width = h < w ? w : int(std::lround(h * ratio));
    const int height = h < w ? int(std::lround(w / ratio)) : h;
    const int left = clip.left + (w - width) / 2;
    const int top = clip.top + (h - height) / 2;
    crop.SetClip(CurrentCropConstraints()->ConstrainDragAspect(crop, m_pCurrent->GetImageRect(),
                                                               CRect(left, top, left + width, top + height)));
    // The panel selects the preset the new clip matches: its crop button draws at that ratio.
    if (m_pCropPanel) m_pCropPanel->Refresh();
}

// Red-eye and spot.

bool Corvane::AddRedEyeRect(const CRect& rect, bool detect)
{
    // The source bitmap is handed over only for detection. The pictures are rebuilt only when the
    // rectangle was accepted, and no undo record is added here.
    if (!m_pCurrent) return false;
    if (!m_pCurrent->GetRedEyeReduction().AddRect(rect, detect ? GetSourceBitmap(false) : nullptr)) return false;
    RegenerateSource(false);
    return true;
}

void Corvane::DetachRedEyeRect(size_t index)
{
    if (m_pCurrent && m_pCurrent->GetRedEyeReduction().DetachRect(index)) RegenerateSource(false);
}

// The search runs only when the source overlaps the target and a patch finder is installed;
// otherwise the spot is added with the source it came with.
void Corvane::AddSpot(SpotElement spot, bool findSource)
{
    if (!m_pCurrent) return;
    const CRect target = spot.TargetRect();
    if (findSource && !(spot.SourceRect() & target).IsRectEmpty() && PatchFinderMaker()) {
        const CRect searched = target & m_pCurrent->GetImageRect();
        const CPoint searchedCentre((searched.left + searched.right) / 2, (searched.top + searched.bottom) / 2);
        // Clipping at the image's edge shifts the centre, and this offset makes up for it. A
        // target centred at x = 5 and spanning -5 to 15 is clipped to 0 to 15, with centre 7 and
        // offset -2. A patch found at 100 to 115 has centre 107, so the source becomes 105,
        // exactly 100 right of the target.
        const CSize offset = spot.target - searchedCentre;
        const CRect found = PatchFinderMaker()()->FindPatch(*m_pCurrent->GetOriginalImage(), searched);
        // A search that scored no candidate answers an empty rectangle: the source stays.
        if (!found.IsRectEmpty())
            spot.source = CPoint((found.left + found.right) / 2, (found.top + found.bottom) / 2) + offset;
    }
    m_pCurrent->GetSpot().AddSpot(spot);
    RegenerateSource(false);
}

void Corvane::ResetRedEye()
{
    if (!m_pCurrent) return;
    const RedEyeReduction before = m_pCurrent->GetRedEyeReduction();
    m_pCurrent->GetRedEyeReduction().Reset();
    RegenerateSource(false);
    // Recorded after the change, with the copy taken before it, so the step holds both states.
    AddUndo(std::make_unique<UndoRedEye>(*this, before, m_pCurrent->GetRedEyeReduction()));
}

void Corvane::DetachSpot(size_t index)
{
    if (m_pCurrent && m_pCurrent->GetSpot().DetachSpot(index)) RegenerateSource(false);
}

void Corvane::ResetSpot()
{
    if (!m_pCurrent) return;
    const Spot before = m_pCurrent->GetSpot();
    m_pCurrent->GetSpot().ResetSpot();
    RegenerateSource(false);
    AddUndo(std::make_unique<UndoSpot>(*this, before, m_pCurrent->GetSpot()));
    // Read again from the image after the reset, so the brush matches the image's own default.
    m_nSpotSize = m_pCurrent->GetSpot().GetDefaultSize();
    m_nSpotOpacity = 100;
    m_SpotType = SpotHeal;
}

// Null is answered without an image or source, when the profile yields no effect, and when the
// filter does not take the bitmap. The effects are added first, so an empty request is given up
// before a bitmap is set. The caller owns the result.
std::unique_ptr<EffectFilter> Corvane::CreateEffectFilter(bool showProgress, CEffectFilterProgress* progress) const
{
    const LockedBitmap* source = GetSourceBitmap(false);
    if (!m_pCurrent || !source) return nullptr;
    auto request = std::make_unique<EffectFilter>(false, showProgress, false, progress, m_pCurrent);
    // Renders are made of the picture at its full size.
    AddProfileEffects(*request, m_pCurrent->GetProfile(), source->GetSize(), O2DLtScale(1), false);
    if (request->IsEmpty() || !request->SetBitmap(source)) return nullptr;
    request->SetMask(m_pCurrent->GetMask());
    return request;
}

Kernel::CPtr<Kernel::CBaseBitmap> Corvane::GetMaskCache(const std::string& name, bool preview) const
{
    const LockedBitmap* source = GetSourceBitmap(preview);
    if (!m_pCurrent || !source) return nullptr;
    // Size and scale have to describe the same picture: the low-resolution source goes with the
    // preview scale, the full source with 1.
    const O2DLtScale scale = preview ? m_LoResScale : O2DLtScale(1);
    return m_pCurrent->GetProfile().GetMaskCache(name, preview, source->GetSize(), &scale);
}

// The order matters: the crops are cut from the pre-processed image, and the panels are refreshed
// when both are up to date.
void Corvane::RegenerateSource(bool withTarget)
{
    GeneratePreProcessedImage();
    GenerateCrop(withTarget);
    RefreshSpot();
    RefreshRedEye();
}

void Corvane::CancelRequest()
{
    if (m_pView) m_pView->CancelRequests();
    // The requester is forgotten before it is told, so a panel that cancels or asks again from its
    // callback does not meet itself as the pending requester.
    if (CvnPlugin* requester = std::exchange(m_pRequester, nullptr)) requester->CallbackCancel();
}

void Corvane::CancelPendingRequests()
{
    CancelRequest();
    CancelStraighten();
    CancelAspect();
}

void Corvane::RequestPoint(CvnPlugin* panel)
{
    // The cancel must come before the assignment, because it clears m_pRequester. A panel that
    // asks twice is thus told that its first request was cancelled. A null panel merely cancels
    // what is pending.
    CancelPendingRequests();
    m_pRequester = panel;
    if (m_pView && panel) m_pView->StartPointRequest();
}

void Corvane::RequestColour(CvnPlugin* panel)
{
    CancelPendingRequests();
    m_pRequester = panel;
    if (m_pView && panel) m_pView->StartColourRequest();
}

void Corvane::RequestRect(const O2DDblRect& rect, CvnPlugin* panel)
{
    CancelPendingRequests();
    m_pRequester = panel;
    if (m_pView && panel) m_pView->StartRectRequest(rect);
}

// A panel that already holds the request returns early, so repeated calls during an adjustment
// neither send it CallbackCancel nor stop a straighten.
void Corvane::TakeRequester(CvnPlugin* panel)
{
    if (panel == m_pRequester) return;
    CancelPendingRequests();
    m_pRequester = panel;
}

void Corvane::StartPathRequest(const O2DDblPoint& start, const O2DDblPoint& end, CvnPlugin* panel)
{
    TakeRequester(panel);
    SetPrompt(int(IDS_PROMPT_PATH));
    // The view works in whole pixels, so the panel's fractional points are rounded here.
    if (m_pView) m_pView->StartPathRequest(start.Round(), end.Round());
}

void Corvane::StartAngleDistanceRequest(int angle, double distance, CvnPlugin* panel)
{
    TakeRequester(panel);
    if (m_pView) m_pView->StartAngleDistanceRequest(angle, distance);
}

void Corvane::StartPanRequest(const O2DDblSize& offset, CvnPlugin* panel)
{
    TakeRequester(panel);
    if (m_pView) m_pView->StartPanRequest(CSize(O2DRound(offset.cx), O2DRound(offset.cy)));
}

// A finished request is not a cancelled one: the requester is dropped without CallbackCancel.
void Corvane::EndPathRequest()
{
    SetPrompt(kNoPrompt);
    m_pRequester = nullptr;
    if (m_pView) m_pView->EndPathRequest();
}

void Corvane::EndAngleDistanceRequest()
{
    SetPrompt(kNoPrompt);
    m_pRequester = nullptr;
    if (m_pView) m_pView->EndAngleDistanceRequest();
}

void Corvane::EndPanRequest()
{
    SetPrompt(kNoPrompt);
    m_pRequester = nullptr;
    if (m_pView) m_pView->EndPanRequest();
}

void Corvane::CallbackPoint(const O2DDblPoint& point)
{
    // An answer that arrives when no panel is waiting is dropped; the other callbacks below do the
    // same.
    if (m_pRequester) m_pRequester->CallbackPoint(point);
}

void Corvane::CallbackColour(COLORREF colour)
{
    if (m_pRequester) m_pRequester->CallbackColour(colour);
}

void Corvane::CallbackRect(const O2DDblRect& rect)
{
    if (m_pRequester) m_pRequester->CallbackRect(rect);
}

void Corvane::CallbackPath(const O2DDblPoint& start, const O2DDblPoint& end)
{
    if (m_pRequester) m_pRequester->CallbackPath(start, end);
}

void Corvane::CallbackPan(const O2DDblSize& offset)
{
    if (m_pRequester) m_pRequester->CallbackPan(offset);
}

void Corvane::AngleDistanceCallback(int angle, double distance)
{
    if (m_pRequester) m_pRequester->AngleDistanceCallback(angle, distance);
}

// Another panel's request is left alone, but a straighten is cancelled whoever calls.
void Corvane::CallbackCancel(CvnPlugin* panel)
{
    if (!m_bRunning) return;
    if (!panel || panel == m_pRequester) CancelRequest();
    CancelStraighten();
}

std::string Corvane::GetCurrentGroupName() const
{
    if (m_nCurrentGroup == -1) return LoadResourceString(IDS_GLOBAL_GROUP);
    // The reference keeps the temporary made by this expression alive until the method ends, also
    // when there is no image. An index past the names gives an empty string.
    const std::vector<std::string>& names = m_pCurrent ? m_pCurrent->GetProfile().GetGroupNames() : std::vector<std::string>();
    return m_nCurrentGroup < int(names.size()) ? names[size_t(m_nCurrentGroup)] : std::string();
}

void Corvane::SetCurrentGroup(int group, bool fromChooser)
{
    m_nCurrentGroup = group;
    if (m_pDialog) m_pDialog->OnGroupChanged(fromChooser);
}

void Corvane::ManageMasks()
{
    if (m_pDialog) m_pDialog->ManageMasks();
}

// Without an image the general limits of Spot apply, so clamping a size works at any time.
int Corvane::GetMinimumSpotSize() const { return m_pCurrent ? m_pCurrent->GetSpot().GetMinimumSize() : Spot::kMinimumSize; }

int Corvane::GetMaximumSpotSize() const { return m_pCurrent ? m_pCurrent->GetSpot().GetMaximumSize() : Spot::kMaximumSize; }

void Corvane::SetSpotSize(int size) { m_nSpotSize = std::clamp(size, GetMinimumSpotSize(), GetMaximumSpotSize()); }

// The radius is clamped to the image's limits, while opacity and type are taken as they are. The
// view is not told, since the spot is its own selection.
void Corvane::SetCurrentSpot(const SpotElement& spot)
{
    SetSpotSize(spot.radius);
    m_nSpotOpacity = spot.opacity;
    m_SpotType = spot.type;
    if (m_pSpotPanel) {
        m_pSpotPanel->ShowSize(m_nSpotSize);
        m_pSpotPanel->ShowOpacity(m_nSpotOpacity);
        m_pSpotPanel->ShowType(m_SpotType);
    }
}

void Corvane::RefreshSpot()
{
    if (m_pSpotPanel) m_pSpotPanel->Refresh();
}

// The size is clamped first, and the view and the panel get the stored value. The sender is
// recognised by address, so it must pass the same pointer it registered with. As it gets no call
// back, a sender whose value was clamped has to read GetSpotSize.
void Corvane::SetSpotSize(int size, const void* sender)
{
    SetSpotSize(size);
    if (m_pView && sender != m_pView) m_pView->SetSpotSize(m_nSpotSize);
    if (m_pSpotPanel && sender != m_pSpotPanel) m_pSpotPanel->ShowSize(m_nSpotSize);
}

void Corvane::SetSpotOpacity(int opacity, const void* sender)
{
    // Kept within 0 to 100, so 120 is stored and passed on as 100. The overload without a sender
    // stores its value unchecked.
    m_nSpotOpacity = std::clamp(opacity, 0, 100);
    if (m_pView && sender != m_pView) m_pView->SetSpotOpacity(m_nSpotOpacity);
    if (m_pSpotPanel && sender != m_pSpotPanel) m_pSpotPanel->ShowOpacity(m_nSpotOpacity);
}

void Corvane::SetSpotType(SpotType type, const void* sender)
{
    m_SpotType = type;
    if (m_pView && sender != m_pView) m_pView->SetSpotType(type);
    if (m_pSpotPanel && sender != m_pSpotPanel) m_pSpotPanel->ShowType(type);
}

// Without a view there is no selection, and the answer is false.
bool Corvane::CanDeleteCurSpot() const { return m_pView && m_pView->CanDeleteCurSpot(); }

void Corvane::DeleteCurSpot()
{
    if (!m_pView) return;
    m_pView->DeleteCurSpot();
    // The panel is refreshed after the view has deleted the spot, so that it shows the shortened
    // list.
    RefreshSpot();
}

void Corvane::StartAlterSpot()
{
    if (m_pView) m_pView->StartAlterSpot();
}

void Corvane::EndAlterSpot()
{
    if (m_pView) m_pView->EndAlterSpot();
}

void Corvane::RefreshRedEye()
{
    if (m_pRedEyePanel) m_pRedEyePanel->Refresh();
}

bool Corvane::CanDeleteCurRedEye() const { return m_pView && m_pView->CanDeleteCurRedEye(); }

void Corvane::DeleteCurRedEye()
{
    if (!m_pView) return;
    m_pView->DeleteCurRedEye();
    RefreshRedEye();
}

void Corvane::SetCvnColour(int aspect, COLORREF colour)
{
    // Other aspects are ignored, and GetCvnColour answers 0 for them.
    if (aspect == 0) m_CvnColour = colour;
}

} // namespace OndixCorvane
