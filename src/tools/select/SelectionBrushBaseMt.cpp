/*
 * Gives brushes that paint the selection a hidden greyscale layer to stroke on and an undoable
 * edit around the stroke. The layer is kept between strokes and is remade when its size no longer
 * fits the document. An edit starts with OpenSelectionEdit and ends with CommitSelectionEdit or
 * RestoreSelection, which both work on the record left in m_undo. While the edit is open, the
 * selection's mask is expanded and its outline is removed.
 */
#include "src/tools/select/SelectionBrushBaseMt.h"

#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/tools/brush/BrushRect.h"
#include "src/tools/select/SelectControls.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/DummyCmd.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoSelection.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/ToolManager.h"

CSelectionBrushBaseMt::CSelectionBrushBaseMt(int commandId, const BrushToolTexts& texts, std::unique_ptr<VirUVBrush> brush)
    : CBrushMt(commandId, texts, std::move(brush))
{
}

CSelectionBrushBaseMt::~CSelectionBrushBaseMt() = default;

// The keys are read at the call and the stored mode is left alone, so letting go of the key brings
// it back. Shift is tested first: with both keys held the brush adds, even when the stored mode is
// kSubtract.
int CSelectionBrushBaseMt::GetEffectiveMode() const
{
    const UINT keys = CToolManager::Instance().GetKeyState();
    if (keys & CToolManager::kShift) return kAdd;
    if (keys & CToolManager::kAlt) return kSubtract;
    return m_selectionMode;
}

void CSelectionBrushBaseMt::OnActivate()
{
    CBrushMt::OnActivate();
    m_clearLayer = true;
}

void CSelectionBrushBaseMt::OnDeactivate()
{
    CBrushMt::OnDeactivate();
    // Dropping the record puts nothing back into the selection; it only ends the tool's hold on
    // it.
    m_undo = nullptr;
}

bool CSelectionBrushBaseMt::CreateContextControl(XTPCreateControlRequest* request)
{
    if (!request || request->nID != int(ID_SELBRUSH_TIP_PREVIEW)) return CBrushMt::CreateContextControl(request);
    auto* custom = new CXTPControlCustom;
    // The preview gets a function instead of a tip, so it can ask for the current one. The
    // function holds this tool's pointer and must not be called after the tool is gone.
    custom->SetControl(new CBrushRect([this] { return GetBrushTip(); }));
    request->pControl = custom;
    return true;
}

void CSelectionBrushBaseMt::OnFirstIdle()
{
    CBrushMt::OnFirstIdle();
    const CTavrinDoc* document = GetActiveDocument();
    if (!document) return;
    // Switching from a 1024 by 768 document to one of 800 by 600 drops the layer here, and a
    // fitting one is made below.
    if (m_layer && m_layer->GetBounds().Size() != document->GetSize()) m_layer.reset();
    if (m_layer) return;
    m_layer = std::make_unique<CLayer>();
    // A layer without a bitmap is not kept, so PrepareLayer sees a null layer and reports that
    // there is nothing to paint on.
    if (!m_layer->CreateBitmap(document->GetSize(), ColourMode::Greyscale, document->GetBitsPerChannel(), true))
        m_layer.reset();
    m_clearLayer = false;
}

WinPaintContext* CSelectionBrushBaseMt::PrepareLayer(CTavrinDoc& document)
{
    // A stroke can begin before idle time has made a fitting layer, so it is made here if needed.
    if (!m_layer || m_layer->GetBounds().Size() != document.GetSize()) OnFirstIdle();
    if (!m_layer || !m_layer->GetBitmap()) return nullptr;
    m_layer->SetBlendMode(0);
    // Without the flag the earlier strokes stay on the layer and the new one is painted over them.
    if (m_clearLayer) m_layer->GetBitmap()->Clear(0);
    m_clearLayer = false;
    WinPaintContext* context = m_layer->GetPaintContext();
    if (!context) return nullptr;
    context->m_lockTransparency = false;
    // The stroke paints a mask for the selection, so the present selection must not limit it.
    context->m_selection = nullptr;
    context->m_brush = GetBrush();
    const CSize size = document.GetSize();
    const CRect canvas(0, 0, size.cx, size.cy);
    context->SetClipRect(&canvas);
    return context;
}

void CSelectionBrushBaseMt::OpenSelectionEdit(CTavrinDoc& document, int undoType)
{
    // The record is made before the region is created or expanded, so that it starts from the
    // selection as it was.
    m_undo = CreateUndoRecord<CUndoSelectionEdit>(&document, undoType);
    document.SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    if (!document.GetSelectionRegion()) document.SetSelectionRegion(std::make_unique<CRegion>(document.GetBitsPerChannel()));
    CRegion& selection = *document.GetSelectionRegion();
    // A cropped mask would leave no room for paint outside the old selection.
    selection.ExpandToRect();
    selection.UpdateEdges();
    document.SetSelectionOutline(nullptr);
}

void CSelectionBrushBaseMt::CommitSelectionEdit()
{
    CTavrinDoc* document = GetActiveDocument();
    CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (!selection) return;
    document->BeginEdit();
    // The crop undoes the expansion made at the opening, and the edges are updated before the
    // region goes into the record.
    selection->CropToContent();
    selection->UpdateEdges();
    if (m_undo) {
        m_undo->SetRegion(*selection);
        // The selection has already been changed, so the command only carries the record into the
        // session as one step.
        Kernel::CPtr<CCmd> command(new DummyCmd(m_undo.get(), GetUndoName()));
        command->SetDocument(document);
        m_undo = nullptr;
        CmdSession(document, GetUndoName()).Execute(command);
    }
    // Sent also when there is no record, because the selection has changed even with undo off.
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    document->EndEdit();
}

void CSelectionBrushBaseMt::RestoreSelection()
{
    CTavrinDoc* document = GetActiveDocument();
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (m_undo && selection) {
        document->BeginEdit();
        // The record receives the current region before Restore, so this order must be kept.
        m_undo->SetRegion(*selection);
        m_undo->Restore();
        document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
        document->EndEdit();
    }
    m_undo = nullptr;
}
