/*
 * Turns a brush stroke into a change of the document's selection mask. OnBeginTrack prepares a
 * paint context, draws the first dab and opens the edit; Track extends the stroke and has
 * ApplyToSelection blend the changed rectangle into the mask. EndTrack commits the edit, while
 * OnCancelTrack restores the selection. Both clear m_context, and Track does nothing while it is
 * null.
 */
#include "src/tools/select/SmartSelectionMt.h"

#include "platform/kernel/ColourOrder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/settings/RegistryKeys.h"
#include "src/tools/brush/BrushControls.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/select/SelectControls.h"
#include "src/tools/select/SelectToolStrings.h"
#include "src/undo/core/UndoTypes.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/ActiveView.h"

namespace {

constexpr int kSsControls[] = {int(ID_SELBRUSH_ADD), int(ID_SELBRUSH_SUBTRACT), 0, int(ID_LABEL_BRUSH),
                               int(ID_SELBRUSH_TIP_PREVIEW), int(ID_LABEL_SIZE), int(ID_BRUSH_SIZE), 0,
                               int(ID_MODIFY_SELECTION)};

} // namespace

CSmartSelectionMt::CSmartSelectionMt(int commandId)
    : CSelectionBrushBaseMt(commandId, {kSectionSelectionBrush.id, SelectToolStrings::SelectionBrushUndo,
                                        SelectToolStrings::SelectionBrushFile},
                            std::make_unique<VirUVBrush>(CreateDefaultBrushTip().get()))
{
}

CSmartSelectionMt::~CSmartSelectionMt() = default;

// ApplyToSelection takes only the first channel of the paint as its grey, so the colour must have
// equal components, as white and black do.
void CSmartSelectionMt::PrepareBrush(VirUVBrush& brush) { brush.SetColour(GetEffectiveMode() == kAdd ? 0xFFFFFF : 0); }

void CSmartSelectionMt::FillContextToolbar() { AddBarControls(*this, kSsControls); }

void CSmartSelectionMt::OnBeginTrack()
{
    CTavrinDoc* document = GetActiveDocument();
    if (!document || !GetActiveView()) return EndTrackingNow();
    m_context = PrepareLayer(*document);
    // Giving up here comes before OpenSelectionEdit, so a failed start leaves no edit open.
    if (!m_context) return EndTrackingNow();
    const CRect changed = MoveStroke(*m_context, GetStartPoint(), StrokeMove::Start);
    // The edit must open before ApplyToSelection first writes to the mask, so that it starts from
    // the selection without the first dab.
    OpenSelectionEdit(*document, UndoType::SelectionEdit);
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
    const CLayer* layer = GetLayer();
    const LockedBitmap* paint = layer ? layer->GetBitmap() : nullptr;
    if (!mask || !paint) return;
    const CRect maskBounds = selection->GetBounds();
    // The paint layer and the mask can cover different rectangles, so the work is clipped to both,
    // and each bitmap is then indexed from its own top left corner.
    const CRect area = rect & maskBounds & layer->GetBounds();
    if (area.IsRectEmpty()) return;
    const CPoint paintOrigin = layer->GetBounds().TopLeft(), maskOrigin = maskBounds.TopLeft();
    const Kernel::PixelLayout layout = paint->GetLayout();
    const int paintBytes = layout.BytesPerSample(), maskBytes = selection->GetBitDepth() / 8;
    const std::int64_t paintTop = paintBytes == 1 ? 255 : 65535, maskTop = selection->GetMaxValue();
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const BYTE* p = paint->GetBits(CPoint(x - paintOrigin.x, y - paintOrigin.y));
            const std::int64_t alpha = Kernel::ReadSample(p, layout.alphaIndex, paintBytes);
            if (alpha == 0) continue;
            // Scales the grey from the paint's range to the mask's: 255 in 8-bit paint becomes
            // 65535 when the mask's maximum is 65535.
            const std::int64_t grey = Kernel::ReadSample(p, 0, paintBytes) * maskTop / paintTop;
            BYTE* m = mask->GetBits(CPoint(x - maskOrigin.x, y - maskOrigin.y));
            const std::int64_t value = Kernel::ReadSample(m, 0, maskBytes);
            // Moves the mask towards the grey by the share alpha / paintTop. With 8-bit samples, a
            // mask of 100 and an alpha of 128, white gives 100 + 155 * 128 / 255 = 177 and black
            // gives 100 - 50 = 50. The difference can be negative, hence the signed type.
            Kernel::WriteSample(m, 0, maskBytes, unsigned(value + (grey - value) * alpha / paintTop));
        }
    selection->BuildEdges(&area);
    UpdateDocumentRect(document, area, false);
}

void CSmartSelectionMt::EndTrack(UINT)
{
    m_context = nullptr;
    CommitSelectionEdit();
}

void CSmartSelectionMt::OnCancelTrack()
{
    m_context = nullptr;
    RestoreSelection();
    SetFirstIdle();
}
