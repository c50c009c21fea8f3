// A random sequence of commands of every record family, each run in a session whose records
// page out, then undone step by step to the start and redone to the end: every step must
// give back the document exactly as it was.
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoAlphaChannels.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoEditLayer.h"
#include "src/undo/records/UndoEditLayerProperties.h"
#include "src/undo/records/UndoLayerMask.h"
#include "src/undo/records/UndoLinkLayers.h"
#include "src/undo/records/UndoMove.h"
#include "src/undo/records/UndoOrderLayer.h"
#include "src/undo/records/UndoRemLayer.h"
#include "src/undo/records/UndoSelection.h"
#include "src/undo/records/tests/UndoTestSupport.h"

#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

#include <algorithm>
#include <random>

namespace {

// Each step method adds exactly one record to the command it is given and draws its choices from
// the shared generator. A step that does not suit the present document falls back to another, so
// no command is left without a record. An extra draw anywhere changes all the choices after it.
struct UndoRandomSequenceTest : UndoDocTest {
    // The fixed seed repeats the sequence from run to run. Only the generator's raw numbers are
    // set by the standard, so another library's distributions or shuffle may lead to another
    // sequence.
    std::mt19937 random{20240611};

    // Gives 0 to count - 1, so count must be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    CRect RandomRect(CSize within)
    {
        // The rectangle is never empty: in a width of 10, left is at most 9 and right then has to
        // be 10. Both sides of the size must be at least 1.
        const int left = Pick(within.cx), top = Pick(within.cy);
        return CRect(left, top, Between(left + 1, within.cx), Between(top + 1, within.cy));
    }
    std::vector<CLayer*> AllLayers(bool rasterOnly) const
    {
        std::vector<CLayer*> layers;
        // Goes from the bottom up and lists a group before its children. It is a std::function
        // because the lambda calls itself by name.
        const std::function<void(CLayer*)> visit = [&](CLayer* layer) {
            if (!rasterOnly || !layer->IsGroup()) layers.push_back(layer);
            if (const CCompositeLayer* group = layer->AsGroup())
                for (int i = 0; i < group->GetCount(); ++i) visit(group->GetLayer(i));
        };
        for (int i = 0; i < doc.GetLayerCount(); ++i) visit(doc.GetLayer(i));
        return layers;
    }
    CLayer* AnyLayer(bool rasterOnly = false)
    {
        const std::vector<CLayer*> layers = AllLayers(rasterOnly);
        // Null when no layer fits, as Pick cannot choose from nothing.
        return layers.empty() ? nullptr : layers[size_t(Pick(int(layers.size())))];
    }
    template <class T>
    Kernel::CPtr<T> Record(FunctionCmd& command, int type)
    {
        Kernel::CPtr<T> record = CreateUndoRecord<T>(&doc, type);
        // The record joins the command before it is filled. The caller completes the same object
        // through the returned pointer.
        command.AddUndoEvent(record.get());
        return record;
    }

    void Paint(FunctionCmd& command)
    {
        const auto record = Record<CUndoDiff>(command, UndoType::Diff);
        // The draw happens only when there is a channel; one time in four the step then paints on
        // it instead of a layer.
        if (doc.GetChannelCount() > 0 && Pick(4) == 0) {
            CRegion* region = doc.GetChannel(0)->GetRegion();
            const CRect rect = RandomRect(region->GetBitmap()->GetSize());
            // The edit opens before the pixels change and closes after, with the changed area. A
            // channel has no layer, so it is named by its id.
            record->BeginLayerEdit(nullptr, EditTarget::AlphaChannel, 0, doc.GetChannel(0)->GetChannelId());
            Scribble(*region->GetBitmap(), rect, Pick(200));
            record->EndLayerEdit(nullptr, &rect);
            return;
        }
        CLayer* layer = AnyLayer(true);
        const int plane = layer->GetMask() && Pick(2) ? LayerPlane::Mask : LayerPlane::Pixels;
        // One or two edits of the same plane go into one record. Their areas may overlap, and undo
        // must still arrive at the first state.
        for (int edit = 0, edits = 1 + Pick(2); edit < edits; ++edit) {
            const CRect rect = RandomRect(layer->GetBitmap(plane)->GetSize());
            record->BeginLayerEdit(layer, plane, 0, -1);
            Scribble(*layer->GetBitmap(plane), rect, Pick(200));
            // Scribble counts from the corner of the plane's bitmap, the record from the corner of
            // the layer. For a mask at (5, 5) on a layer at (2, 3), a rectangle starting at (1, 1)
            // becomes one starting at (4, 3).
            const CRect changed = rect + layer->GetPlaneBounds(plane).TopLeft() - layer->GetTopLeft();
            record->EndLayerEdit(layer, &changed);
        }
    }
    void AddLayer(FunctionCmd& command)
    {
        auto layer = MakeLayer("L" + std::to_string(Pick(1000)), CSize(Between(3, 20), Between(3, 20)),
                               CPoint(Between(-5, 30), Between(-5, 30)));
        // Kept because the owning pointer is given away on the next line.
        CLayer* added = layer.get();
        // The reference is chosen before the insertion takes place, so it cannot be the new layer
        // itself.
        doc.InsertLayer(std::move(layer), nullptr, AnyLayer(), Pick(2) == 0);
        Record<CUndoAddLayer>(command, UndoType::AddLayer)->AddLayer(*added, false);
    }
    void DeleteLayer(FunctionCmd& command)
    {
        CLayer* layer = AnyLayer();
        // The last layer at the top level is not deleted, so later steps still find a layer to
        // work on.
        if (doc.GetLayerCount() < 2 && !layer->GetParentGroup()) return AddLayer(command);
        // The record removes the layer, so the pointer is not used after this.
        Record<CUndoRemLayer>(command, UndoType::RemLayer)->AddLayer(*layer, false, true);
    }
    void Group(FunctionCmd& command)
    {
        if (doc.GetLayerCount() < 2) return AddLayer(command);
        // Stops one short of the end so that first + 1 is a layer too.
        const int first = Pick(doc.GetLayerCount() - 1);
        CLayer* lower = doc.GetLayer(first);
        CLayer* upper = doc.GetLayer(first + 1);
        // Has to be read while the lower layer is still in the list; it gives the place for the
        // group.
        CLayer* below = doc.GetPrevLayer(lower);
        auto group = MakeGroup("Group");
        CCompositeLayer* created = group.get();
        created->AddLayer(doc.RemoveLayer(lower, false));
        created->AddLayer(doc.RemoveLayer(upper, false));
        doc.InsertLayer(std::move(group), nullptr, below, false);
        Record<CUndoAddLayer>(command, UndoType::AddLayer)->AddLayer(*created, true);
    }
    void Reorder(FunctionCmd& command)
    {
        CLayer* layer = AnyLayer();
        CLayer* reference = AnyLayer();
        // A reference that is the layer itself, or lies inside it, would leave the document
        // together with it.
        if (reference == layer || layer->ContainsLayer(reference)) reference = nullptr;
        Record<CUndoOrderLayer>(command, UndoType::OrderLayer)->SetLayer(*layer);
        doc.InsertLayer(doc.RemoveLayer(layer, false), nullptr, reference, false);
    }
    void Move(FunctionCmd& command)
    {
        const auto record = Record<CUndoMove>(command, UndoType::Move);
        // The same layer may be picked twice; the record then holds two shifts for it, and undo
        // has to reverse both.
        for (int n = 0, count = 1 + Pick(2); n < count; ++n) {
            CLayer* layer = AnyLayer();
            const CSize offset(Between(-20, 20), Between(-20, 20));
            record->AddLayer(*layer, offset);
            layer->Offset(CPoint(offset.cx, offset.cy));
        }
    }
    void Properties(FunctionCmd& command)
    {
        CLayer* layer = AnyLayer();
        Record<CUndoEditLayerProperties>(command, UndoType::EditLayerProperties)->AddLayer(*layer, true);
        layer->SetOpacity(unsigned(Pick(101)));
        layer->SetBlendMode(Pick(5));
        // The name changes every time, even when the other values happen to be drawn as they were.
        layer->SetName(layer->GetName() + "'");
        layer->SetStateFlag(0, Pick(2) == 0);
    }
    void EditWholeLayer(FunctionCmd& command)
    {
        CLayer* layer = AnyLayer(true);
        Record<CUndoEditLayer>(command, UndoType::EditLayer)->AddLayer(*layer);
        // Crop takes document coordinates: for a layer at (2, 3), the rectangle (1, 1, 4, 5)
        // becomes (3, 4, 6, 8). Built from the layer's own size, it lies within the layer.
        layer->Crop(RandomRect(layer->GetSize()) + layer->GetTopLeft(), false);
        layer->SetStateFlag(4, true);
    }
    void Mask(FunctionCmd& command)
    {
        CLayer* layer = AnyLayer(true);
        if (layer->GetMask()) {
            // Here the record takes the mask off, whereas an added mask is set first and recorded
            // afterwards.
            Record<CUndoRemoveLayerMask>(command, UndoType::RemoveLayerMask)->SetLayer(*layer);
            return;
        }
        // Placed without regard to the layer, so the mask may lie partly or wholly outside it.
        layer->SetMask(MakeRegion(RandomRect(CSize(30, 30)), BYTE(Between(1, 255))));
        layer->SetMaskEnabled(Pick(2) == 0);
        Record<CUndoAddLayerMask>(command, UndoType::AddLayerMask)->SetLayer(*layer);
    }
    void Link(FunctionCmd& command)
    {
        const auto record = Record<CUndoLinkLayers>(command, UndoType::LinkLayers);
        const int group = Pick(4);
        // Two different layers, as the link command records each layer once.
        CLayer* first = AnyLayer();
        CLayer* second = AnyLayer();
        for (CLayer* layer : {first, second}) {
            // When both draws give the same layer the loop ends at once, and the command carries a
            // record without layers. It still counts as a step.
            if (layer == second && second == first) break;
            record->AddLayer(*layer);
            layer->SetLinkGroup(group);
            layer->SetStateFlag(2, true);
        }
    }
    void Select(FunctionCmd& command)
    {
        // Created while the document has its former selection; the new region is handed over only
        // once it is set.
        const auto record = Record<CUndoSelectionEdit>(command, UndoType::SelectionEdit);
        // Works on a copy, so the document's region stays as it is until it is replaced.
        auto selection = doc.GetSelectionRegion() ? std::make_unique<CRegion>(*doc.GetSelectionRegion())
                                                  : std::make_unique<CRegion>(8);
        const int modes[] = {CRegion::Add, CRegion::Subtract, CRegion::Difference};
        selection->Combine(*MakeRegion(RandomRect(CSize(40, 40)), BYTE(Between(1, 255))), modes[Pick(3)]);
        doc.SetSelectionRegion(std::move(selection));
        record->SetRegion(*doc.GetSelectionRegion());
    }
    void Channel(FunctionCmd& command)
    {
        // With no channel the step always adds one, so the draws below have at least one channel
        // to choose from.
        const int choice = doc.GetChannelCount() == 0 ? 0 : Pick(3);
        if (choice == 0) {
            doc.AddChannel(std::make_unique<CSelectionChannel>(MakeRegion(RandomRect(CSize(30, 30)), 180), "alpha"));
            Record<CUndoAddAlphaChannel>(command, UndoType::AddAlphaChannel)
                ->SetChannel(*doc.GetChannel(doc.GetChannelCount() - 1));
        } else if (choice == 1) {
            CSelectionChannel* channel = doc.GetChannel(Pick(doc.GetChannelCount()));
            // Recorded before the region is replaced, as undo needs the old one.
            Record<UndoAlphaChannelEdit>(command, UndoType::AlphaChannelEdit)->SetChannel(*channel);
            channel->SetRegion(MakeRegion(RandomRect(CSize(30, 30)), BYTE(Between(1, 255))));
        } else {
            // Undo puts a channel back at the end of the list: remove the last one.
            CSelectionChannel* last = doc.GetChannel(doc.GetChannelCount() - 1);
            // RemoveChannel hands the channel over, and the record keeps it for the undo.
            Record<CUndoRemoveAlphaChannel>(command, UndoType::RemoveAlphaChannel)
                ->SetChannel(doc.RemoveChannel(last));
        }
    }
};

} // namespace

TEST_F(UndoRandomSequenceTest, UndoingEveryStepGivesBackEachStateAndRedoingGivesTheFinalOne)
{
    using Step = void (UndoRandomSequenceTest::*)(FunctionCmd&);
    std::vector<Step> steps = {&UndoRandomSequenceTest::Paint,      &UndoRandomSequenceTest::AddLayer,
                          &UndoRandomSequenceTest::DeleteLayer, &UndoRandomSequenceTest::Group,
                          &UndoRandomSequenceTest::Reorder,    &UndoRandomSequenceTest::Move,
                          &UndoRandomSequenceTest::Properties, &UndoRandomSequenceTest::EditWholeLayer,
                          &UndoRandomSequenceTest::Mask,       &UndoRandomSequenceTest::Link,
                          &UndoRandomSequenceTest::Select,     &UndoRandomSequenceTest::Channel};
    // Each round runs every kind of step once, in a random order.
    constexpr int kRounds = 3;
    // Three rounds of 12 kinds make 36 steps.
    const int kSteps = kRounds * int(steps.size());
    // The stack must hold every step, or the undo could not go back to the start.
    stack->SetStackSize(kSteps);
    for (const char* name : {"A", "B", "C"}) Add(MakeLayer(name, CSize(Between(5, 25), Between(5, 25)), CPoint(2, 3)));

    // states[n] is the checksum after n steps and states[0] that of the start, so 36 steps give 37
    // entries.
    std::vector<std::uint64_t> states{DocumentChecksum(doc)};
    for (int round = 0; round < kRounds; ++round) {
        std::shuffle(steps.begin(), steps.end(), random);
        for (const Step step : steps) {
            Run([&](FunctionCmd& command) { (this->*step)(command); });
            states.push_back(DocumentChecksum(doc));
        }
    }
    // Each command must have left exactly one undo step, or the indexes in the loops below would
    // not match.
    ASSERT_EQ(stack->UndoSize(), kSteps);

    for (int n = kSteps; n > 0; --n) {
        stack->Undo();
        // Undoing step n leads to the state after n - 1 steps. The assertion ends the test at the
        // first difference, since later steps would build on a wrong document.
        ASSERT_EQ(DocumentChecksum(doc), states[size_t(n - 1)]) << "undo of step " << n;
    }
    for (int n = 1; n <= kSteps; ++n) {
        stack->Redo();
        // The redo has to work on records that have already been undone, and is checked at every
        // step, not just at the end.
        ASSERT_EQ(DocumentChecksum(doc), states[size_t(n)]) << "redo of step " << n;
    }
}
