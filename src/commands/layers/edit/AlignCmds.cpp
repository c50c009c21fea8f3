/*
 * Implements aligning and distributing as moves of whole layers along one axis. Each command
 * collects the selected and linked layers, checks that they may move, works out the target lines
 * and hands every single move to a shared helper. The helper's lifetime is the undo step: its
 * constructor opens the edit bracket and prepares the records, its destructor adds the finished
 * move record, notifies the views and closes the bracket. Targets are therefore computed before it
 * exists, from positions that nothing has changed yet.
 */
#include "src/commands/layers/edit/AlignCmds.h"

#include "src/commands/layers/edit/LayerEditStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoFrames.h"
#include "src/undo/records/UndoMove.h"

#include <algorithm>

// The serial macros let an archive create these commands by class name through their default
// constructors, and they store schema 10 with each class.
IMPLEMENT_SERIAL(CAlignLayersCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDistributeLinkedLayersCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

// Depends on the numbering of the modes: 0 to 2 are lines across the vertical axis, 3 to 5 across
// the horizontal one. Inserting a mode between them would break this test.
bool IsVertical(int mode) { return mode >= AlignMode::Top && mode <= AlignMode::Bottom; }

// The rectangle's line for the mode: an edge or a centre (truncated toward zero).
int LineOf(const CRect& rect, int mode)
{
    switch (mode) {
    case AlignMode::Top: return rect.top;
    // A top of 10 and a bottom of 15 give 12; -5 and 0 give -2.
    case AlignMode::VerticalCentre: return (rect.top + rect.bottom) / 2;
    case AlignMode::Bottom: return rect.bottom;
    case AlignMode::Left: return rect.left;
    case AlignMode::HorizontalCentre: return (rect.left + rect.right) / 2;
    default: return rect.right;
    }
}

// Moves layers as one step: one move record, and the current frame's items moved along.
class AlignMover {
public:
    AlignMover(CCmd& command, CTavrinDoc& document) : m_command(command), m_document(document)
    {
        // Paired with EndEdit in the destructor, so a return from Do at any point after
        // construction still closes the bracket.
        document.BeginEdit();
        m_frame = document.GetCurrentFrame();
        // The frame is recorded before a layer moves, because MoveLine changes the positions of
        // its items and undo needs the old ones.
        if (document.IsAnimated() && m_frame)
            if (const auto record = CreateUndoRecord<CUndoFrameChange>(&document, UndoType::FrameChange)) {
                record->AddFrame(*m_frame);
                command.AddUndoEvent(record.get());
            }
        m_record = CreateUndoRecord<CUndoMove>(&document, UndoType::Move);
    }
    ~AlignMover()
    {
        // Added last, once it holds an entry for each layer moved.
        if (m_record) m_command.AddUndoEvent(m_record.get());
        m_document.SetModifiedAndUpdateAll(Hint::LayerChanged);
        m_document.EndEdit();
    }
    // Brings the layer's content line to the target along the mode's axis.
    void MoveLine(CLayer& layer, int mode, int target)
    {
        // The distance is signed: a line at 40 with a target of 25 gives -15, which moves the
        // layer left or up.
        const int distance = target - LineOf(layer.GetContentBounds(LayerPlane::Pixels, false), mode);
        const CSize offset = IsVertical(mode) ? CSize(0, distance) : CSize(distance, 0);
        layer.Offset(CPoint(offset.cx, offset.cy));
        if (m_record) m_record->AddLayer(layer, offset);
        // A frame item keeps its own position, so it gets the same offset as the layer. Layers the
        // frame does not show are left out.
        if (m_frame && m_frame->IsLayerVisible(layer))
            if (FrameItem* item = m_frame->GetItem(layer)) item->m_position += CPoint(offset.cx, offset.cy);
    }

private:
    CCmd& m_command;
    CTavrinDoc& m_document;
    CFrame* m_frame = nullptr;
    Kernel::CPtr<CUndoMove> m_record;
};

} // namespace

std::vector<CLayer*> AlignmentSet(CTavrinDoc& document)
{
    // The linked layers are added to a local selection, so the document's own selection stays as
    // it was.
    CSelection set(document.GetSelectedLayers());
    set.AddLinkedLayers();
    std::vector<CLayer*> layers;
    for (int i = 0; i < set.GetCount(); ++i)
        if (CLayer* layer = set.GetLayer(i)) layers.push_back(layer);
    return layers;
}

bool CanArrange(CTavrinDoc& document, size_t count)
{
    const std::vector<CLayer*> layers = AlignmentSet(document);
    // Linked layers count too: one selected layer with one linked to it is enough for aligning.
    return layers.size() >= count &&
           std::none_of(layers.begin(), layers.end(), [](const CLayer* layer) { return layer->IsPositionLocked(); });
}

// --- Align ---

CAlignLayersCmd::CAlignLayersCmd() { ResetParams(); }

// The default constructor runs first and fills in the parameters; the mode must be set after it or
// it would be overwritten.
CAlignLayersCmd::CAlignLayersCmd(int mode) : CAlignLayersCmd() { m_mode = mode; }

const CParamSchema<CAlignLayersCmd>& CAlignLayersCmd::Schema()
{
    static const CParamSchema<CAlignLayersCmd> schema(10, {ParamField<&CAlignLayersCmd::m_mode>("Mode", int(AlignMode::Left))});
    return schema;
}

std::string CAlignLayersCmd::GetDescription(int) const { return LayerEditStrings::Text(LayerEditStrings::IDS_ALIGN); }

int CAlignLayersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || !CanArrange(*document, 2)) return CmdResult::NothingDone;
    const std::vector<CLayer*> layers = AlignmentSet(*document);
    CRect reference;
    // The union starts from an empty rectangle, which UnionRect ignores, so the origin does not
    // count as part of the set.
    for (const CLayer* layer : layers) reference.UnionRect(reference, layer->GetContentBounds(LayerPlane::Pixels, true));
    // For layers spanning x 10 to 30 and 50 to 90 the target is 10 for Left, 50 for
    // HorizontalCentre and 90 for Right.
    const int target = LineOf(reference, m_mode);
    AlignMover mover(*this, *document);
    if (m_mode < AlignMode::Top || m_mode > AlignMode::Right) return CmdResult::Done;
    for (CLayer* layer : layers) mover.MoveLine(*layer, m_mode, target);
    return CmdResult::Done;
}

// --- Distribute ---

CDistributeLinkedLayersCmd::CDistributeLinkedLayersCmd() { ResetParams(); }

CDistributeLinkedLayersCmd::CDistributeLinkedLayersCmd(int mode) : CDistributeLinkedLayersCmd() { m_mode = mode; }

const CParamSchema<CDistributeLinkedLayersCmd>& CDistributeLinkedLayersCmd::Schema()
{
    static const CParamSchema<CDistributeLinkedLayersCmd> schema(
        10, {ParamField<&CDistributeLinkedLayersCmd::m_mode>("Mode", int(AlignMode::Top))});
    return schema;
}

std::string CDistributeLinkedLayersCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_DISTRIBUTE_LINKED_LAYERS);
}

int CDistributeLinkedLayersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || !CanArrange(*document, 3)) return CmdResult::NothingDone;
    std::vector<CLayer*> layers = AlignmentSet(*document);
    const bool vertical = IsVertical(m_mode);
    // The order follows the top or left edge even when the mode distributes centres or far edges.
    // The stable sort keeps layers with equal edges in the order of the set, so the result is
    // repeatable.
    std::stable_sort(layers.begin(), layers.end(), [vertical](const CLayer* a, const CLayer* b) {
        return vertical ? a->GetBounds().top < b->GetBounds().top : a->GetBounds().left < b->GetBounds().left;
    });
    // This is the number of gaps, one less than the number of layers. It is at least 2 after the
    // check above, so the division below cannot be by zero.
    const int n = int(layers.size()) - 1;
    const int first = LineOf(layers.front()->GetBounds(), m_mode);
    const int span = LineOf(layers.back()->GetBounds(), m_mode) - first;
    AlignMover mover(*this, *document);
    if (m_mode < AlignMode::Top || m_mode > AlignMode::Right) return CmdResult::Done;
    // Multiplying before dividing keeps rounding from adding up. With four layers, a first line of
    // 10 and a span of 50, the inner lines go to 10 + 50 / 3 = 26 and 10 + 100 / 3 = 43.
    for (int i = 1; i < n; ++i) mover.MoveLine(*layers[size_t(i)], m_mode, first + (i * span) / n);
    return CmdResult::Done;
}
