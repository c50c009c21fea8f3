#include "src/tools/select/SmartSelectionMt.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/settings/RegistryKeys.h"
#include "src/tools/brush/BrushControls.h"
#include "src/tools/brush/BrushRect.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/select/SelectControls.h"
#include "src/tools/select/SelectToolStrings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/DummyCmd.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoSelection.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

namespace {

constexpr int kSsControls[] = {int(ID_SELBRUSH_ADD), int(ID_SELBRUSH_SUBTRACT), 0, int(ID_LABEL_BRUSH),
                               int(ID_SELBRUSH_TIP_PREVIEW), int(ID_LABEL_SIZE), int(ID_BRUSH_SIZE), 0,
                               int(ID_MODIFY_SELECTION)};

} // namespace

CSmartSelectionMt::CSmartSelectionMt(int commandId)
    : CBrushMt(commandId, {kSectionSelectionBrush.id, SelectToolStrings::SelectionBrushUndo,
                           SelectToolStrings::SelectionBrushFile},
               std::make_unique<VirUVBrush>(CreateDefaultBrushTip().get()))
{
}

CSmartSelectionMt::~CSmartSelectionMt() = default;

int CSmartSelectionMt::GetEffectiveMode() const
{
    const UINT keys = CToolManager::Instance().GetKeyState();
    if (keys & CToolManager::kShift) return kAdd;
    if (keys & CToolManager::kAlt) return kSubtract;
    return m_selectionMode;
}

void CSmartSelectionMt::PrepareBrush(VirUVBrush& brush) { brush.SetColour(GetEffectiveMode() == kAdd ? 0xFFFFFF : 0); }

void CSmartSelectionMt::OnActivate()
{
    CBrushMt::OnActivate();
    m_clearLayer = true;
}

void CSmartSelectionMt::OnDeactivate()
{
    CBrushMt::OnDeactivate();
    m_undo = nullptr;
}

void CSmartSelectionMt::FillContextToolbar() { AddBarControls(*this, kSsControls); }

bool CSmartSelectionMt::CreateContextControl(XTPCreateControlRequest* request)
{
    if (!request || request->nID != int(ID_SELBRUSH_TIP_PREVIEW)) return CBrushMt::CreateContextControl(request);
    auto* custom = new CXTPControlCustom;
    custom->SetControl(new CBrushRect([this] { return GetBrushTip(); }));
    request->pControl = custom;
    return true;
}

void CSmartSelectionMt::OnFirstIdle()
{
    CBrushMt::OnFirstIdle();
    const CTavrinDoc* document = GetActiveDocument();
    if (!document) return;
    if (m_layer && m_layer->GetBounds().Size() != document->GetSize()) m_layer.reset();
    if (m_layer) return;
    m_layer = std::make_unique<CLayer>();
    if (!m_layer->CreateBitmap(document->GetSize(), ColourMode::Greyscale, document->GetBitsPerChannel(), true))
        m_layer.reset();
    m_clearLayer = false;
}

void CSmartSelectionMt::OnBeginTrack()
{
    CTavrinDoc* document = GetActiveDocument();
    if (!document || !GetActiveView()) return EndTrackingNow();
    if (!m_layer || m_layer->GetBounds().Size() != document->GetSize()) OnFirstIdle();
    if (!m_layer || !m_layer->GetBitmap()) return EndTrackingNow();
    m_layer->SetBlendMode(0);
    if (m_clearLayer) m_layer->GetBitmap()->Clear(0);
    m_clearLayer = false;
    m_context = m_layer->GetPaintContext();
    if (!m_context) return EndTrackingNow();
    m_context->m_lockTransparency = false;
    m_context->m_selection = nullptr;
    m_context->m_brush = GetBrush();
    const CSize size = document->GetSize();
    const CRect canvas(0, 0, size.cx, size.cy);
    m_context->SetClipRect(&canvas);
    const CRect changed = MoveStroke(*m_context, GetStartPoint(), StrokeMove::Start);

    m_undo = CreateUndoRecord<CUndoSelectionEdit>(document, UndoType::SelectionEdit);
    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    if (!document->GetSelectionRegion()) document->SetSelectionRegion(std::make_unique<CRegion>(document->GetBitsPerChannel()));
    CRegion& selection = *document->GetSelectionRegion();
    selection.ExpandToRect();
    selection.UpdateEdges();
    document->SetSelectionOutline(nullptr);
    ApplyToSelection(*document, changed);
}

void CSmartSelectionMt::Track(UINT)
{
    CTavrinDoc* document = GetActiveDocument();
    if (!document || !m_context || GetCurrentPoint() == GetLastPoint()) return;
    const CRect changed = MoveStroke(*m_context, GetCurrentPoint(), StrokeMove::To);
    if (!changed.IsRectEmpty()) ApplyToSelection(*document, changed);
}

void CSmartSelectionMt::ApplyToSelection(CTavrinDoc& document, const CRect& rect)
{
    CRegion* selection = document.GetSelectionRegion();
    LockedBitmap* mask = selection ? selection->GetBitmap() : nullptr;
    const LockedBitmap* paint = m_layer ? m_layer->GetBitmap() : nullptr;
    if (!mask || !paint) return;
    const CRect maskBounds = selection->GetBounds();
    const CRect area = rect & maskBounds & m_layer->GetBounds();
    if (area.IsRectEmpty()) return;
    const CPoint paintOrigin = m_layer->GetBounds().TopLeft(), maskOrigin = maskBounds.TopLeft();
    const Kernel::PixelLayout layout = paint->GetLayout();
    const int paintBytes = layout.BytesPerSample(), maskBytes = selection->GetBitDepth() / 8;
    const std::int64_t paintTop = paintBytes == 1 ? 255 : 65535, maskTop = selection->GetMaxValue();
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const BYTE* p = paint->GetBits(CPoint(x - paintOrigin.x, y - paintOrigin.y));
            const std::int64_t alpha = Kernel::ReadSample(p, layout.alphaIndex, paintBytes);
            if (alpha == 0) continue;
            const std::int64_t grey = Kernel::ReadSample(p, 0, paintBytes) * maskTop / paintTop;
            BYTE* m = mask->GetBits(CPoint(x - maskOrigin.x, y - maskOrigin.y));
            const std::int64_t value = Kernel::ReadSample(m, 0, maskBytes);
            Kernel::WriteSample(m, 0, maskBytes, unsigned(value + (grey - value) * alpha / paintTop));
        }
    selection->BuildEdges(&area);
    UpdateDocumentRect(document, area, false);
}

void CSmartSelectionMt::EndTrack(UINT)
{
    m_context = nullptr;
    CTavrinDoc* document = GetActiveDocument();
    CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (!selection) return;
    document->BeginEdit();
    selection->CropToContent();
    selection->UpdateEdges();
    if (m_undo) {
        m_undo->SetRegion(*selection);
        Kernel::CPtr<CCmd> command(new DummyCmd(m_undo.get(), GetUndoName()));
        command->SetDocument(document);
        m_undo = nullptr;
        CmdSession(document, GetUndoName()).Execute(command);
    }
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    document->EndEdit();
}

void CSmartSelectionMt::OnCancelTrack()
{
    m_context = nullptr;
    CTavrinDoc* document = GetActiveDocument();
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (m_undo && selection) {
        document->BeginEdit();
        m_undo->SetRegion(*selection);
        m_undo->Restore();
        document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
        document->EndEdit();
    }
    m_undo = nullptr;
    SetFirstIdle();
}
