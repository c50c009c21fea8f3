/*
 * Builds and reorders the frame list of an animation, from the first frame made of a still
 * document's layers to copying, deleting, moving and reversing frames. Inserting and removing
 * shift the indices of later frames, so the commands that act on a selection first put it into a
 * list with a known order. Duplicate and delete keep one record for undo, convert uses two records
 * plus the document's animated flag, and a move undoes itself by running backwards. Reversing is
 * built from such moves. Each command also sets the current frame once the list has its new shape.
 */
#include "src/commands/animation/frames/FrameListCmds.h"

#include "src/commands/animation/AnimationCommandIds.h"
#include "src/commands/animation/frames/AnimationCommandStrings.h"
#include "src/commands/layers/stack/AddLayerCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoEditLayerProperties.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoFrames.h"
#include "src/document/names/DocumentNameGenerators.h"
#include "src/view/toolbase/StudioPaneHooks.h"

#include <algorithm>

IMPLEMENT_SERIAL(CConvertToAnimationCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDuplicateFrameCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDeleteFrameCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CMoveFrameCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CReverseFramesCmd, CCmd, VERSIONABLE_SCHEMA | 10)

using AnimationCommandStrings::Text;

namespace {
constexpr DWORD kConvertedFrameDelay = 50;

// The frames the selection holds, in document order.
std::vector<CFrame*> SortedSelection(CTavrinDoc& document)
{
    CFrameSelection& selection = document.GetFrameSelection();
    // This sorts the document's own selection, not a copy, so the order in which the frames were
    // picked is lost. The returned vector is separate and stays usable while the selection is
    // cleared and refilled.
    selection.SortInDocumentOrder();
    std::vector<CFrame*> frames;
    for (int i = 0; i < selection.GetCount(); ++i) frames.push_back(selection.GetFrame(i));
    return frames;
}

// A new empty layer of the document's size and format named "Layer n"; null when its bitmap
// cannot be made.
std::unique_ptr<CLayer> NewFrameLayer(CTavrinDoc& document)
{
    auto layer = std::make_unique<CLayer>();
    if (!layer->CreateBitmap(document.GetSize(), document.GetColourMode(), document.GetBitsPerChannel(), true))
        return nullptr;
    layer->SetName(CLayerNameGenerator(&document, 0).GenerateName());
    layer->SetOpacity(100);
    layer->SetBlendMode(0);
    return layer;
}
} // namespace

// --- Convert to Animation ---

const CParamSchema<CConvertToAnimationCmd>& CConvertToAnimationCmd::Schema()
{
    static const CParamSchema<CConvertToAnimationCmd> schema(10, {});
    return schema;
}

std::string CConvertToAnimationCmd::GetDescription(int) const
{
    return Text(AnimationCommandStrings::IDS_CONVERT_TO_ANIMATION);
}

int CConvertToAnimationCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || document->IsAnimated()) return CmdResult::NothingDone;
    document->BeginEdit();
    // The layers go into their record before the flag and the frame change the document. A null
    // record is tolerated and just leaves that part out of undo.
    if (const auto layers = CreateUndoRecord<CUndoEditLayerProperties>(document, UndoType::EditLayerProperties)) {
        for (int i = 0; i < document->GetLayerCount(); ++i) layers->AddLayer(*document->GetLayer(i), false);
        AddUndoEvent(layers.get());
    }
    document->SetAnimated(true);
    auto frame = std::make_unique<CFrame>();
    frame->SetDelay(kConvertedFrameDelay);
    for (int i = 0; i < document->GetLayerCount(); ++i) {
        const CLayer& layer = *document->GetLayer(i);
        const CPoint topLeft = layer.GetBounds().TopLeft();
        // Blend mode and effects come from the layer, but opacity is a fixed 100, so a layer at 40
        // % still gets an item at 100 %.
        frame->AddItem(layer, topLeft.x, topLeft.y, 100, layer.GetBlendMode(),
                       std::make_unique<CLayerEffects>(layer.GetLayerEffects()), true, true, CPoint());
    }
    CFrame* added = frame.get();
    document->AddFrame(std::move(frame));
    if (const auto record = CreateUndoRecord<CUndoFrameAdd>(document, UndoType::FrameAdd)) {
        record->AddFrame(*added);
        AddUndoEvent(record.get());
    }
    document->SetCurrentFrame(added);
    document->GetFrameSelection().AddFrame(added, true);
    if (const auto& showTab = GetStudioPaneHooks().showTab) showTab(kAnimationPaneId, true);
    document->SetModifiedAndUpdateAll(Hint::FramesChanged);
    document->EndEdit();
    return CmdResult::Done;
}

void CConvertToAnimationCmd::Undo()
{
    // The records are undone while the document still counts as an animation. Redo mirrors this by
    // setting the flag before it replays them, as Do sets it before adding the frame.
    CCmd::Undo();
    if (CTavrinDoc* document = GetDocument()) {
        document->SetAnimated(false);
        document->SetModifiedAndUpdateAll(Hint::FramesChanged);
    }
}

void CConvertToAnimationCmd::Redo()
{
    if (CTavrinDoc* document = GetDocument()) document->SetAnimated(true);
    CCmd::Redo();
}

// --- New Frame ---

const CParamSchema<CDuplicateFrameCmd>& CDuplicateFrameCmd::Schema()
{
    static const CParamSchema<CDuplicateFrameCmd> schema(10, {
        ParamField<&CDuplicateFrameCmd::m_addLayer>("AddLayer", false),
    });
    return schema;
}

std::string CDuplicateFrameCmd::GetDescription(int) const
{
    return Text(AnimationCommandStrings::IDS_DUPLICATE_FRAME);
}

int CDuplicateFrameCmd::Do()
{
    CTavrinDoc* document = AnimationFrames::AnimatedDocument(*this);
    if (!document || document->GetFrameSelection().GetCount() == 0) return CmdResult::NothingDone;
    const std::vector<CFrame*> selected = SortedSelection(*document);
    if (selected.empty()) return CmdResult::NothingDone;
    document->BeginEdit();
    const auto record = CreateUndoRecord<CUndoFrameAdd>(document, UndoType::FrameAdd);
    // The copies go after the last selected frame, in document order. With frames 1 and 3 selected
    // out of five, insertAt starts at 4 and the copies land at 4 and 5, so the originals keep
    // their indices.
    int insertAt = document->GetFrameIndex(selected.back()) + 1;
    std::vector<CFrame*> added;
    for (CFrame* source : selected) {
        std::unique_ptr<CFrame> copy = source->Duplicate();
        CFrame* frame = copy.get();
        document->InsertFrame(insertAt++, std::move(copy));
        CDocumentFrame hint;
        hint.AddFrame(frame);
        document->SetModifiedAndUpdateAll(Hint::FramesAdded, &hint);
        added.push_back(frame);
        if (record) record->AddFrame(*frame);
        if (!m_addLayer) continue;
        std::unique_ptr<CLayer> layer = NewFrameLayer(*document);
        // If the bitmap cannot be made, the copy stays in the list without a layer of its own.
        if (!layer) continue;
        AnimationFrames::AddPlainItem(*frame, *layer);
        CmdSession session(document);
        session.Execute(Kernel::CPtr<CCmd>(new CAddLayerCmd(document, std::move(layer),
                                                            AnimationCommandStrings::IDS_DUPLICATE_FRAME, false, true,
                                                            true, true)));
    }
    Keep(record);
    document->SetCurrentFrame(added.back());
    CFrameSelection& selection = document->GetFrameSelection();
    selection.Clear();
    for (CFrame* frame : added) selection.AddFrame(frame, true);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Delete ---

const CParamSchema<CDeleteFrameCmd>& CDeleteFrameCmd::Schema()
{
    static const CParamSchema<CDeleteFrameCmd> schema(10, {});
    return schema;
}

std::string CDeleteFrameCmd::GetDescription(int) const
{
    return Text(AnimationCommandStrings::IDS_DELETE_FRAMES);
}

int CDeleteFrameCmd::Do()
{
    CTavrinDoc* document = AnimationFrames::AnimatedDocument(*this);
    if (!document || document->GetFrameCount() <= 1) return CmdResult::NothingDone;
    CFrameSelection& selection = document->GetFrameSelection();
    document->BeginEdit();
    const int formerCurrent = document->GetCurrentFrameIndex();
    Kernel::CPtr<CUndoFrameRemove> record(new CUndoFrameRemove(document));
    // The selected frames in selection order, as many as leave one frame; the record takes
    // them highest index first.
    std::vector<int> doomed;
    // The limit keeps one frame alive: with four frames all selected in order, indices 0, 1 and 2
    // are taken and frame 3 stays. A selected frame for which the document gives a negative index
    // is passed over.
    for (int i = 0; i < selection.GetCount() && int(doomed.size()) < document->GetFrameCount() - 1; ++i)
        if (const int index = document->GetFrameIndex(selection.GetFrame(i)); index >= 0) doomed.push_back(index);
    // Removing from the highest index down keeps the remaining indices valid; removing 1 first
    // would turn 3 into 2.
    std::sort(doomed.rbegin(), doomed.rend());
    CDocumentFrame hint;
    for (int index : doomed) {
        std::unique_ptr<CFrame> frame = document->RemoveFrameAt(index);
        hint.AddFrame(frame.get());
        // The record takes over the frame together with the index it stood at. The hint holds just
        // a pointer to it, so the record has to keep the frame while the views are told.
        record->AddFrame(std::move(frame), index);
    }
    Keep(record);
    selection.Clear();
    // The former index stays if it still exists, else the last frame becomes current: index 3 with
    // two frames left gives 1.
    const int current = formerCurrent < document->GetFrameCount() ? formerCurrent : document->GetFrameCount() - 1;
    document->SetCurrentFrameIndex(current);
    selection.AddFrame(document->GetCurrentFrame(), true);
    document->SetModifiedAndUpdateAll(Hint::FramesDeleted, &hint);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Move ---

const CParamSchema<CMoveFrameCmd>& CMoveFrameCmd::Schema()
{
    static const CParamSchema<CMoveFrameCmd> schema(10, {
        ParamField<&CMoveFrameCmd::m_from>("From", 0),
        ParamField<&CMoveFrameCmd::m_to>("To", 0),
    });
    return schema;
}

std::string CMoveFrameCmd::GetDescription(int) const
{
    return Text(AnimationCommandStrings::IDS_MOVE_FRAME);
}

int CMoveFrameCmd::Do()
{
    return Move(m_from, m_to);
}

int CMoveFrameCmd::Move(int from, int to)
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    // This comes before the index checks, so equal indices answer Done without being tested
    // against the list.
    if (from == to) return CmdResult::Done;
    if (!document->GetFrame(from) || to < 0 || to >= document->GetFrameCount()) return CmdResult::NothingDone;
    document->BeginEdit();
    std::unique_ptr<CFrame> frame = document->RemoveFrameAt(from);
    // `to` counts in the list as it is after the removal, so it is the frame's final index. Moving
    // 0 to 3 among A B C D gives B C D A, and moving 3 to 0 restores it, which is why Undo just
    // swaps the arguments.
    document->InsertFrame(to, std::move(frame));
    document->SetCurrentFrameIndex(to);
    document->SetModifiedAndUpdateAll(Hint::FramesChanged);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Reverse ---

const CParamSchema<CReverseFramesCmd>& CReverseFramesCmd::Schema()
{
    static const CParamSchema<CReverseFramesCmd> schema(10, {});
    return schema;
}

std::string CReverseFramesCmd::GetDescription(int) const
{
    return Text(AnimationCommandStrings::IDS_REVERSE_FRAMES);
}

int CReverseFramesCmd::Do()
{
    CTavrinDoc* document = AnimationFrames::AnimatedDocument(*this);
    if (!document || document->GetFrameCount() < 2 || document->GetFrameSelection().GetCount() == 0)
        return CmdResult::NothingDone;
    CmdSession session(document, Text(AnimationCommandStrings::IDS_REVERSE_FRAMES));
    document->BeginEdit();
    // A move makes the moved frame current, so the frame that was current is remembered by pointer
    // and set again at the end.
    CFrame* current = document->GetCurrentFrame();
    std::vector<int> indices;
    for (CFrame* frame : SortedSelection(*document)) indices.push_back(document->GetFrameIndex(frame));
    const size_t n = indices.size();
    const auto move = [&](int from, int to) {
        Kernel::CPtr<CCmd> command(new CMoveFrameCmd(from, to));
        command->SetDocument(document);
        session.Execute(std::move(command));
    };
    // Each pass swaps the outermost pair not yet done. For A B C D, all selected, g is 0 and f is
    // 3: the first move gives B C D A, which shifts D to f - 1, and moving 2 to 0 gives D B C A.
    // The frames between are back in their places, so the indices gathered above hold for the next
    // pass. For neighbours the second move has equal indices and changes nothing, and the middle
    // frame of an odd count is not touched.
    for (size_t i = 0; i < n / 2; ++i) {
        const int g = indices[i];
        const int f = indices[n - 1 - i];
        move(g, f);
        move(f - 1, g);
    }
    document->SetCurrentFrameIndex(document->GetFrameIndex(current));
    document->SetModifiedAndUpdateAll(Hint::FramesChanged);
    document->EndEdit();
    return CmdResult::Done;
}
