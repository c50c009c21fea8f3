/*
 * Builds small filter layers over known pixels and checks what they show, how edits and failed
 * runs change them, and what their archives and property trees keep. Most tests start from a
 * fixture that puts a 4 x 2 source at (2, 1) in a document and adds invert groups to it, so that
 * an expected sample is plain arithmetic such as 255 - 30 = 225. Groups and items are addressed by
 * an index pair, in which an item index of -1 means the group itself. Persistence tests write a
 * record into memory, read it into a second layer and compare the two, or write older and damaged
 * forms by hand.
 */
#include "platform/kernel/PropertyXml.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/schema/OCFF.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/tests/RenderTestSupport.h"
#include "src/util/progress/EscapeRequest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <utility>

namespace {

// Bytes of a bitmap, row by row.
std::vector<BYTE> FlBytes(const LockedBitmap& bitmap)
{
    // Copies the pixel bytes only, without any padding between rows, so that two bitmaps of one
    // size compare equal whenever their pixels do. At 32 bits a row of 4 pixels gives 4 x 32 / 8 =
    // 16 bytes.
    std::vector<BYTE> bytes;
    const size_t row = size_t(bitmap.Width()) * bitmap.GetBitsPerPixel() / 8;
    for (int y = 0; y < bitmap.Height(); ++y) {
        // The start of the row is asked for anew each time, so the copy doesn't depend on the
        // stride or on the order in which rows lie in memory.
        const BYTE* p = bitmap.GetBits(CPoint(0, y));
        bytes.insert(bytes.end(), p, p + row);
    }
    return bytes;
}

// An opaque 4 x 2 source whose pixels all differ: blue = 10 x column, green = 100 + 10 x row.
Kernel::CPtr<LockedBitmap> FlSource()
{
    // The samples are given in the order blue, green, red, alpha. Pixel (3, 1) becomes {30, 110,
    // 0, 255}, which several tests below look for.
    auto layer = Solid(CSize(4, 2), kBlack);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            SetSamples(*layer->GetBitmap(), CPoint(x, y), {unsigned(10 * x), unsigned(100 + 10 * y), 0, 255});
    // The helper layer dies when this function returns, so the bitmap is handed out in an owning
    // pointer.
    return Kernel::CPtr<LockedBitmap>(layer->GetBitmap());
}

// A filter layer at (2, 1) in an 8 x 6 document over the test source.
struct FlFixture {
    CTestDocument document;
    // Points at the layer that the document was given; the fixture itself doesn't own it.
    CFilterLayer* layer;

    explicit FlFixture(Kernel::CPtr<LockedBitmap> source = FlSource())
    {
        document.canvas = CSize(8, 6);
        auto made = std::make_unique<CFilterLayer>();
        // The source goes in before the move, and the offset then places it, so the layer covers
        // (2, 1) to (6, 3). A document point is therefore turned into a source pixel by
        // subtracting (2, 1): (5, 2) shows source pixel (3, 1).
        made->SetSourceBitmap(source.get());
        made->Offset(CPoint(2, 1));
        layer = static_cast<CFilterLayer*>(document.Add(std::move(made)));
    }
    // One default group holding the parameters at the opacity.
    FilterGroup* AddGroup(std::unique_ptr<CFilterParams> params, int groupOpacity = 100)
    {
        auto group = std::make_unique<FilterGroup>();
        group->SetOpacity(groupOpacity);
        // The item always starts at 100, so the opacity given by the caller acts on the group
        // alone. A test that wants a weaker item changes it afterwards with SetBlendOptions.
        group->AddItem(std::make_unique<FilterParamsItem>(std::move(params), 100, 0, nullptr));
        // The pointer is taken before the move empties the unique_ptr. Callers use it to add
        // further items to a group that the layer already holds.
        FilterGroup* added = group.get();
        layer->AddFilterGroup(std::move(group));
        return added;
    }
    // Takes document coordinates, not source coordinates, and so goes through the layer's present
    // position.
    std::vector<unsigned> Pixel(CPoint doc) const { return At(*layer, doc); }
};

// Fails every run.
class CFlFailingFilter : public CEffectFilter {
public:
    // Both ways of running the filter report failure, so the outcome doesn't depend on which of
    // them the layer calls.
    bool Do(Kernel::CBaseBitmap*) override { return false; }
    int Apply(const FilterParamBlock&) override { return kBadFormat; }
};

// Behaves as invert parameters in all but the filter it creates. The parameters themselves are
// usable, and the failure appears only when the filter is run.
class CFlFailingParams : public CInvertParams {
public:
    std::unique_ptr<CEffectFilter> CreateFilter() const override { return std::make_unique<CFlFailingFilter>(); }
};

// With its one group off, the layer must fall back to the unfiltered source and still place it by
// its transform.
TEST(FilterLayer, ADisabledGroupShowsTheSourceThroughTheTransform)
{
    FlFixture fixture;
    fixture.AddGroup(std::make_unique<CInvertParams>());
    // An item index of -1 switches the whole group, not one of its items.
    fixture.layer->EnableFilter(0, -1, false);
    ASSERT_TRUE(fixture.layer->UpdateFilteredBitmap());
    EXPECT_EQ(fixture.layer->GetBounds(), CRect(2, 1, 6, 3));
    // Document (5, 2) is source pixel (3, 1): blue 10 x 3 = 30 and green 100 + 10 x 1 = 110,
    // neither of them inverted.
    EXPECT_EQ(fixture.Pixel(CPoint(5, 2)), (std::vector<unsigned>{30, 110, 0, 255}));

    // One step to the right moves the bounds from 2..6 to 3..7, so the same source pixel is now
    // found at x = 6.
    ASSERT_TRUE(fixture.layer->Transform(O2DLtTranslate(1, 0), false));
    EXPECT_EQ(fixture.layer->GetBounds(), CRect(3, 1, 7, 3));
    EXPECT_EQ(fixture.Pixel(CPoint(6, 2)), (std::vector<unsigned>{30, 110, 0, 255}));

    fixture.layer->EnableFilter(0, -1, true);
    // The inverse of {30, 110, 0} is {225, 145, 255}, and alpha stays at 255. No explicit update
    // stands between the switch and the reading, so enabling the group has to be enough to show
    // it.
    EXPECT_EQ(fixture.Pixel(CPoint(6, 2)), (std::vector<unsigned>{225, 145, 255, 255})) << "inverted again";
}

// A black source makes the blend easy to read: the inverted copy is white, so a sample gives the
// share of the filtered copy directly.
TEST(FilterLayer, GroupsAndItemsBlendTheirFilteredCopiesAtTheirOpacity)
{
    FlFixture direct(Kernel::CPtr<LockedBitmap>(Solid(CSize(4, 2), kBlack)->GetBitmap()));
    direct.AddGroup(std::make_unique<CInvertParams>());
    EXPECT_EQ(direct.Pixel(CPoint(3, 1)), kWhite);

    FlFixture halfGroup(Kernel::CPtr<LockedBitmap>(Solid(CSize(4, 2), kBlack)->GetBitmap()));
    halfGroup.AddGroup(std::make_unique<CInvertParams>(), 50);
    // Half of 255 is 127.5, and the tolerance of 1 admits rounding in either direction.
    EXPECT_NEAR(halfGroup.Pixel(CPoint(3, 1))[0], 127, 1);

    FlFixture halfItem(Kernel::CPtr<LockedBitmap>(Solid(CSize(4, 2), kBlack)->GetBitmap()));
    halfItem.AddGroup(std::make_unique<CInvertParams>());
    // The same half strength, now set on item 0 of group 0 while the group stays at 100. Both
    // routes must end at the same grey.
    ASSERT_TRUE(halfItem.layer->SetBlendOptions(0, 0, BlendMode::Normal, 50, true));
    EXPECT_NEAR(halfItem.Pixel(CPoint(3, 1))[0], 127, 1);

    // A masked group filters only where its mask is.
    FlFixture masked(Kernel::CPtr<LockedBitmap>(Solid(CSize(4, 2), kBlack)->GetBitmap()));
    masked.AddGroup(std::make_unique<CInvertParams>());
    // The mask is placed in document coordinates. It covers columns 2 and 3 of a layer that spans
    // columns 2 to 5, so x = 3 lies inside it and x = 5 outside.
    masked.layer->SetFilterMask(0, MakeRegion(CRect(2, 1, 4, 3), 255));
    EXPECT_EQ(masked.Pixel(CPoint(3, 1)), kWhite);
    EXPECT_EQ(masked.Pixel(CPoint(5, 1)), kBlack);
}

// Fresh curves parameters stand first and an invert second. The run must succeed and go on to the
// second item, not stop at the first or count it as a failure.
TEST(FilterLayer, AnItemThatMakesNoFilterIsSkipped)
{
    FlFixture fixture(Kernel::CPtr<LockedBitmap>(Solid(CSize(4, 2), kBlack)->GetBitmap()));
    FilterGroup* group = fixture.AddGroup(std::make_unique<CCurvesParams>());
    group->AddItem(std::make_unique<FilterParamsItem>(std::make_unique<CInvertParams>(), 100, 0, nullptr));
    EXPECT_TRUE(fixture.layer->UpdateFilteredBitmap());
    // White shows that the invert still received the black source after the skipped item.
    EXPECT_EQ(fixture.Pixel(CPoint(3, 1)), kWhite);
}

// Two layers of the same size but with different sources are rendered in turn. Pixels left over
// from one in a shared working bitmap would show up as a difference in the other.
TEST(FilterLayer, ReRendersGiveTheSamePixelsWhateverWorkingBitmapsTheyReuse)
{
    // A half-strength item, then a full one that starts from what the first made.
    const auto build = [](Kernel::CPtr<LockedBitmap> source) {
        auto fixture = std::make_unique<FlFixture>(std::move(source));
        FilterGroup* group = fixture->AddGroup(std::make_unique<CInvertParams>());
        group->AddItem(std::make_unique<FilterParamsItem>(std::make_unique<CInvertParams>(), 100, 0, nullptr));
        // Only item 0 is weakened, so item 1 inverts the blended result and not the source.
        EXPECT_TRUE(fixture->layer->SetBlendOptions(0, 0, BlendMode::Normal, 50, true));
        return fixture;
    };
    const auto first = build(FlSource());
    // The reference bytes are copied before the second layer exists, so they can't have been
    // touched by its renders.
    const std::vector<BYTE> shown = FlBytes(*first->layer->GetBitmap());
    const auto other = build(Kernel::CPtr<LockedBitmap>(Solid(CSize(4, 2), kWhite)->GetBitmap()));
    for (int i = 0; i < 3; ++i) {
        // The white layer is rendered just before each render of the first one, which gives any
        // reused bitmap contents that are wrong for the first.
        ASSERT_TRUE(other->layer->UpdateFilteredBitmap());
        ASSERT_TRUE(first->layer->UpdateFilteredBitmap());
        EXPECT_EQ(FlBytes(*first->layer->GetBitmap()), shown) << "render " << i;
    }
    // Document (2, 1) is source pixel (0, 0) with blue 0. The first item blends 0 with 255 to
    // about 127, and the second inverts that to 255 - 127 = 128.
    EXPECT_NEAR(first->Pixel(CPoint(2, 1))[0], 128, 1) << "black halfway inverted, then inverted";
}

// Turning must not resample a turned result over and over. Source and shown pixels are kept as
// bytes at the start and compared after two quarter turns forward and two back.
TEST(FilterLayer, TurningItLeavesTheSourceAsItWas)
{
    FlFixture fixture;
    fixture.AddGroup(std::make_unique<CInvertParams>());
    const std::vector<BYTE> source = FlBytes(*fixture.layer->GetSourceBitmap());
    const std::vector<BYTE> shown = FlBytes(*fixture.layer->GetBitmap());
    const O2DLtRotate quarter(std::numbers::pi / 2);
    const O2DLtRotate back(-std::numbers::pi / 2);
    ASSERT_TRUE(fixture.layer->Transform(quarter, false));
    // A quarter turn swaps the sides, so the shown bitmap goes from 4 x 2 to 2 x 4.
    EXPECT_EQ(fixture.layer->GetBitmap()->GetSize(), CSize(2, 4));
    ASSERT_TRUE(fixture.layer->Transform(quarter, false));
    // The two turns back cancel the two forward and leave the starting orientation. Losses carried
    // from turn to turn would remain visible in the comparisons below.
    ASSERT_TRUE(fixture.layer->Transform(back, false));
    ASSERT_TRUE(fixture.layer->Transform(back, false));
    EXPECT_EQ(FlBytes(*fixture.layer->GetSourceBitmap()), source);
    EXPECT_EQ(FlBytes(*fixture.layer->GetBitmap()), shown) << "rendered afresh from the source";
}

// New parameters take effect only if their render succeeds. A failed filter, a cancelled one and a
// wrong address must each leave the old parameters and the old pixels.
TEST(FilterLayer, AFailedOrCancelledFilterLeavesPixelsAndParameters)
{
    FlFixture fixture;
    fixture.AddGroup(std::make_unique<CInvertParams>());
    const std::vector<BYTE> shown = FlBytes(*fixture.layer->GetBitmap());
    // Kept for its address. The later comparisons ask for the very same object, so replacing it by
    // an equal copy would fail them too.
    const CFilterParams* before = fixture.layer->GetFilterParams(0, 0);

    EXPECT_FALSE(fixture.layer->SetFilterParams(0, 0, std::make_unique<CFlFailingParams>()));
    EXPECT_EQ(fixture.layer->GetFilterParams(0, 0), before);
    EXPECT_EQ(FlBytes(*fixture.layer->GetBitmap()), shown);

    // The request is raised before the blur starts, so the run meets it without any timing between
    // threads.
    RequestEscape();
    auto blur = std::make_unique<CGaussianBlurParams>();
    blur->m_radius = 2;
    EXPECT_FALSE(fixture.layer->SetFilterParams(0, 0, std::move(blur)));
    // The expectation above doesn't end the test when it fails, so this line is reached either way
    // and the request doesn't carry over into what follows.
    ClearEscapeRequest();
    EXPECT_EQ(fixture.layer->GetFilterParams(0, 0), before);
    EXPECT_EQ(FlBytes(*fixture.layer->GetBitmap()), shown);

    EXPECT_FALSE(fixture.layer->SetFilterParams(0, -1, std::make_unique<CInvertParams>())) << "a group has none";
    EXPECT_EQ(fixture.layer->GetFilterParams(0, 0), before);
}

// Follows one group list through several edits, so each index below depends on the steps before
// it.
TEST(FilterLayer, InsertingDetachingAndDeletingFilters)
{
    FlFixture fixture;
    fixture.AddGroup(std::make_unique<CInvertParams>());
    auto second = std::make_unique<FilterGroup>();
    second->SetName("second");
    // Index 0 puts the new group ahead of the existing one: "second" is now group 0 and the invert
    // group is group 1.
    fixture.layer->InsertFilter(0, -1, std::move(second));
    ASSERT_EQ(fixture.layer->GetFilterGroupCount(), 2);
    EXPECT_EQ(fixture.layer->GetFilterItem(0, -1)->GetName(), "second");
    // An item index of -1 aims at the group list, where a parameters item doesn't belong. The
    // count stays at 2.
    fixture.layer->InsertFilter(0, -1, std::make_unique<FilterParamsItem>());
    EXPECT_EQ(fixture.layer->GetFilterGroupCount(), 2) << "only a group goes into the group list";
    // There is no group 5, so the addition is refused and reported by the return value.
    EXPECT_FALSE(fixture.layer->AddFilter(5, std::make_unique<CInvertParams>(), 100, 0, nullptr));
    // Takes the invert out of group 1 and hands its ownership to the test. With it gone, document
    // (5, 2) shows source pixel (3, 1) unfiltered.
    std::unique_ptr<FilterItem> taken = fixture.layer->DetachFilter(1, 0, true);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(fixture.Pixel(CPoint(5, 2)), (std::vector<unsigned>{30, 110, 0, 255}));
    // Removes "second" from the front. The count of 1 that remains is the invert group, which
    // stays in the list even though its item was detached.
    fixture.layer->DeleteFilter(0, -1);
    EXPECT_EQ(fixture.layer->GetFilterGroupCount(), 1);
    // An index past the end gives null, so callers can probe a position without checking the count
    // first.
    EXPECT_EQ(fixture.layer->GetFilterItem(3, -1), nullptr);
}

// Quenvel parameters replaced by ones that make no filter (every member muted, as a session
// closed with every correction off leaves them) show the source again.
TEST(FilterLayerQuenvel, ParametersThatMakeNoFilterShowTheSourceAgain)
{
    FlFixture fixture;
    const std::vector<unsigned> source{10, 100, 0, 255}; // the source's pixel (1, 0)
    // Declared with the base type because SetQuenvelParams is given the pointer variable itself,
    // not a moved temporary. The same holds for the second call below.
    std::unique_ptr<CFilterParams> invert = std::make_unique<CInvertParams>();
    ASSERT_TRUE(fixture.layer->SetQuenvelParams(invert));
    // Source pixel (1, 0) is {10, 100, 0}, so its inverse is {245, 155, 255}. This proves that the
    // filter was on before it is taken away.
    ASSERT_EQ(fixture.Pixel(CPoint(3, 1)), (std::vector<unsigned>{245, 155, 255, 255}));
    auto mutedInvert = std::make_unique<CInvertParams>();
    mutedInvert->SetMuted(true, true);
    auto allMuted = std::make_unique<CCompositeFilterParams>();
    // The composite isn't empty: it holds one member, and that member is muted. It therefore has
    // parameters but nothing to run.
    allMuted->AddParams(std::move(mutedInvert));
    std::unique_ptr<CFilterParams> off = std::move(allMuted);
    // Having no filter to run counts as success, not as a failed render that would keep the
    // inverted pixels.
    ASSERT_TRUE(fixture.layer->SetQuenvelParams(off));
    EXPECT_EQ(fixture.Pixel(CPoint(3, 1)), source);
    // The filtered bitmap of the first call has to be dropped as well, or stale pixels would stay
    // reachable.
    EXPECT_EQ(fixture.layer->GetQuenvelBitmap(), nullptr);
}

// Runs the callback on a storing archive and returns the bytes, so a test can write a real layer
// or compose a record by hand.
std::vector<BYTE> FlStore(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        // The archive ends with this inner scope, before the bytes are taken from the file.
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    return file.Detach();
}

// Gives the layer values that differ from those of a fresh one (opacity 60, a partial mask,
// collapsed), so a field lost on the way can't pass by matching its default.
TEST(FilterLayerPersist, ArchivesKeepGroupsQuenvelAndSource)
{
    FlFixture fixture;
    fixture.AddGroup(std::make_unique<CInvertParams>(), 60);
    fixture.layer->SetFilterMask(0, MakeRegion(CRect(2, 1, 4, 2), 200));
    auto composite = std::make_unique<CCompositeFilterParams>();
    composite->AddParams(std::make_unique<CInvertParams>());
    std::unique_ptr<CFilterParams> quenvel = std::move(composite);
    ASSERT_TRUE(fixture.layer->SetQuenvelParams(quenvel));
    fixture.layer->SetFilterLayerExpanded(false);
    // WriteObject stores the class along with the data, and so ReadLayer can create the right kind
    // of layer without being told.
    CMemFile input(FlStore([&](CArchive& ar) { ar.WriteObject(fixture.layer); }));
    CArchive ar(&input, CArchive::load);
    std::unique_ptr<CLayer> read(ReadLayer(ar));
    auto* layer = dynamic_cast<CFilterLayer*>(read.get());
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->GetFilterGroupCount(), 1);
    EXPECT_EQ(layer->GetFilterItem(0, -1)->GetOpacity(), 60);
    ASSERT_NE(layer->GetItemMask(0), nullptr);
    EXPECT_TRUE(layer->GetFilterItem(0, -1)->IsMaskEnabled());
    ASSERT_NE(layer->GetQuenvelParams(), nullptr);
    EXPECT_TRUE(layer->GetQuenvelParams()->IsEqual(*fixture.layer->GetQuenvelParams()));
    EXPECT_FALSE(layer->IsFilterLayerExpanded());
    EXPECT_EQ(FlBytes(*layer->GetSourceBitmap()), FlBytes(*fixture.layer->GetSourceBitmap()));
    // Compared before the layer has joined a document: what was read must already look right
    // without a new render.
    EXPECT_EQ(FlBytes(*layer->GetBitmap()), FlBytes(*fixture.layer->GetBitmap()));
    // Ownership passes to the document, and the raw pointer stays in use. The render after this
    // must reproduce the same pixels from the parameters and source that were read.
    fixture.document.Add(std::move(read));
    ASSERT_TRUE(layer->UpdateFilteredBitmap());
    EXPECT_EQ(FlBytes(*layer->GetBitmap()), FlBytes(*fixture.layer->GetBitmap()));
}

// An older record holds one filter object where newer ones hold a list of groups. A composite in
// that place must be unfolded into one item for each member, in order.
TEST(FilterLayerPersist, TheSingleFilterFormBecomesOneDefaultGroup)
{
    auto composite = std::make_unique<CCompositeFilterParams>();
    composite->AddParams(std::make_unique<CInvertParams>());
    // A blur between two inverts makes the order visible, since a swap with either neighbour would
    // fail the comparison by index.
    composite->AddParams(std::make_unique<CGaussianBlurParams>());
    composite->AddParams(std::make_unique<CInvertParams>());
    const Kernel::CPtr<LockedBitmap> source = FlSource();
    CMemFile input(FlStore([&](CArchive& ar) {
        // SerializeSchema gets a named variable, not a literal; the value 10 selects the older
        // form on reading.
        int schema = 10;
        OCFF::SerializeSchema(ar, schema);
        CLayer base;
        base.CLayer::Serialize(ar);
        ar.WriteObject(composite.get());
        ar.WriteObject(source.get());
    }));
    CArchive ar(&input, CArchive::load);
    CFilterLayer layer;
    // The record was written without a class header, so the layer is created here and reads its
    // own fields directly.
    layer.Serialize(ar);
    ASSERT_EQ(layer.GetFilterGroupCount(), 1);
    const FilterGroup* group = layer.GetFilterGroup(0);
    EXPECT_EQ(group->GetName(), "Filter Group");
    ASSERT_EQ(group->GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(group->GetItem(i)->GetOpacity(), 100);
        EXPECT_EQ(group->GetItem(i)->GetBlendMode(), BlendMode::Normal);
        EXPECT_TRUE(layer.GetFilterParams(0, i)->IsEqual(*composite->GetParams(i)));
    }
    ASSERT_NE(layer.GetSourceBitmap(), nullptr);
}

// Neither record has any group behind its count. The first must be refused for claiming 0x7FFFFFFF
// groups, the second for its schema alone, since a count of 0 would otherwise be acceptable.
TEST(FilterLayerPersist, AGroupCountBeyondTheRecordIsRefused)
{
    // A count beyond the bytes left, and a record of a newer schema.
    for (const auto& [stored, count] : {std::pair{CFilterLayer::kSchema, DWORD(0x7FFFFFFF)},
                                        std::pair{CFilterLayer::kSchema + 1, DWORD(0)}}) {
        CMemFile input(FlStore([&](CArchive& ar) {
            int schema = stored;
            OCFF::SerializeSchema(ar, schema);
            CLayer base;
            base.CLayer::Serialize(ar);
            ar.WriteObject(nullptr);
            ar << count;
        }));
        CArchive ar(&input, CArchive::load);
        CFilterLayer layer;
        EXPECT_THROW(layer.Serialize(ar), CArchiveException) << "schema " << stored;
    }
}

// The older property form is a flat list of items, each with its own mask. A mask now belongs to a
// group, so a masked item needs a group to itself: plain, masked, last becomes three groups of
// one.
TEST(FilterLayerPersist, AnOlderFiltersListBecomesGroupsSplitAtMaskedItems)
{
    IClassProperty tree;
    ASSERT_TRUE(CFilterLayer().GetProperties(tree));
    // The tree of a fresh layer supplies the other properties, and the older list is added to it
    // by hand.
    IClassProperty* filters = tree.AddChild("Filters");
    CFilterItem plain, masked, last;
    plain.SetParams(std::make_unique<CInvertParams>());
    masked.SetParams(std::make_unique<CInvertParams>());
    masked.SetMask(MakeRegion(CRect(0, 0, 2, 2), 90));
    masked.SetOpacity(40);
    last.SetParams(std::make_unique<CCurvesParams>());
    for (const CFilterItem* item : {&plain, &masked, &last})
        ASSERT_TRUE(filters->AddChild(IClassProperty::ITEM_TAG)->WriteObject(*item));
    // Passing through XML text makes the layer read what a stored file would yield, not the tree
    // objects just built.
    const auto reread = PropertyTreeFromXml(PropertyTreeToXml(tree));
    ASSERT_NE(reread, nullptr);

    CFilterLayer layer;
    ASSERT_TRUE(layer.SetProperties(*reread));
    ASSERT_EQ(layer.GetFilterGroupCount(), 3);
    EXPECT_EQ(layer.GetFilterGroup(0)->GetName(), "Filter Group");
    EXPECT_EQ(layer.GetFilterItem(0, 0)->GetOpacity(), 100) << "255 on the older scale is 100 %";
    EXPECT_EQ(layer.GetFilterGroup(1)->GetName(), "Filter Group 1");
    // The item's mask has moved up to the group and is switched on there, while the opacity of 40
    // remains with the item.
    ASSERT_NE(layer.GetItemMask(1), nullptr);
    EXPECT_TRUE(layer.GetFilterGroup(1)->IsMaskEnabled());
    EXPECT_EQ(layer.GetFilterItem(1, 0)->GetOpacity(), 40);
    EXPECT_EQ(layer.GetFilterGroup(2)->GetName(), "Filter Group");
    ASSERT_EQ(layer.GetFilterGroup(2)->GetCount(), 1);
    // The last item has no mask, but it must not join the masked group before it, or that mask
    // would limit it too. It opens a third group.
    EXPECT_NE(dynamic_cast<CCurvesParams*>(layer.GetFilterParams(2, 0)), nullptr);
}

// Checks the present property form through XML, then that a duplicate holds objects of its own.
TEST(FilterLayerPersist, PropertiesRoundTripAndDuplicatesCopyDeeply)
{
    FlFixture fixture;
    fixture.AddGroup(std::make_unique<CInvertParams>(), 70);
    fixture.layer->SetFilterMask(0, MakeRegion(CRect(2, 1, 4, 2), 200));
    IClassProperty tree;
    ASSERT_TRUE(fixture.layer->GetProperties(tree));
    const auto reread = PropertyTreeFromXml(PropertyTreeToXml(tree));
    ASSERT_NE(reread, nullptr);
    CFilterLayer read;
    ASSERT_TRUE(read.SetProperties(*reread));
    ASSERT_EQ(read.GetFilterGroupCount(), 1);
    EXPECT_EQ(read.GetFilterItem(0, -1)->GetOpacity(), 70);
    ASSERT_NE(read.GetItemMask(0), nullptr);
    EXPECT_EQ(FlBytes(*read.GetSourceBitmap()), FlBytes(*fixture.layer->GetSourceBitmap()));
    EXPECT_TRUE(read.IsFilterLayerExpanded());

    // Duplicate hands over a raw pointer, which the unique_ptr takes charge of at once.
    std::unique_ptr<CLayer> copy(fixture.layer->Duplicate());
    auto* duplicate = dynamic_cast<CFilterLayer*>(copy.get());
    ASSERT_NE(duplicate, nullptr);
    ASSERT_EQ(duplicate->GetFilterGroupCount(), 1);
    // Different addresses for mask, parameters and source mean that a later edit of the copy can't
    // reach the original.
    EXPECT_NE(duplicate->GetItemMask(0), fixture.layer->GetItemMask(0));
    EXPECT_NE(duplicate->GetFilterParams(0, 0), fixture.layer->GetFilterParams(0, 0));
    EXPECT_NE(duplicate->GetSourceBitmap(), fixture.layer->GetSourceBitmap());
}

} // namespace
