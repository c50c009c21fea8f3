/*
 * Deforms the selected layers, selected pixels, active path or selection by dragging a quad around
 * them. Prepare captures the target in an undo record and places the quad on it; mouse and
 * modifier keys then change only the quad, and EndTrack calls ApplyTransform to change the
 * document. Later drags rework the same record, so a series of them stays one undo step for as
 * long as that step is the latest. Document changes from elsewhere make OnUpdate throw the record
 * away and prepare a new one.
 */
#include "src/tools/transform/DeformMt.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/raster/filters/Deformer.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/settings/Preferences.h"
#include "src/tools/presets/OtherToolPresets.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/transform/TransformBar.h"
#include "src/tools/transform/TransformToolStrings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/DummyCmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoTransform.h"
#include "src/util/region/Region.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <algorithm>

namespace {

constexpr double kDeformHandleSize = 10.0;
// The update hints after which the record and quad may no longer fit the document; OnUpdate starts
// afresh on these and ignores the others.
constexpr int kDeformHints[] = {0, 1, 2, 3, 4, 6, 8, 9, 15, 17, 19, 22, 26, 28, 29, 30, 31, 41, 47, 48, 49};

// False for no document, no selection region and an empty region alike.
bool HasSelectedArea(const CTavrinDoc* document)
{
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    return selection && !selection->IsEmpty();
}

O2DLtPlanar DeformDocToView(const CTavrinView& view) { return view.GetObjectToViewTransform(nullptr); }

} // namespace

CDeformMt::CDeformMt(int commandId, bool selectionOnly)
    : CBaseMt(commandId), m_selectionOnly(selectionOnly), m_quad(kDeformHandleSize, false, false)
{
    // An instance with command id 0 is not registered with the preferences, and the destructor
    // skips its removal by the same test.
    if (commandId != 0) GetPreferences().AddConfigurable(this, 0);
}

CDeformMt::~CDeformMt()
{
    if (GetCommandId() != 0) GetPreferences().RemoveConfigurable(this);
}

std::string CDeformMt::GetDefaultKey() const { return "Preferences\\DeformTool"; }

void CDeformMt::SaveConfiguration(std::string_view section)
{
    if (OCRegistry* registry = OCAppRegistry::UserRegistry()) {
        registry->Set(section, "ResampleMethod", DWORD(m_resampleOption));
        registry->Set(section, "Selection Mode", DWORD(m_selectionMode));
    }
}

void CDeformMt::LoadConfiguration(std::string_view section)
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    m_resampleOption = registry->GetInt(section, "ResampleMethod", CDeformer::kBilinear);
    m_selectionMode = registry->GetInt(section, "Selection Mode", CDeformer::kSelectionCut);
}

void CDeformMt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CBaseMt::OnUpdate(pSender, lHint, pHint);
    // While ApplyTransform runs, m_busy is set and the hints caused by its own edits are ignored.
    // Without this the tool would drop the record it is still applying.
    if (m_busy || std::ranges::find(kDeformHints, int(lHint)) == std::end(kDeformHints)) return;
    if (CToolManager::Instance().GetCurrentTool() != this) return;
    // The feedback has to be removed while the quad still has the shape it was drawn with, so it
    // is hidden before the rebuild and shown after it.
    HideFeedback(0);
    Release();
    Prepare(GetActiveDocument());
    ShowFeedback(0);
}

void CDeformMt::OnActivate()
{
    CBaseMt::OnActivate();
    Release();
    Prepare(GetActiveDocument());
}

void CDeformMt::OnDeactivate() { Release(); }

// Gives up the tool's hold on the record and the step. The document keeps the deformation; the
// next one becomes a new step.
void CDeformMt::Release()
{
    m_record = nullptr;
    m_step = nullptr;
    m_newRecord = true;
}

// Leaves the quad empty when there is nothing to deform: no document, no selected layer for the
// normal tool, or no selected area for the selection-only tool.
void CDeformMt::Prepare(CTavrinDoc* document)
{
    m_quad.Clear();
    if (!document) return;
    if (!m_selectionOnly && document->GetSelectedLayers().GetCount() == 0) return;
    if (m_selectionOnly && !HasSelectedArea(document)) return;
    m_record = new CUndoTransform(document);
    int kind = TransformKind::Selection;
    if (!m_selectionOnly) {
        // An active path takes precedence over a selection, and a selection limits the deformation
        // to its pixels. Only without either are whole layers deformed.
        if (document->GetActivePathObject()) kind = TransformKind::ActivePath;
        else kind = HasSelectedArea(document) ? TransformKind::SelectedPixels : TransformKind::SelectedLayers;
    }
    m_record->Begin(kind, nullptr);
    // m_startQuad stays as the undeformed reference; transforms are computed from it to the
    // current quad.
    if (m_record->GetTransformQuad(m_startQuad)) m_quad.SetPoints(m_startQuad);
    m_quad.ResetCentre();
    m_newRecord = true;
    m_busy = false;
}

// True only while the top undo entry is the very step this tool made, compared by identity.
bool CDeformMt::OwnsLatestStep(const CTavrinDoc& document) const
{
    const LumivexCmdStack* stack = GetCommandStack(&document);
    return m_step && stack && stack->GetUndo(0) == m_step.get();
}

void CDeformMt::ApplyTransform(CTavrinDoc* document)
{
    if (!document || !m_record || m_record->GetDocument() != document) return;
    // A step that is no longer the latest (undone, or followed by another) is not changed
    // again: the deformation starts afresh as a new step.
    if (!m_newRecord && !OwnsLatestStep(*document)) {
        // The transform is read before Prepare, which resets the quad. It is then applied to the
        // new start quad, so that the drag just made takes effect on the document as it is now.
        const O2DLtPlanar transform = m_quad.GetPlanarTransform(m_startQuad);
        Prepare(document);
        O2DDblQuad moved = m_startQuad;
        transform.ApplyTo(moved);
        m_quad.SetPoints(moved);
        if (!m_record) return;
    }
    // Each pass starts from the original content, so repeated drags do not resample pixels that
    // were resampled before.
    m_record->RestoreOriginal();
    m_busy = true;
    document->BeginEdit();
    CDeformer& deformer = CDeformer::Instance();
    // The options are pushed on the shared deformer for this one pass and popped in reverse order,
    // so other users of it keep their own settings.
    deformer.PushResampleOption(m_resampleOption);
    deformer.PushSelectionMode(m_selectionMode);
    const O2DLtPlanar transform = m_quad.GetPlanarTransform(m_startQuad);
    m_record->SetTransform(&transform);
    m_record->Apply();
    deformer.PopSelectionMode();
    deformer.PopResampleOption();
    // Only the first pass adds an undo step. The step holds the same record, so later passes
    // change its content without adding another.
    if (m_newRecord) {
        m_step = Kernel::CPtr<CCmd>(new DummyCmd(m_record.get(), TransformToolStrings::Text(TransformToolStrings::DeformStep)));
        m_step->SetDocument(document);
        CmdSession session(document);
        session.Execute(m_step);
        m_newRecord = false;
    }
    document->EndEdit();
    m_busy = false;
}

void CDeformMt::SetResampleOption(int option)
{
    if (option == m_resampleOption) return;
    m_resampleOption = option;
    // A deformation already applied is redone at once with the new option; before the first drag
    // there is nothing to redo and the value is only stored.
    if (m_record && !m_newRecord) ApplyTransform(GetActiveDocument());
}

void CDeformMt::SetSelectionMode(int mode)
{
    if (mode == m_selectionMode) return;
    m_selectionMode = mode;
    if (m_record && !m_newRecord) ApplyTransform(GetActiveDocument());
}

// The preset keeps the tool's own id, which decides which of the two tools it selects.
std::unique_ptr<CToolPreset> CDeformMt::CreatePreset() const
{
    auto preset = std::make_unique<CDeformToolPreset>();
    preset->m_toolId = GetCommandId();
    preset->m_resampleMethod = static_cast<unsigned long>(m_resampleOption);
    preset->m_selectionMode = static_cast<unsigned long>(m_selectionMode);
    return preset;
}

void CDeformMt::ApplyPreset(const CToolPreset& preset)
{
    const auto* deform = dynamic_cast<const CDeformToolPreset*>(&preset);
    if (!deform) return;
    // Each setter that changes a value redoes an applied deformation, just as a choice in the bar
    // does.
    SetResampleOption(int(deform->m_resampleMethod));
    SetSelectionMode(int(deform->m_selectionMode));
}

void CDeformMt::DrawFeedback(CDC* dc)
{
    // The quad is drawn by inverting pixels, so drawing it a second time in the same place removes
    // it.
    if (const CTavrinView* view = GetActiveView()) m_quad.DrawXor(dc, DeformDocToView(*view));
}

bool CDeformMt::GetCursor(Qt::CursorShape& cursor)
{
    if (GetMode() == kModeOverQuad) {
        cursor = m_quad.GetCursor();
        return true;
    }
    if (!m_selectionOnly) return false;
    cursor = Qt::ForbiddenCursor; // nothing to act on
    return true;
}

bool CDeformMt::GetStatusText(std::string& text)
{
    if (GetMode() != kModeOverQuad) return false;
    text = TransformToolStrings::QuadHint(int(m_quad.GetState()));
    return true;
}

void CDeformMt::OnHover(UINT flags, CPoint point)
{
    CTavrinView* view = GetActiveView();
    // The selection-only tool also needs a selected area; without one the mode stays none and
    // GetCursor shows the forbidden cursor.
    const bool canAct = view && view == GetMouseView() && (!m_selectionOnly || HasSelectedArea(GetActiveDocument()));
    if (!canAct) {
        SetMode(kModeNone);
        return;
    }
    m_quad.UpdateStateForMouseOver(DeformDocToView(*view), point);
    SetMode(m_quad.GetState() == OUITransformQuad::State::None ? kModeNone : kModeOverQuad);
    CBaseMt::OnHover(flags, point);
}

void CDeformMt::BeginTracking(UINT flags, CPoint point)
{
    // A press away from the quad starts no drag.
    if (GetMode() != kModeOverQuad) return;
    const CTavrinView* view = GetActiveView();
    if (!view) return;
    m_quad.UpdateStateForMouseDown(DeformDocToView(*view), point, false);
    StartTracking(flags, point);
}

void CDeformMt::OnBeginTrack()
{
    CTavrinView* view = GetActiveView();
    if (!view) return;
    // Stops the selection timer during the drag; EndTrack starts it again.
    view->StopSelectionTimer();
    m_quad.OnDragStart(DeformDocToView(*view), GetStartPoint());
}

void CDeformMt::Track(UINT flags)
{
    CTavrinView* view = GetActiveView();
    if (!view) return;
    m_quad.OnDragChange(DeformDocToView(*view), GetCurrentPoint(), flags);
    view->UpdateCursor(1);
}

void CDeformMt::EndTrack(UINT flags)
{
    CTavrinView* view = GetActiveView();
    if (!view) return;
    m_quad.OnDragEnd(DeformDocToView(*view), GetCurrentPoint(), flags);
    // The document is changed only here, on release, and only when the drag altered the quad, so a
    // plain click adds no undo step.
    if (m_quad.IsDragAltered()) ApplyTransform(view->GetDocument());
    view->StartSelectionTimer();
}

void CDeformMt::OnCancelTrack() { m_quad.OnDragCancel(); }

bool CDeformMt::OnModifierKey(bool down, UINT key, UINT repeat, UINT keyFlags)
{
    return QuadKey(false, down, key, repeat, keyFlags);
}

bool CDeformMt::OnSysModifierKey(bool down, UINT key, UINT repeat, UINT keyFlags)
{
    return QuadKey(true, down, key, repeat, keyFlags);
}

// Common path for normal and system keys. Escape cancels the drag; other keys go to the quad, and
// the result says whether it used the key. Without a view the matching base handler decides.
bool CDeformMt::QuadKey(bool system, bool down, UINT key, UINT repeat, UINT keyFlags)
{
    CTavrinView* view = GetActiveView();
    if (!view)
        return system ? CBaseMt::OnSysModifierKey(down, key, repeat, keyFlags) : CBaseMt::OnModifierKey(down, key, repeat, keyFlags);
    if (key == UINT(VK_ESCAPE)) {
        CancelTracking();
        return true;
    }
    // The quad may change shape with the key, so the old outline is removed first and the new one
    // drawn afterwards.
    HideFeedback(0);
    const auto docToView = DeformDocToView(*view);
    const int used = system ? m_quad.OnSysKeyChange(docToView, key, repeat, keyFlags)
                            : m_quad.OnKeyChange(docToView, key, repeat, keyFlags);
    view->UpdateCursor(3);
    ShowFeedback(0);
    return used != 0;
}

bool CDeformMt::WantsFullCanvasLayer() const
{
    const CTavrinDoc* document = GetActiveDocument();
    return !document || HasSelectedArea(document);
}

void CDeformMt::FillContextToolbar()
{
    // The selection-only tool has no settings to offer, so its bar holds just a label.
    if (m_selectionOnly) {
        AddContextControl(int(TransformToolStrings::NoOptionsLabel));
        return;
    }
    for (UINT id : {TransformToolStrings::ResamplingLabel, TransformToolStrings::ResamplingCombo,
                    TransformToolStrings::SelectionsLabel, TransformToolStrings::SelectionsCombo})
        AddContextControl(int(id));
}

void CDeformMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBaseMt::InitContextControl(request);
    FillBarChoices(request);
}
