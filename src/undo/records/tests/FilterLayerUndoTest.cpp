/*
 * Checks the undo records for adjustment and filter layers: parameters, filter groups and items,
 * group masks, moves and Quenvel sets. Most tests make a change and its record inside RunPaged,
 * which also proves that the record went to the page file, then step the stack back and forth. The
 * merge test instead uses a command that holds its record itself. Several tests also watch the
 * document's selected filter group, which some records reset to -1 and others leave alone.
 */
#include "src/undo/records/UndoFilterLayer.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoQuenvel.h"
#include "src/undo/records/tests/UndoTestSupport.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/FilterLayer.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

namespace {

// The blur serves as a parameter set that is easy to recognise: a test reads the radius back to
// see which set a layer holds.
std::unique_ptr<CGaussianBlurParams> FluBlur(double radius)
{
    auto blur = std::make_unique<CGaussianBlurParams>();
    blur->m_radius = radius;
    return blur;
}

// Gives -1 for null and for parameters of another kind, a value no test uses as a radius.
double FluRadius(const CFilterParams* params)
{
    const auto* blur = dynamic_cast<const CGaussianBlurParams*>(params);
    return blur ? blur->m_radius : -1;
}

// The adjustment command as the set-options command holds its record: in a slot of its own,
// answering the stack's merge question with the record's, its undo and redo replacing the
// record by the record's inverse.
class CFluAdjustCmd : public CCmd {
public:
    CFluAdjustCmd(CAdjustmentLayer* layer, double radius) : m_layer(layer), m_radius(radius) {}
    int Do() override
    {
        const auto record =
            CreateUndoRecord<CUndoSetAdjustmentLayerParams>(GetDocument(), UndoType::SetAdjustmentLayerParams);
        // The old parameters must be recorded before SetParams below replaces them. The record may
        // be null, and the command then runs without undo.
        if (record) record->SetLayer(m_layer);
        m_record = record.get();
        m_layer->SetParams(FluBlur(m_radius));
        return CmdResult::Done;
    }
    // Both commands need a record, since the answer comes from comparing the two; a command of
    // another class never merges.
    bool CanMerge(const OCCmd& later) const override
    {
        const auto* other = dynamic_cast<const CFluAdjustCmd*>(&later);
        return other && m_record && other->m_record && m_record->CanMerge(*other->m_record);
    }
    // Nothing has to be taken over. The earlier record already holds the oldest parameters, and
    // the redo state is read from the layer when undo runs. After 1, 2, 3 the kept record holds 1,
    // and undoing it yields an inverse holding 3.
    void Merge(OCCmd&) override {}
    // The inverse takes the record's place, so undo and redo can share the same code and alternate
    // for as long as a record comes back.
    void Undo() override { m_record = m_record ? m_record->Undo() : nullptr; }
    void Redo() override { m_record = m_record ? m_record->Undo() : nullptr; }

private:
    CAdjustmentLayer* m_layer;
    double m_radius;
    Kernel::CPtr<CUndoEvent> m_record;
};

struct FilterLayerUndoTest : UndoDocTest {
    CAdjustmentLayer* AddAdjustment(double radius)
    {
        auto layer = std::make_unique<CAdjustmentLayer>();
        layer->SetParams(FluBlur(radius));
        return static_cast<CAdjustmentLayer*>(Add(std::move(layer)));
    }
    void Adjust(CAdjustmentLayer* layer, double radius)
    {
        Kernel::CPtr<CFluAdjustCmd> command(new CFluAdjustCmd(layer, radius));
        // Do builds its record from GetDocument(), so the document is set before the command runs.
        command->SetDocument(&doc);
        CmdSession session(&doc);
        session.Execute(command);
    }
    // A filter layer over a scribbled source with groups of the given item counts, each item
    // an Invert.
    CFilterLayer* AddFilterLayer(std::initializer_list<int> itemCounts)
    {
        auto layer = std::make_unique<CFilterLayer>();
        auto source = MakeLayer("source", CSize(6, 4));
        layer->SetSourceBitmap(source->GetBitmap());
        // The layer was moved into the document, so from here on it is reached through the
        // returned pointer.
        auto* added = static_cast<CFilterLayer*>(Add(std::move(layer)));
        for (int count : itemCounts) {
            auto group = std::make_unique<FilterGroup>();
            for (int i = 0; i < count; ++i)
                group->AddItem(std::make_unique<FilterParamsItem>(std::make_unique<CInvertParams>(), 100, 0, nullptr));
            added->AddFilterGroup(std::move(group));
        }
        return added;
    }
    // Runs the body as one command and checks that its records went to the page file.
    void RunPaged(std::function<void(FunctionCmd&)> body)
    {
        // The check matters for the tests below: it shows that their undo works from records
        // written out and read back, not from the objects first made.
        const Kernel::CPtr<FunctionCmd> command = Run(std::move(body));
        EXPECT_FALSE(command->GetPagedOutFile().empty()) << "the records were paged out";
    }
    template <class T>
    Kernel::CPtr<T> Record(int type)
    {
        return CreateUndoRecord<T>(&doc, type);
    }
};

} // namespace

TEST_F(FilterLayerUndoTest, ChangesToOneAdjustmentLayerMergeIntoOneStepUntilAnotherLayerIsChanged)
{
    CAdjustmentLayer* first = AddAdjustment(1);
    CAdjustmentLayer* second = AddAdjustment(5);
    Adjust(first, 2);
    Adjust(first, 3);
    // Two changes, 1 to 2 and 2 to 3, count as one step, so a single undo goes back to 1.
    EXPECT_EQ(stack->UndoSize(), 1);
    stack->Undo();
    EXPECT_EQ(FluRadius(first->GetParams()), 1);
    stack->Redo();
    EXPECT_EQ(FluRadius(first->GetParams()), 3);

    Adjust(second, 6);
    Adjust(first, 4);
    // The change to the second layer stands between those to the first, so 4 cannot merge with the
    // earlier step.
    EXPECT_EQ(stack->UndoSize(), 3);
    stack->Undo();
    EXPECT_EQ(FluRadius(first->GetParams()), 3);
    EXPECT_EQ(FluRadius(second->GetParams()), 6);
}

TEST_F(FilterLayerUndoTest, AnAddedGroupIsDeletedAndComesBackAsACopyAtItsIndex)
{
    CFilterLayer* layer = AddFilterLayer({1});
    RunPaged([&](FunctionCmd& command) {
        auto group = std::make_unique<FilterGroup>();
        group->SetName("Added");
        group->SetOpacity(30);
        // Item index -1 stands for a whole group. Inserting at 0 pushes the existing group to
        // index 1.
        layer->InsertFilter(0, -1, std::move(group));
        const auto record = Record<CUndoAddFilter>(UndoType::AddFilter);
        // Set after the insertion, when the indices already point at the new group.
        record->SetItem(layer, 0, -1);
        command.AddUndoEvent(record.get());
    });
    doc.SetSelectedFilterGroup(0);
    stack->Undo();
    ASSERT_EQ(layer->GetFilterGroupCount(), 1);
    // The added group had no items, so a count of 1 shows that the right group was deleted.
    EXPECT_EQ(layer->GetFilterGroup(0)->GetCount(), 1);
    EXPECT_EQ(doc.GetSelectedFilterGroup(), -1);
    // Selected once more, so that the reset made by redo can be told from the one made by undo.
    doc.SetSelectedFilterGroup(0);
    stack->Redo();
    ASSERT_EQ(layer->GetFilterGroupCount(), 2);
    EXPECT_EQ(layer->GetFilterGroup(0)->GetName(), "Added");
    EXPECT_EQ(layer->GetFilterGroup(0)->GetOpacity(), 30);
    EXPECT_EQ(doc.GetSelectedFilterGroup(), -1);
}

TEST_F(FilterLayerUndoTest, ADeletedItemAndADeletedGroupMaskComeBack)
{
    CFilterLayer* layer = AddFilterLayer({2});
    layer->SetFilterMask(0, MakeRegion(CRect(0, 0, 3, 3), 120));
    // Switched off so that the undo has a state other than enabled to bring back.
    layer->EnableFilterMask(0, false);
    RunPaged([&](FunctionCmd& command) {
        const auto item = Record<CUndoDeleteFilter>(UndoType::DeleteFilter);
        // Recorded while the item is still there; the mask below is likewise recorded before its
        // deletion.
        item->SetItem(layer, 0, 1);
        command.AddUndoEvent(item.get());
        layer->DeleteFilter(0, 1);
        const auto mask = Record<CUndoDeleteFilterMask>(UndoType::DeleteFilterMask);
        mask->SetGroup(layer, 0);
        command.AddUndoEvent(mask.get());
        layer->DeleteFilterMask(0);
    });
    ASSERT_EQ(layer->GetItemMask(0), nullptr);
    stack->Undo();
    EXPECT_EQ(layer->GetFilterGroup(0)->GetCount(), 2);
    ASSERT_NE(layer->GetItemMask(0), nullptr);
    EXPECT_EQ(layer->GetItemMask(0)->GetValueAt(CPoint(1, 1)), 120);
    EXPECT_FALSE(layer->GetFilterGroup(0)->IsMaskEnabled()) << "with its former enabled state";
    stack->Redo();
    EXPECT_EQ(layer->GetFilterGroup(0)->GetCount(), 1);
    EXPECT_EQ(layer->GetItemMask(0), nullptr);
}

TEST_F(FilterLayerUndoTest, AnEditOfAGroupMaskUndoesAndRedoesAfterPagingOut)
{
    CFilterLayer* layer = AddFilterLayer({1, 1});
    layer->SetFilterMask(1, MakeRegion(CRect(1, 0, 5, 4), 120));
    const std::vector<BYTE> before = RowBytes(layer->GetItemMask(1)->GetBitmap());
    RunPaged([&](FunctionCmd& command) {
        const auto record = Record<CUndoDiff>(UndoType::Diff);
        // The fourth argument of -1 means no channel; the mask is picked by its group index, here
        // 1, so that mixing it up with group 0 would show.
        record->BeginLayerEdit(layer, LayerPlane::FilterMask, 1, -1);
        Scribble(*layer->GetItemMask(1)->GetBitmap(), CRect(0, 1, 3, 3), 7);
        record->EndLayerEdit(layer, nullptr);
        command.AddUndoEvent(record.get());
    });
    const std::vector<BYTE> after = RowBytes(layer->GetItemMask(1)->GetBitmap());
    ASSERT_NE(after, before);
    stack->Undo();
    ASSERT_NE(layer->GetItemMask(1), nullptr);
    EXPECT_EQ(RowBytes(layer->GetItemMask(1)->GetBitmap()), before);
    EXPECT_EQ(layer->GetItemMask(1)->GetBounds(), CRect(1, 0, 5, 4));
    stack->Redo();
    EXPECT_EQ(RowBytes(layer->GetItemMask(1)->GetBitmap()), after);
}

TEST_F(FilterLayerUndoTest, AnItemMovedBetweenLayersGoesBackAndForth)
{
    CFilterLayer* a = AddFilterLayer({1, 1});
    CFilterLayer* b = AddFilterLayer({2});
    // The pointer is compared after undo and redo. A record that rebuilt the item from its stored
    // form, rather than moving it, would fail.
    FilterItem* moved = a->GetFilterItem(1, 0);
    RunPaged([&](FunctionCmd& command) {
        // The item is detached before the insertion runs. It goes to index 2, behind the two items
        // already there.
        b->InsertFilter(0, 2, a->DetachFilter(1, 0, true));
        const auto record = Record<CUndoMoveFilterLayerFilter>(UndoType::MoveFilterLayerFilter);
        record->SetMove(a, 1, 0, b, 0, 2);
        command.AddUndoEvent(record.get());
    });
    ASSERT_EQ(b->GetFilterItem(0, 2), moved);
    doc.SetSelectedFilterGroup(1);
    stack->Undo();
    EXPECT_EQ(a->GetFilterItem(1, 0), moved);
    EXPECT_EQ(b->GetFilterGroup(0)->GetCount(), 2);
    stack->Redo();
    EXPECT_EQ(b->GetFilterItem(0, 2), moved);
    // Taking its only item away leaves the group in place, empty.
    EXPECT_EQ(a->GetFilterGroup(1)->GetCount(), 0);
    EXPECT_EQ(doc.GetSelectedFilterGroup(), 1) << "moving an item keeps the selected group";

    // A whole group moved inside one layer.
    RunPaged([&](FunctionCmd& command) {
        // The group is out of the layer before it is inserted, so index 0 counts the groups that
        // remain.
        a->InsertFilter(0, -1, a->DetachFilter(1, -1, false));
        const auto record = Record<CUndoMoveFilterLayerFilter>(UndoType::MoveFilterLayerFilter);
        record->SetMove(a, 1, -1, a, 0, -1);
        command.AddUndoEvent(record.get());
    });
    const FilterGroup* group = a->GetFilterGroup(0);
    stack->Undo();
    EXPECT_EQ(a->GetFilterGroup(1), group);
    // Moving a whole group clears the selection, unlike moving an item, because group indices
    // shift.
    EXPECT_EQ(doc.GetSelectedFilterGroup(), -1);
}

TEST_F(FilterLayerUndoTest, ParameterChangesUndoAndDoNothingOnceTheLayerIsGone)
{
    CFilterLayer* layer = AddFilterLayer({1});
    RunPaged([&](FunctionCmd& command) {
        const auto record = Record<CUndoSetFilterLayerParams>(UndoType::SetFilterLayerParams);
        // Recorded first, so that the record holds the Invert and not the blur.
        record->SetItem(layer, 0, 0);
        command.AddUndoEvent(record.get());
        layer->SetFilterParams(0, 0, FluBlur(2));
    });
    stack->Undo();
    EXPECT_NE(dynamic_cast<CInvertParams*>(layer->GetFilterParams(0, 0)), nullptr);
    stack->Redo();
    EXPECT_EQ(FluRadius(layer->GetFilterParams(0, 0)), 2);

    const std::uint64_t before = DocumentChecksum(doc);
    // The layer stays alive in this pointer, but the document no longer finds it, so undo and redo
    // must change nothing.
    std::unique_ptr<CLayer> gone = doc.RemoveLayer(layer, true);
    const std::uint64_t without = DocumentChecksum(doc);
    stack->Undo();
    EXPECT_EQ(DocumentChecksum(doc), without);
    stack->Redo();
    EXPECT_EQ(DocumentChecksum(doc), without);
    // Shows that the checksum does notice a missing layer; otherwise the two comparisons above
    // would prove little.
    EXPECT_NE(before, without);
}

TEST_F(FilterLayerUndoTest, QuenvelSetsComeAndGoWithoutTouchingTheSelectedGroup)
{
    CFilterLayer* layer = AddFilterLayer({1});
    auto composite = std::make_unique<CCompositeFilterParams>();
    composite->AddParams(std::make_unique<CInvertParams>());
    // Cloned now, because the composite itself is moved into the layer below.
    const auto expected = composite->Clone();
    doc.SetSelectedFilterGroup(0);
    RunPaged([&](FunctionCmd& command) {
        const auto record = Record<UndoSetFilterLayerQuenvelParams>(UndoType::SetFilterLayerQuenvelParams);
        // The layer has no set yet, so what is recorded is its absence, and undo removes the set
        // again.
        record->SetLayer(layer);
        command.AddUndoEvent(record.get());
        std::unique_ptr<CFilterParams> set = std::move(composite);
        ASSERT_TRUE(layer->SetQuenvelParams(set));
    });
    ASSERT_NE(layer->GetQuenvelBitmap(), nullptr);
    stack->Undo();
    EXPECT_EQ(layer->GetQuenvelParams(), nullptr) << "the first set is removed";
    EXPECT_EQ(layer->GetQuenvelBitmap(), nullptr);
    stack->Redo();
    ASSERT_NE(layer->GetQuenvelParams(), nullptr);
    EXPECT_TRUE(layer->GetQuenvelParams()->IsEqual(*expected));

    RunPaged([&](FunctionCmd& command) {
        const auto record = Record<UndoDeleteQuenvelFilters>(UndoType::DeleteQuenvelFilters);
        record->SetLayer(layer);
        command.AddUndoEvent(record.get());
        layer->DeleteQuenvelFilters();
    });
    stack->Undo();
    ASSERT_NE(layer->GetQuenvelParams(), nullptr);
    stack->Redo();
    EXPECT_EQ(layer->GetQuenvelParams(), nullptr);
    // Still 0 after two rounds of undo and redo, where adding or deleting a group would have reset
    // it.
    EXPECT_EQ(doc.GetSelectedFilterGroup(), 0);
}

TEST_F(FilterLayerUndoTest, AnAddedGroupMaskIsTakenAwayAndGivenBack)
{
    CFilterLayer* layer = AddFilterLayer({1});
    RunPaged([&](FunctionCmd& command) {
        layer->SetFilterMask(0, MakeRegion(CRect(0, 0, 2, 2), 40));
        const auto record = Record<CUndoAddFilterMask>(UndoType::AddFilterMask);
        // As with an added group, the record is made once the mask exists.
        record->SetGroup(layer, 0);
        command.AddUndoEvent(record.get());
    });
    stack->Undo();
    EXPECT_EQ(layer->GetItemMask(0), nullptr);
    stack->Redo();
    ASSERT_NE(layer->GetItemMask(0), nullptr);
    EXPECT_TRUE(layer->GetFilterGroup(0)->IsMaskEnabled());
}
