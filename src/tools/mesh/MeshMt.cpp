/*
 * Warps the active layer live through a pair of partner meshes, setup and applied, while a copy of
 * the layer taken at the start stays untouched. The mode decides which mesh is drawn, edited and
 * given the mouse and keys. Mesh changes come back through OnMeshChanged: in Applied mode a change
 * of the applied mesh renders the copy into the layer, other changes are only stored and recorded
 * for undo. Document changes from elsewhere start the warp again, while the tool's own updates
 * carry a mark that prevents this. The mesh outlines live in a bitmap of their own, which
 * DrawFeedback lays over the view.
 */
#include "src/tools/mesh/MeshMt.h"

#include "platform/raster/Resampler.h"
#include "platform/ui/view/DC.h"
#include "platform/ui/view/OUITransformQuad.h"
#include "platform/ui/bars/XTPControl.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/layer/Layer.h"
#include "src/hdr/HdrStrings.h"
#include "src/tools/mesh/MeshToolStrings.h"
#include "src/tools/mesh/TavrinMesh.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/records/LayerEditStep.h"
#include "src/util/progress/ProgressSink.h"
#include "src/util/region/Region.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <QApplication>

#include <algorithm>

namespace {
// Document changes after which the warp begins again; hint 3 too, unless it is the tool's own.
constexpr LPARAM kRestartHints[] = {0, 1, 4, 6, 8, 9, 15, 17};
constexpr LPARAM kHintLayerChanged = 3;

struct ComboItem {
    UINT text;
    int value;
};
// The values are the kinds given to CResampler, not list positions: Bilinear is second in the list
// but has the value 2.
constexpr ComboItem kResamplingItems[] = {
    {MeshToolStrings::Nearest, 0}, {MeshToolStrings::Bilinear, 2}, {MeshToolStrings::Bicubic, 3}};
constexpr ComboItem kModeItems[] = {{MeshToolStrings::Setup, 1}, {MeshToolStrings::Applied, 0}};

// The warp's progress, to the main frame's status bar.
void SendProgressToMainFrame(int percent)
{
    if (IProgressSink* sink = GetProgressSink()) sink->SendProgress(percent, 100);
}

// A layer the tool warps: pixels of its own, not text, shapes or adjustments.
bool IsPlainRasterLayer(const CLayer* layer)
{
    return layer && layer->IsRasterLayer() && !layer->IsTextLayer() && !layer->IsVectorLayer() &&
           !layer->IsAdjustmentLayer() && !layer->IsFilterLayer() && layer->GetBitmap();
}

// Copies a bitmap's pixels over another of the same size.
void CopyPixels(Kernel::CBaseBitmap* to, const Kernel::CBaseBitmap* from)
{
    // Either side may be null, as callers pass a mask's bitmap without testing it; nothing is
    // copied then.
    if (to && from) to->BitBlt(0, 0, from->Width(), from->Height(), from, 0, 0);
}

} // namespace

CMeshMt::CMeshMt(int commandId) : CBaseMt(commandId) {}

CMeshMt::~CMeshMt()
{
    EndWarp();
}

// --- The warp ---

CTavrinMesh* CMeshMt::GetActiveMesh()
{
    // Not a plain getter: it also brings both meshes' Active flags in line with the mode. Null
    // while no warp runs.
    if (!m_setup || !m_applied) return nullptr;
    m_setup->Active = m_setupMode;
    m_applied->Active = !m_setupMode;
    return m_setupMode ? m_setup.get() : m_applied.get();
}

// Ends the warp before, then copies the layer and builds both meshes. If the layer cannot be
// warped or copied, the tool stays idle with m_layer null, which the other methods test; once this
// returns, a set m_layer means that the copy and both meshes exist.
void CMeshMt::StartWarp(CTavrinDoc* document)
{
    EndWarp();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!IsPlainRasterLayer(layer)) return;
    m_source.reset(layer->Duplicate());
    if (!m_source || !m_source->GetBitmap()) {
        m_source.reset();
        return;
    }
    m_document = document;
    m_layer = layer;
    // While this is set, ApplyWarp stops before rendering, so a change the applied mesh reports
    // while it is being filled leaves the layer's pixels alone.
    m_initialising = true;
    m_setup = std::make_unique<CTavrinMesh>(this);
    m_applied = std::make_unique<CTavrinMesh>(this);
    m_setup->SetPartner(m_applied.get());
    m_applied->SetPartner(m_setup.get());
    // Both meshes are filled alike, from the mesh kept with the layer or from a new grid, so the
    // warp starts with no displacement between them.
    for (CTavrinMesh* mesh : {m_setup.get(), m_applied.get()}) {
        if (const CMesh* kept = layer->GetMesh(); kept && !kept->IsEmpty())
            mesh->Assign(*kept);
        else
            mesh->CreateGrid(2, 2);
    }
    m_setup->RelinkPair();
    m_setupMode = false;
    m_initialising = false;
    CreateResampler();
    RefreshFeedback();
}

void CMeshMt::EndWarp()
{
    // The order follows who points to whom: the meshes were given plain pointers to each other and
    // to the resampler, and the resampler was built on the copy's bitmap, so the copy goes last.
    m_applied.reset();
    m_setup.reset();
    m_resampler.reset();
    m_source.reset();
    m_layer = nullptr;
    m_document = nullptr;
    // With the step forgotten, the next warp begins an undo step of its own instead of writing
    // into this one.
    m_step = nullptr;
    m_setupMode = m_initialising = false;
    RefreshFeedback();
}

// Rebuilds the sampler over the copy with the current kind. The applied mesh must exist whenever
// the copy does, since the last line uses it unchecked; StartWarp therefore creates the meshes
// before calling this. The mesh must be given the new pointer because the sampler it knew has just
// been destroyed.
void CMeshMt::CreateResampler()
{
    m_resampler.reset();
    if (!m_source || !GetActiveDocument()) return;
    m_resampler = std::make_unique<CResampler>(*m_source->GetBitmap(), m_resampleKind, AcquireMethod::ClampToEdge, 0);
    m_resampler->SetPixelAcquirer(AcquireMethod::Transparent, 0xFFFFFF);
    m_applied->SetResampler(m_resampler.get());
}

// Maps the layer's two document corners to view pixels, so the result shifts with every scroll or
// zoom; DrawFeedback compares it to notice either. Empty without a layer or a view.
CRect CMeshMt::GetViewRect() const
{
    const CTavrinView* view = GetActiveView();
    if (!m_layer || !view) return {};
    const CRect doc = m_layer->GetBounds();
    const CPoint topLeft = view->DocToView(doc.TopLeft()), bottomRight = view->DocToView(doc.BottomRight());
    return CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

// Stores the active mesh in the layer and, in Applied mode, renders pixels and mask through it.
// Each render reads the copy and not the layer's current pixels, so repeated changes do not add up
// their resampling losses. The undo record is made after both renders, as it compares the finished
// layer with the copy.
void CMeshMt::ApplyWarp(CTavrinMesh& mesh)
{
    if (!m_document || !m_layer) return;
    if (&mesh == GetActiveMesh()) m_layer->SetMesh(&mesh);
    // In Setup mode the picture is shown unwarped, so storing the mesh above is all there is to
    // do.
    if (m_initialising || m_setupMode || &mesh != m_applied.get() || !m_resampler) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_document->BeginEdit();
    // The layer covers the canvas and shares its origin with the copy.
    const Kernel::CBaseBitmap* source = m_source->GetBitmap();
    const CRect rect(0, 0, source->Width(), source->Height());
    IProgressSink* progress = GetProgressSink();
    if (progress) progress->SetProgressText(HdrStrings::Text(HdrStrings::Aligning));
    m_maskPass = false;
    mesh.SetResampler(m_resampler.get());
    mesh.SetSourceRect(rect);
    mesh.SetProgress(SendProgressToMainFrame);
    mesh.Render(*m_layer->GetBitmap(), rect);
    const CRegion* sourceMask = m_source->GetMask();
    CRegion* mask = m_layer->GetMask();
    if (sourceMask && mask && sourceMask->GetBitmap() && mask->GetBitmap()) {
        m_maskPass = true;
        CResampler maskSampler(*sourceMask->GetBitmap(), m_resampleKind, AcquireMethod::Background, 0);
        CRect maskRect = m_layer->GetBounds();
        // The mask's bitmap has its own origin, so the layer's bounds are moved into its
        // coordinates: a layer from 0 to 200 and a mask that begins at 40 give -40 to 160. The
        // same rectangle serves source and target, which takes both masks to have the same bounds.
        maskRect.OffsetRect(-sourceMask->GetBounds().left, -sourceMask->GetBounds().top);
        mesh.SetResampler(&maskSampler);
        mesh.SetSourceRect(maskRect);
        mesh.Render(*mask->GetBitmap(), maskRect);
        // The mask's sampler dies at the end of this block, so the mesh must not be left pointing
        // to it.
        mesh.SetResampler(m_resampler.get());
        m_maskPass = false;
    }
    mesh.SetProgress({});
    if (progress) progress->EndProgress();
    RecordUndo(true);
    SendToolsOwnUpdate();
    m_document->EndEdit();
    QApplication::restoreOverrideCursor();
}

// Takes a mesh's report that it changed. Only the applied mesh in Applied mode leads to a render;
// in Setup mode, or for the mesh not being edited, the change is stored and recorded with the
// pixels as they are.
void CMeshMt::OnMeshChanged(CTavrinMesh& mesh)
{
    if (!m_layer) return;
    if (&mesh == m_applied.get() && !m_setupMode) return ApplyWarp(mesh); // stores and records too
    m_layer->SetMesh(&mesh);
    RecordUndo(true);
}

// The whole document is reported as changed, with the hint marked as the tool's own. Without the
// mark OnUpdate would take it for an outside edit and restart the warp in the middle of ApplyWarp
// or ShowUnwarped, destroying the meshes in use.
void CMeshMt::SendToolsOwnUpdate()
{
    CRect whole(CPoint(0, 0), m_document->GetSize());
    CDocumentRect hint(&whole);
    hint.m_toolsOwnChange = true;
    m_document->SetModifiedAndUpdateAll(int(kHintLayerChanged), &hint);
}

// The first committed change adds the step; every later change records the layer against the
// copy again into that step while it is still the last step done.
void CMeshMt::RecordUndo(bool commit)
{
    if (m_document && m_layer && m_source)
        RecordLayerEditStep(m_step, *m_document, *m_layer, *m_source, MeshToolStrings::Text(MeshToolStrings::UndoName),
                            commit);
}

// --- The context toolbar's commands ---

void CMeshMt::ShowUnwarped()
{
    // Callers make sure that a warp runs. The copy's pixels and mask go back into the layer, but
    // the meshes keep their positions, so ApplyWarp can bring the warp back later.
    m_document->BeginEdit();
    CopyPixels(m_layer->GetBitmap(), m_source->GetBitmap());
    if (m_layer->GetMask() && m_source->GetMask())
        CopyPixels(m_layer->GetMask()->GetBitmap(), m_source->GetMask()->GetBitmap());
    m_layer->SetMesh(GetActiveMesh());
    SendToolsOwnUpdate();
    // Not committed: showing the unwarped picture adds no undo step by itself, but a step already
    // made is brought up to date.
    RecordUndo(false);
    m_document->EndEdit();
}

void CMeshMt::SetMode(bool setup)
{
    if (!m_layer || setup == m_setupMode) return;
    GetActiveMesh()->SetQuadMode(false); // the quad stood around this mesh's selection
    // The mode changes only after the old mesh's quad is closed and before anything is drawn,
    // because GetActiveMesh and ApplyWarp both go by it.
    m_setupMode = setup;
    if (setup)
        ShowUnwarped();
    else
        ApplyWarp(*GetActiveMesh());
    RefreshFeedback();
}

void CMeshMt::Synchronize()
{
    CTavrinMesh* mesh = GetActiveMesh();
    if (!mesh || !m_layer) return;
    const std::vector<CMesh_Node*> mine = mesh->GetNet().AllNodes(), theirs = mesh->GetPartner()->GetNet().AllNodes();
    // The active mesh takes the partner's positions: in Applied mode this undoes the displacement,
    // in Setup mode the setup points move to the applied ones. Nodes pair up by index, so both
    // lists must run in the same order; surplus nodes of a longer list stay put. With both meshes
    // alike, the unwarped copy is the right picture in either mode.
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) mine[i]->Pt = theirs[i]->Pt;
    ShowUnwarped();
    RefreshFeedback();
}

void CMeshMt::SetResampleKind(int kind)
{
    if (kind == m_resampleKind) return;
    m_resampleKind = kind;
    if (!m_layer) return;
    CreateResampler();
    // In Setup mode this only stores the mesh; the new sampler then first shows when the mode
    // returns to Applied.
    ApplyWarp(*GetActiveMesh());
}

void CMeshMt::SetMeshShown(bool shown)
{
    if (shown == m_meshShown) return;
    m_meshShown = shown;
    RefreshFeedback();
}

void CMeshMt::ResetMesh()
{
    EditActiveMesh([](CMesh& mesh) { mesh.Reset(); });
}

// Runs an edit on the mesh of the current mode and redraws the outlines. It does not itself store,
// render or record anything; that is the part of OnMeshChanged.
void CMeshMt::EditActiveMesh(const std::function<void(CMesh&)>& edit)
{
    CTavrinMesh* mesh = GetActiveMesh();
    if (!mesh || !m_layer) return;
    edit(*mesh);
    RefreshFeedback();
}

// --- CBaseMt ---

void CMeshMt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CBaseMt::OnUpdate(pSender, lHint, pHint);
    const auto* rect = dynamic_cast<const CDocumentRect*>(pHint);
    // Hint 3 with the tool's mark is ignored; hint 3 with no mark or with another kind of hint
    // object restarts the warp, as does hint 6, while hint 2 is in no list and does nothing.
    const bool own = lHint == kHintLayerChanged && rect && rect->m_toolsOwnChange;
    const bool restarts = lHint == kHintLayerChanged ||
                          std::find(std::begin(kRestartHints), std::end(kRestartHints), lHint) != std::end(kRestartHints);
    if (!restarts || own) return;
    // Without an active document this only ends the old warp.
    StartWarp(GetActiveDocument());
}

void CMeshMt::OnDeactivate()
{
    EndWarp();
    CBaseMt::OnDeactivate();
}

// --- The feedback: the active mesh draws in exclusive-or onto a bitmap of the view's size,
// which the view's paint pass lays over the picture in exclusive-or. ---

CDC* CMeshMt::GetFeedbackDC()
{
    CTavrinView* view = GetActiveView();
    if (!view || !m_layer) return nullptr;
    CRect client;
    view->GetClientRect(&client);
    const QImage& image = m_feedbackBitmap.GetImage();
    // The bitmap is made anew only when the client area changes size. It is first taken out of the
    // device context, since a bitmap should not be replaced while it is selected there.
    if (image.width() != client.Width() || image.height() != client.Height()) {
        m_feedbackDC.SelectObject(static_cast<CBitmap*>(nullptr));
        if (!m_feedbackBitmap.CreateBitmap(client.Width(), client.Height())) return nullptr;
        m_feedbackDC.SelectObject(&m_feedbackBitmap);
        m_feedbackView = GetViewRect();
    }
    return &m_feedbackDC;
}

void CMeshMt::OnFeedbackDrawn()
{
    // During DrawFeedback the bitmap is about to be laid over the view anyway, so no further paint
    // is requested.
    if (CTavrinView* view = GetActiveView(); view && !m_painting) view->Invalidate();
}

void CMeshMt::RefreshFeedback()
{
    if (!m_feedbackBitmap.GetImage().isNull()) {
        // Black leaves the picture unchanged in exclusive-or, and outlines left from before would
        // mix with the new ones. The old brush must be selected again before the local one is
        // destroyed.
        CBrush black(0);
        CBrush* old = m_feedbackDC.SelectObject(&black);
        m_feedbackDC.PatBlt(0, 0, m_feedbackBitmap.GetImage().width(), m_feedbackBitmap.GetImage().height(), PATCOPY);
        m_feedbackDC.SelectObject(old);
    }
    // Notes the rectangle this drawing is for, so that DrawFeedback can tell when it is out of
    // date.
    m_feedbackView = GetViewRect();
    if (CTavrinMesh* mesh = m_meshShown ? GetActiveMesh() : nullptr) mesh->RedrawAll();
    OnFeedbackDrawn();
}

void CMeshMt::DrawFeedback(CDC* dc)
{
    if (!m_layer) return;
    // The view scrolled or zoomed: the mesh lies elsewhere now.
    if (GetViewRect() != m_feedbackView) {
        m_painting = true;
        RefreshFeedback();
        m_painting = false;
    }
    const QImage& image = m_feedbackBitmap.GetImage();
    if (!image.isNull()) dc->BitBlt(0, 0, image.width(), image.height(), &m_feedbackDC, 0, 0, SRCINVERT);
}

bool CMeshMt::IsQuadMode() const
{
    // Chooses the mesh by itself because GetActiveMesh sets the Active flags and so cannot be
    // called from a const method.
    return m_layer && (m_setupMode ? m_setup : m_applied)->IsQuadMode();
}

void CMeshMt::SetQuadMode(bool on)
{
    if (CTavrinMesh* mesh = m_layer ? GetActiveMesh() : nullptr) mesh->SetQuadMode(on);
}

bool CMeshMt::GetCursor(Qt::CursorShape& cursor)
{
    CTavrinMesh* mesh = m_layer ? GetActiveMesh() : nullptr;
    // The quad decides the cursor only while it can be seen; with the mesh hidden the plain arrow
    // stays.
    cursor = !mesh ? Qt::ForbiddenCursor : mesh->IsQuadMode() && m_meshShown ? mesh->GetQuad().GetCursor() : Qt::ArrowCursor;
    return true;
}

// Mouse input goes to the active mesh and is dropped without a warp, whereas the key handlers
// below then fall back to the base tool.
void CMeshMt::OnMouseMove(UINT flags, CPoint point)
{
    if (CTavrinMesh* mesh = GetActiveMesh()) mesh->OnMouseMove(flags, point);
}

void CMeshMt::OnLButtonDown(UINT flags, CPoint point)
{
    if (CTavrinMesh* mesh = GetActiveMesh()) mesh->OnLButtonDown(flags, point);
}

void CMeshMt::OnLButtonUp(UINT flags, CPoint point)
{
    if (CTavrinMesh* mesh = GetActiveMesh()) mesh->OnLButtonUp(flags, point);
}

bool CMeshMt::OnKeyDown(UINT key, UINT repeat, UINT keyFlags)
{
    CTavrinMesh* mesh = GetActiveMesh();
    if (!mesh) return CBaseMt::OnKeyDown(key, repeat, keyFlags);
    return mesh->OnKeyDown(key, repeat, keyFlags) != 0;
}

bool CMeshMt::OnKeyUp(UINT key, UINT repeat, UINT keyFlags)
{
    CTavrinMesh* mesh = GetActiveMesh();
    if (!mesh) return CBaseMt::OnKeyUp(key, repeat, keyFlags);
    return mesh->OnKeyUp(key, repeat, keyFlags) != 0;
}

bool CMeshMt::OnSysKeyDown(UINT key, UINT repeat, UINT keyFlags)
{
    CTavrinMesh* mesh = GetActiveMesh();
    if (!mesh) return CBaseMt::OnSysKeyDown(key, repeat, keyFlags);
    return mesh->OnSysKeyDown(key, repeat, keyFlags) != 0;
}

bool CMeshMt::OnSysKeyUp(UINT key, UINT repeat, UINT keyFlags)
{
    CTavrinMesh* mesh = GetActiveMesh();
    if (!mesh) return CBaseMt::OnSysKeyUp(key, repeat, keyFlags);
    return mesh->OnSysKeyUp(key, repeat, keyFlags) != 0;
}

void CMeshMt::FillContextToolbar()
{
    namespace S = MeshToolStrings;
    constexpr UINT kControls[] = {S::MeshLabel, S::ModeCombo, S::ResamplingLabel, S::ResamplingCombo, S::Synchronize, 0,
                                  S::Sharp,     S::Smooth,    S::Symmetric,       0,                 S::AddNode,     S::DeleteNodes,
                                  0,            S::ResetMesh, 0,                  S::HideShowMesh,   S::DeformMesh};
    for (const UINT id : kControls) AddContextControl(int(id));
}

void CMeshMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBaseMt::InitContextControl(request);
    if (!request || !request->pControl) return;
    if (request->nID == int(MeshToolStrings::Synchronize)) {
        request->pControl->SetTooltip(MeshToolStrings::Text(MeshToolStrings::SynchronizeTip));
        request->pControl->SetDescription(MeshToolStrings::Text(MeshToolStrings::SynchronizeDescription));
        return;
    }
    auto* combo = dynamic_cast<CXTPControlComboBox*>(request->pControl);
    if (!combo) return;
    std::span<const ComboItem> items;
    if (request->nID == int(MeshToolStrings::ResamplingCombo)) items = kResamplingItems;
    if (request->nID == int(MeshToolStrings::ModeCombo)) items = kModeItems;
    // Combos other than the tool's two find no items here and stay as the base class set them up.
    if (items.empty()) return;
    combo->ResetContent();
    for (const ComboItem& item : items)
        combo->SetItemData(combo->AddString(MeshToolStrings::Text(item.text)), std::uintptr_t(item.value));
    SizeComboToContents(combo);
    // Only a first display: position 0 of the mode list is Setup although a warp starts in
    // Applied, and the toolbar's update handlers then show the tool's real setting.
    combo->SetCurSel(0);
}
