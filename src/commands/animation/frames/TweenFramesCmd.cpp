/*
 * Interpolates layer positions, opacities and effects across animation frames. Do checks the
 * document, lets the user edit the parameters when interactive, and then, inside one BeginEdit and
 * EndEdit pair, either fills the frames inside a contiguous selection or inserts new ones beside
 * the current frame. Both paths go through the layers frame by frame and pass the two end items
 * with a step s of n to Interpolate, which writes only the chosen attributes. Existing frames are
 * recorded for undo before they change, new frames after they are inserted.
 */
#include "src/commands/animation/frames/TweenFramesCmd.h"

#include "src/commands/animation/frames/AnimationCommandStrings.h"
#include "src/document/doc/FindLayersVisitor.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/effects/LayerEffectsTween.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoFrames.h"

#include <algorithm>

IMPLEMENT_SERIAL(CTweenFramesCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
std::vector<CLayer*> AllLayersOf(CTavrinDoc& document)
{
    std::vector<CLayer*> layers;
    CFindLayersVisitor visitor(layers, CFindLayersVisitor::AllLayers);
    document.AcceptVisitor(visitor);
    return layers;
}

// start + (end - start) * s / n in 32-bit arithmetic, truncating toward zero.
int TweenValue(int start, int end, int s, int n)
{
    // The product comes before the division, because s / n alone would be 0 for every s below n.
    // From 0 to 10 at step 1 of 4 this gives 10 / 4 = 2; from 10 to 0 it gives 10 - 2 = 8.
    return start + (end - start) * s / n;
}
} // namespace

const CParamSchema<CTweenFramesCmd>& CTweenFramesCmd::Schema()
{
    // The defaults here repeat the member initialisers in the header, so a change to one needs the
    // same change in the other.
    static const CParamSchema<CTweenFramesCmd> schema(10, {
        ParamField<&CTweenFramesCmd::m_position>("Position", false),
        ParamField<&CTweenFramesCmd::m_opacity>("Opacity", false),
        ParamField<&CTweenFramesCmd::m_effects>("Effects", false),
        ParamField<&CTweenFramesCmd::m_frameCount>("FrameCount", 5).Range(1, kMaxFrames),
        ParamField<&CTweenFramesCmd::m_direction>("Direction", DWORD(WithPrevious)).Range(0, 1),
        ParamField<&CTweenFramesCmd::m_applyTo>("ApplyTo", int(ActiveLayer)).Range(0, 1).NotStored(),
    });
    return schema;
}

std::string CTweenFramesCmd::GetDescription(int) const
{
    return AnimationCommandStrings::Text(AnimationCommandStrings::IDS_TWEEN);
}

int CTweenFramesCmd::Do()
{
    CTavrinDoc* document = AnimationFrames::AnimatedDocument(*this);
    // Tested before the dialog opens, so the user is not asked for parameters that cannot be used.
    // Insert relies on this test when it dereferences the current frame.
    if (!document || document->GetFrameSelection().GetCount() == 0 || !document->GetCurrentFrame())
        return CmdResult::NothingDone;
    // Cancelling leaves before BeginEdit, so there is no open edit to close.
    if (IsInteractive() && !EditParams()) return CmdResult::Cancelled;
    document->BeginEdit();
    CFrameSelection& selection = document->GetFrameSelection();
    if (selection.GetCount() >= 2 && selection.IsContiguous())
        FillBetween(*document);
    else
        Insert(*document);
    document->SetModifiedAndUpdateAll(Hint::FramesChanged);
    document->EndEdit();
    return CmdResult::Done;
}

bool CTweenFramesCmd::IsTweened(const CTavrinDoc& document, const CLayer& layer) const
{
    // Layers are compared by address. With ActiveLayer chosen and no active layer, no layer
    // matches.
    return m_applyTo == AllLayers || &layer == document.GetActiveLayer();
}

void CTweenFramesCmd::Interpolate(const FrameItem& start, const FrameItem& end, FrameItem& out, int s, int n) const
{
    if (m_position) {
        out.m_position = CPoint(TweenValue(start.m_position.x, end.m_position.x, s, n),
                                TweenValue(start.m_position.y, end.m_position.y, s, n));
        // The mask position is interpolated only if the mask is unlinked at both ends; otherwise
        // out keeps the mask position it already has.
        if (!start.m_maskLinked && !end.m_maskLinked)
            out.m_maskPosition = CPoint(TweenValue(start.m_maskPosition.x, end.m_maskPosition.x, s, n),
                                        TweenValue(start.m_maskPosition.y, end.m_maskPosition.y, s, n));
    }
    if (m_opacity) out.m_opacity = TweenValue(start.m_opacity, end.m_opacity, s, n);
    if (m_effects) {
        // An end without effects counts as an empty set.
        const CLayerEffects none;
        // The result is a new object owned by out, so the ends keep their own effects. The cast
        // makes the ratio fractional: step 1 of 4 is 0.25, where integer division would give 0.
        out.m_effects = std::make_unique<CLayerEffects>(TweenLayerEffects(
            start.m_effects ? *start.m_effects : none, end.m_effects ? *end.m_effects : none, double(s) / n));
    }
}

void CTweenFramesCmd::FillBetween(CTavrinDoc& document)
{
    CFrameSelection& selection = document.GetFrameSelection();
    const int start = document.GetFrameIndex(selection.GetFirstFrame());
    const int end = document.GetFrameIndex(selection.GetLastFrame());
    const CFrame* startFrame = document.GetFrame(start);
    const CFrame* endFrame = document.GetFrame(end);
    const std::vector<CLayer*> layers = AllLayersOf(document);
    // The two ends are only read. With frames 2 to 5 selected, frames 3 and 4 are written at steps
    // 1 and 2 of 3.
    for (int index = start + 1; index < end; ++index) {
        CFrame* frame = document.GetFrame(index);
        // The record takes the frame before the loop below overwrites its items, so it must stay
        // ahead of that loop.
        if (const auto record = CreateUndoRecord<CUndoFrameChange>(&document, UndoType::FrameChange)) {
            record->AddFrame(*frame);
            AddUndoEvent(record.get());
        }
        for (const CLayer* layer : layers) {
            if (!IsTweened(document, *layer)) continue;
            const FrameItem* from = startFrame->GetItem(*layer);
            const FrameItem* to = endFrame->GetItem(*layer);
            FrameItem* out = frame->GetItem(*layer);
            // A frame may have no item for a layer; if any of the three is missing, the layer is
            // left as it is in this frame.
            if (from && to && out) Interpolate(*from, *to, *out, index - start, end - start);
        }
    }
}

void CTweenFramesCmd::Insert(CTavrinDoc& document)
{
    const int current = document.GetCurrentFrameIndex();
    const int last = document.GetFrameCount() - 1;
    // The field is public and can be set without going through the schema, so the count is limited
    // again here.
    const int count = std::clamp(m_frameCount, 1, kMaxFrames);
    // Past either end of the list the tween runs from the last frame to the first, and the new
    // frames go at the end. With 5 frames, WithNext on frame 4 and WithPrevious on frame 0 both
    // insert at index 5. A single frame always wraps and is then both start and end.
    const bool wraps = (m_direction == WithNext && current == last) || (m_direction == WithPrevious && current == 0);
    const CFrame* startFrame = nullptr;
    const CFrame* endFrame = nullptr;
    int insertAt = 0;
    if (wraps) {
        startFrame = document.GetFrame(last);
        endFrame = document.GetFrame(0);
        insertAt = last + 1;
    } else if (m_direction == WithNext) {
        startFrame = document.GetFrame(current);
        endFrame = document.GetFrame(current + 1);
        insertAt = current + 1;
    } else {
        // Frame 0 with WithPrevious was handled as a wrap, so current - 1 is a valid index here.
        startFrame = document.GetFrame(current - 1);
        endFrame = document.GetFrame(current);
        insertAt = current;
    }
    const CFrame* source = document.GetCurrentFrame();
    const std::vector<CLayer*> layers = AllLayersOf(document);
    // The copies are made before any is inserted: the frames above may move.
    std::vector<std::unique_ptr<CFrame>> made;
    for (int k = 1; k <= count; ++k) {
        // Each new frame starts as a copy of the current frame, which supplies the attributes that
        // are not tweened.
        std::unique_ptr<CFrame> frame = source->Duplicate();
        for (const CLayer* layer : layers) {
            FrameItem* out = frame->GetItem(*layer);
            if (!out) continue;
            if (!IsTweened(document, *layer)) {
                // Layers left out of the tween are hidden in the new frames rather than shown as
                // in the current one.
                out->m_visible = false;
                continue;
            }
            const FrameItem* from = startFrame->GetItem(*layer);
            const FrameItem* to = endFrame->GetItem(*layer);
            // Dividing by count + 1 keeps the new frames strictly between the ends. Four frames
            // between opacity 0 and 100 get 20, 40, 60 and 80.
            if (from && to) Interpolate(*from, *to, *out, k, count + 1);
        }
        made.push_back(std::move(frame));
    }
    for (std::unique_ptr<CFrame>& frame : made) {
        // The raw pointer is taken first because the move below empties the unique_ptr, and the
        // undo record still needs the frame.
        CFrame* inserted = frame.get();
        document.InsertFrame(insertAt++, std::move(frame));
        if (const auto record = CreateUndoRecord<CUndoFrameAdd>(&document, UndoType::FrameAdd)) {
            record->AddFrame(*inserted);
            AddUndoEvent(record.get());
        }
    }
}
