/*
 * Turns one layer and two sets of filter parameters into a run of frames. Render copies the
 * current frame and reads the layer's position and opacity before it edits anything. Then, for
 * each step, it finds or inserts a frame, filters a new copy of the layer at the percentage
 * Strength gives, and puts that copy into the frame in place of the active layer. Undo records are
 * collected along the way, and the current frame and the frame selection are set once the loop is
 * done.
 */
#include "src/panels/animation/AnimationEffectRenderer.h"

#include "platform/common/OCFormatString.h"
#include "platform/raster/filters/FilterParams.h"
#include "src/commands/animation/frames/AnimationCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/FilterNames.h"
#include "src/document/layer/Layer.h"
#include "src/panels/animation/CanvasGrownLayer.h"
#include "src/panels/animation/FilterParamsTween.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoFrames.h"

#include <algorithm>

// Without ping-pong, 5 frames get 0, 25, 50, 75 and 100; with it, 0, 50, 100, 50 and 0. An even
// count has no middle frame, so 4 frames with ping-pong get 0, 66.7, 66.7 and 0.
double CAnimationEffectRenderer::Strength(int k, int n, bool pingPong)
{
    const int m = n - 1;
    if (m <= 0) return 0.0;
    if (!pingPong) return k * 100.0 / m;
    return k <= m / 2 ? k * 200.0 / m : 200.0 - k * 200.0 / m;
}

void CAnimationEffectRenderer::Render()
{
    CLayer* active = m_document ? m_document->GetActiveLayer() : nullptr;
    CFrame* current = m_document ? m_document->GetCurrentFrame() : nullptr;
    if (!active || !current || !m_start || !m_end || !m_start->CreateFilter()) return;
    const int n = std::max(m_count, LeastFrameCount(m_pingPong));
    // Copied before the loop, because the loop may change the current frame itself and frames
    // added later must still start from its earlier state.
    const std::unique_ptr<CFrame> pattern = current->Duplicate();
    const FrameItem* activeItem = current->GetItem(*active);
    const CPoint position = activeItem ? activeItem->m_position : active->GetBounds().TopLeft();
    const int opacity = activeItem ? activeItem->m_opacity : active->GetOpacity();
    const std::string filterName = GetFilterKindName(m_start->GetType());
    const std::string of = AnimationCommandStrings::Text(AnimationCommandStrings::IDS_OF);
    const auto keep = [this](CUndoEvent* record) {
        if (record && m_records) m_records->emplace_back(record);
    };
    m_document->BeginEdit();
    CLayer* below = active;
    for (int k = 0; k < n; ++k) {
        const int index = m_first + k;
        CFrame* frame = nullptr;
        // With first index 3, 5 frames in the document and n = 4, steps 0 and 1 reuse frames 3 and
        // 4, and steps 2 and 3 append at 5 and 6. In create-new mode insertion starts one behind
        // the first index, at 4.
        if (!m_createNew && index < m_document->GetFrameCount()) {
            frame = m_document->GetFrame(index);
            const auto record = CreateUndoRecord<CUndoFrameChange>(m_document, UndoType::FrameChange);
            if (record) record->AddFrame(*frame);
            keep(record.get());
        } else {
            std::unique_ptr<CFrame> copy = pattern->Duplicate();
            // Clamped before the cast, as a negative delay would wrap to a huge unsigned value.
            // Reused frames keep their own delay.
            copy->SetDelay(DWORD(std::max(0, m_delay)));
            frame = copy.get();
            m_document->InsertFrame(m_createNew ? index + 1 : index, std::move(copy));
            const auto record = CreateUndoRecord<CUndoFrameAdd>(m_document, UndoType::FrameAdd);
            if (record) record->AddFrame(*frame);
            keep(record.get());
        }
        std::unique_ptr<CLayer> layer(active->Duplicate());
        layer->RenewGuid();
        const std::unique_ptr<CFilterParams> params = TweenParams(*m_start, *m_end, Strength(k, n, m_pingPong));
        const bool grown = GrowLayerToCanvas(*layer, m_document->GetCanvasRect());
        if (LockedBitmap* pixels = layer->GetBitmap()) RunFilter(*params, *pixels, *pixels);
        if (grown) TrimLayerToItsContent(*layer);
        // The copy keeps its place in the picture however growing and trimming moved its origin.
        const CSize shift = layer->GetTopLeft() - active->GetTopLeft();
        layer->SetName(OCFormatString("%s %s '%s' [%i %s %i]", filterName.c_str(), of.c_str(), active->GetName().c_str(),
                                      k + 1, of.c_str(), n)
                           .str());
        CLayer* placed = layer.get();
        // Each copy is inserted relative to the previous one and in its group, so the copies stay
        // together in frame order.
        m_document->InsertLayer(std::move(layer), below->GetParentGroup(), below, false);
        if (const auto record = CreateUndoRecord<CUndoAddLayer>(m_document, UndoType::AddLayer)) {
            record->AddLayer(*placed, true);
            keep(record.get());
        }
        below = placed;
        frame->MarkItemAbsent(*active);
        frame->AddItem(*placed, position.x + shift.cx, position.y + shift.cy, opacity, 0, nullptr, true, true, CPoint());
    }
    m_document->SetCurrentLayer(active);
    m_document->EndEdit();
    CFrame* shown = m_document->GetFrame(std::min(m_document->GetCurrentFrameIndex(), m_document->GetFrameCount() - 1));
    if (!shown) shown = m_document->GetFrame(m_document->GetFrameCount() - 1);
    m_document->SetCurrentFrame(shown);
    m_document->GetFrameSelection().Clear();
    m_document->GetFrameSelection().AddFrame(shown, true);
    m_document->BeginEdit();
    m_document->SetModifiedAndUpdateAll(Hint::FramesChanged);
    m_document->EndEdit();
}
