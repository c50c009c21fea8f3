/*
 * Checks the filter items attached to a layer: the group that holds them, the item that carries
 * filter parameters, and how both are copied and stored. Groups own their items, so the clone
 * tests compare addresses as well as values. Stored forms are tested with good input and with
 * input that is incomplete, of the wrong class or damaged. The opacities given to the items double
 * as labels that show which item ended up where.
 */
#include "platform/kernel/PropertyXml.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/schema/OCFF.h"
#include "src/document/layer/FilterItem.h"
#include "src/document/layer/tests/LayerTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The opacity is the only thing that varies, so tests can tell otherwise equal items apart by it.
std::unique_ptr<FilterParamsItem> FiInvert(int opacity = 100)
{
    return std::make_unique<FilterParamsItem>(std::make_unique<CInvertParams>(), opacity, 0, nullptr);
}

TEST(FilterGroup, ANewGroupIsANamedEnabledNormalGroupWithoutMask)
{
    FilterGroup group;
    EXPECT_EQ(group.GetName(), "Filter Group");
    EXPECT_EQ(group.GetOpacity(), 100);
    EXPECT_EQ(group.GetBlendMode(), BlendMode::Normal);
    EXPECT_EQ(group.GetMask(), nullptr);
    EXPECT_FALSE(group.IsMaskEnabled());
    EXPECT_TRUE(group.IsEnabled());

    // Passing a mask to the constructor also enables it; without one, as above, the mask counts as
    // not enabled.
    FilterGroup valued("Soft", 40, BlendMode::Multiply, MakeRegion(CRect(0, 0, 2, 2), 9));
    EXPECT_EQ(valued.GetName(), "Soft");
    EXPECT_EQ(valued.GetOpacity(), 40);
    EXPECT_EQ(valued.GetBlendMode(), BlendMode::Multiply);
    EXPECT_TRUE(valued.IsMaskEnabled());
}

TEST(FilterGroup, InsertItemPutsFirstAppendsAndIgnoresNull)
{
    FilterGroup group;
    // The list grows from 10 to 20, 10 and then to 20, 10, 30. The null changes nothing, and index
    // 9 is past the end of three items, so that item is dropped and not appended. Inserting at
    // exactly GetCount() is the way to append.
    group.AddItem(FiInvert(10));
    group.InsertItem(0, FiInvert(20));
    group.InsertItem(group.GetCount(), FiInvert(30));
    group.InsertItem(1, nullptr);
    group.InsertItem(9, FiInvert(40));
    ASSERT_EQ(group.GetCount(), 3);
    EXPECT_EQ(group.GetItem(0)->GetOpacity(), 20);
    EXPECT_EQ(group.GetItem(1)->GetOpacity(), 10);
    EXPECT_EQ(group.GetItem(2)->GetOpacity(), 30);
    // An index out of range gives null and not an error, for reading as well as for removing.
    EXPECT_EQ(group.GetItem(3), nullptr);
    EXPECT_EQ(group.RemoveItem(-1), nullptr);
}

TEST(FilterGroup, AClonesCopiesMasksParametersAndEnabledStates)
{
    FilterGroup group("G", 60, 0, MakeRegion(CRect(0, 0, 2, 2), 77));
    // New groups and masks given to the constructor start enabled, so switching them off shows
    // that the clone copies the states and does not merely begin with the defaults.
    group.SetEnabled(false);
    group.SetMaskEnabled(false);
    group.AddItem(FiInvert());
    group.GetItem(0)->SetEnabled(false);
    std::unique_ptr<FilterItem> clone = group.Clone();
    auto* copy = dynamic_cast<FilterGroup*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "G");
    EXPECT_FALSE(copy->IsEnabled());
    EXPECT_FALSE(copy->IsMaskEnabled());
    ASSERT_NE(copy->GetMask(), nullptr);
    EXPECT_NE(copy->GetMask(), group.GetMask());
    EXPECT_EQ(copy->GetMask()->GetValueAt(CPoint(1, 1)), 77);
    ASSERT_EQ(copy->GetCount(), 1);
    EXPECT_FALSE(copy->GetItem(0)->IsEnabled());
    auto* item = dynamic_cast<FilterParamsItem*>(copy->GetItem(0));
    ASSERT_NE(item, nullptr);
    // The items must be cloned in depth: sharing the parameters would give them two owners.
    EXPECT_NE(item->GetParams(), static_cast<FilterParamsItem*>(group.GetItem(0))->GetParams());
    EXPECT_EQ(FilterItem().Clone(), nullptr) << "the base makes no clone";
}

TEST(FilterItemProperties, MissingKeysResetAndWrongClassEntriesAreSkipped)
{
    IClassProperty bare;
    // With this set, a key that is absent counts as zero, false or null and does not leave the
    // present value alone. Opacity thus becomes 0 and not the 100 of a new item.
    bare.SetResetsMissing(true);
    // Each of these values differs from its reset value, so none of the checks can pass without a
    // change.
    FilterParamsItem item(std::make_unique<CInvertParams>(), 70, 0, MakeRegion(CRect(0, 0, 1, 1), 1));
    ASSERT_TRUE(item.SetProperties(bare));
    EXPECT_FALSE(item.IsEnabled()) << "no ItemEnabled in a list that resets";
    EXPECT_EQ(item.GetOpacity(), 0);
    EXPECT_EQ(item.GetMask(), nullptr);
    EXPECT_EQ(item.GetParams(), nullptr);

    FilterGroup group;
    group.AddItem(FiInvert(30));
    group.AddItem(FiInvert(80));
    IClassProperty tree;
    ASSERT_TRUE(group.GetProperties(tree));
    // A stranger between the two items.
    IClassProperty* items = tree.GetChild("FilterItems");
    ASSERT_NE(items, nullptr);
    // A well-formed object, but not a filter item. The reader must go by its class, leave it out
    // and still keep both real items in their order.
    ASSERT_TRUE(items->AddChild(IClassProperty::ITEM_TAG)->WriteObject(CInvertParams()));
    const auto reread = PropertyTreeFromXml(PropertyTreeToXml(tree));
    ASSERT_NE(reread, nullptr);
    FilterGroup read;
    ASSERT_TRUE(read.SetProperties(*reread));
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetItem(0)->GetOpacity(), 30);
    EXPECT_EQ(read.GetItem(1)->GetOpacity(), 80);
    EXPECT_EQ(read.Clone()->GetName(), "Filter Group");
}

TEST(FilterItemProperties, OlderOpacitiesOnTheByteScaleReadAsPercent)
{
    // Values up to 100 are taken as percent already, so 100 and 40 stay. Larger ones are scaled by
    // 100 / 255: 128 gives 50.2 and reads as 50. The result is limited to 100, which is what 900
    // ends up as.
    const std::vector<std::pair<int, int>> cases{{255, 100}, {128, 50}, {100, 100}, {40, 40}, {0, 0}, {900, 100}};
    for (const auto& [stored, percent] : cases) {
        CFilterItem older;
        older.SetOpacity(stored);
        EXPECT_EQ(older.GetPercentOpacity(), percent) << stored;
    }
    FilterItem item;
    item.SetOpacity(255);
    EXPECT_EQ(item.GetOpacity(), 100) << "never outside 0 to 100";
}

std::vector<BYTE> FiStore(const CObject& object)
{
    CMemFile file;
    {
        // The block ends the archive before Detach, so that its buffered bytes are in the file by
        // then.
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&object);
    }
    return file.Detach();
}

TEST(FilterItemArchive, GroupsRoundTripAndTheirItemCountIsChecked)
{
    FilterGroup group("Kept", 45, BlendMode::Multiply, MakeRegion(CRect(1, 1, 3, 3), 66));
    group.AddItem(FiInvert(55));
    group.GetItem(0)->SetEnabled(false);
    CMemFile input(FiStore(group));
    CArchive ar(&input, CArchive::load);
    // Naming the class makes the archive refuse an object of an unrelated class.
    std::unique_ptr<CObject> object(ar.ReadObject(RUNTIME_CLASS(FilterGroup)));
    auto* read = dynamic_cast<FilterGroup*>(object.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetName(), "Kept");
    EXPECT_EQ(read->GetOpacity(), 45);
    EXPECT_EQ(read->GetBlendMode(), BlendMode::Multiply);
    ASSERT_NE(read->GetMask(), nullptr);
    EXPECT_EQ(read->GetMask()->GetValueAt(CPoint(2, 2)), 66);
    ASSERT_EQ(read->GetCount(), 1);
    EXPECT_EQ(read->GetItem(0)->GetOpacity(), 55);
    EXPECT_FALSE(read->GetItem(0)->IsEnabled());
    EXPECT_NE(dynamic_cast<FilterParamsItem*>(read->GetItem(0))->GetParams(), nullptr);

    CMemFile damaged;
    {
        CArchive out(&damaged, CArchive::store);
        int schema = FilterItem::kSchema;
        OCFF::SerializeSchema(out, schema);
        // The parts have to come in the order the group reads them: its schema, the item base's
        // record, the name and then the count. Otherwise the read could fail earlier and the count
        // would never be tested.
        FilterItem().Serialize(out);
        std::string name = "x";
        OCFF::Serialize(out, name);
        // Claims over a billion items with no data behind them. The group has to refuse the number
        // with an archive exception and not try to read that many.
        out << DWORD(0x40000000);
    }
    CMemFile damagedInput(damaged.Detach());
    CArchive in(&damagedInput, CArchive::load);
    FilterGroup refused;
    EXPECT_THROW(refused.Serialize(in), CArchiveException);
}

} // namespace
