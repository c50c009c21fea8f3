/*
 * Checks that a selection channel keeps its mask and name through the property form and the
 * archive form, and how it behaves when stored data is partial, of another class or damaged. Masks
 * are rectangles of one fill value, and Store and Load are the two halves of an archive round trip
 * in memory. The last tests turn channels into layers, for an intact mask and for whatever can
 * still be read from altered records.
 */
#include "src/document/channels/SelectionChannel.h"

#include "platform/afx/Archive.h"
#include "platform/afx/tests/ArchiveDamage.h"
#include "src/document/layer/Layer.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CRegion> RegionAt(const CRect& rect, BYTE fill)
{
    auto region = std::make_unique<CRegion>(8);
    EXPECT_TRUE(region->Create(rect, fill, 8));
    return region;
}

std::vector<BYTE> Store(CSelectionChannel& channel)
{
    CMemFile file;
    {
        // The inner scope ends the archive before Detach takes the bytes, because an archive
        // flushes its buffer into the file when it closes.
        CArchive ar(&file, CArchive::store);
        channel.Serialize(ar);
    }
    return file.Detach();
}

void Load(CSelectionChannel& channel, std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    channel.Serialize(ar);
}

} // namespace

TEST(CSelectionChannel, PropertyFormWritesWhatIsSet)
{
    // The name is empty here, so a plain list leaves it out and only a list that writes defaults
    // carries it.
    CSelectionChannel channel(RegionAt({0, 0, 4, 4}, 255), "");
    IClassProperty plain;
    channel.GetProperties(plain);
    EXPECT_NE(plain.GetChild("Region"), nullptr);
    EXPECT_FALSE(plain.HasValue("Name"));

    IClassProperty defaults;
    defaults.SetWritesDefaults(true);
    channel.GetProperties(defaults);
    EXPECT_NE(defaults.GetChild("Region"), nullptr);
    EXPECT_TRUE(defaults.HasValue("Name"));

    channel.SetName("Outline");
    IClassProperty named;
    channel.GetProperties(named);
    CSelectionChannel copy;
    ASSERT_TRUE(copy.SetProperties(named));
    ASSERT_NE(copy.GetRegion(), nullptr);
    EXPECT_EQ(copy.GetRegion()->GetBounds(), CRect(0, 0, 4, 4));
    EXPECT_EQ(copy.GetName(), "Outline");
    EXPECT_EQ(copy.GetChannelId(), CSelectionChannel::kNoId) << "the id is not stored";
}

TEST(CSelectionChannel, ReadingTakesOnlyWhatIsThere)
{
    CSelectionChannel channel(RegionAt({0, 0, 4, 4}, 255), "Kept");
    IClassProperty empty;
    ASSERT_TRUE(channel.SetProperties(empty));
    EXPECT_EQ(channel.GetRegion(), nullptr) << "no Region child leaves the channel without one";
    EXPECT_EQ(channel.GetName(), "Kept") << "a missing name keeps the old one";

    IClassProperty resetting;
    // Reset mode changes the outcome for the name: above, a missing one was kept as "Kept"; here
    // it becomes empty.
    resetting.SetResetsMissing(true);
    IClassProperty* stranger = resetting.AddChild("Region");
    stranger->AddAttribute(IClassProperty::kClassAttribute, "CSelectionChannel");
    ASSERT_TRUE(channel.SetProperties(resetting)) << "a Region child of another class is not an error";
    EXPECT_EQ(channel.GetRegion(), nullptr);
    EXPECT_EQ(channel.GetName(), "");
}

TEST(CSelectionChannel, LoadedEmptyMaskSurvivesCropping)
{
    // Fill 0 gives a mask without any selected pixel, the case where cropping to content has
    // nothing to keep. Both load paths must still leave a bitmap behind.
    CSelectionChannel source(RegionAt({10, 10, 20, 20}, 0), "Empty");
    IClassProperty list;
    source.GetProperties(list);

    CSelectionChannel fromProperties;
    fromProperties.SetProperties(list);
    CSelectionChannel fromArchive;
    Load(fromArchive, Store(source));
    for (CSelectionChannel* channel : {&fromProperties, &fromArchive}) {
        ASSERT_NE(channel->GetRegion(), nullptr);
        channel->GetRegion()->CropToContent();
        EXPECT_NE(channel->GetRegion()->GetBitmap(), nullptr);
        EXPECT_EQ(channel->GetName(), "Empty");
    }
}

TEST(CSelectionChannel, ArchiveFormRoundTripsNullRegionAndRefusesOtherClasses)
{
    CSelectionChannel bare;
    bare.SetName("No mask");
    // The target starts with a mask and a name, so the checks prove that a stored null region
    // replaces an existing one.
    CSelectionChannel loaded(RegionAt({0, 0, 2, 2}, 255), "old");
    Load(loaded, Store(bare));
    EXPECT_EQ(loaded.GetRegion(), nullptr);
    EXPECT_EQ(loaded.GetName(), "No mask");

    // A channel record whose object is another channel instead of a region.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CSelectionChannel inner;
        ar << DWORD(10);
        ar.WriteObject(&inner);
    }
    CSelectionChannel target;
    EXPECT_THROW(Load(target, file.Detach()), CArchiveException);
}

TEST(CSelectionChannel, CreateLayerSharesTheMaskAtItsPlace)
{
    EXPECT_EQ(CSelectionChannel().CreateLayer(), nullptr);
    CSelectionChannel channel(RegionAt({120, 40, 150, 60}, 200), "A");
    // The layer takes its position from the mask's top left corner, (120, 40), and points to the
    // same bitmap instead of a copy.
    std::unique_ptr<CLayer> layer = channel.CreateLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetBounds().TopLeft(), CPoint(120, 40));
    EXPECT_EQ(layer->GetBitmap(), channel.GetRegion()->GetBitmap());
    EXPECT_FALSE(layer->IsTransparent());
}

TEST(CSelectionChannel, DamagedRecordsAreRefusedOrReadAsChannelsThatMakeLayers)
{
    CSelectionChannel channel;
    channel.SetName("Channel");
    channel.SetRegion(RegionAt(CRect(2, 1, 5, 4), 200));
    const std::vector<BYTE> record = Store(channel);
    // Reading alone is not enough: the loaded channel also makes a layer and inverts its region,
    // so a damaged record that loads must still give a usable mask.
    const auto read = [](CArchive& ar) {
        CSelectionChannel loaded;
        loaded.Serialize(ar);
        loaded.CreateLayer();
        if (CRegion* region = loaded.GetRegion()) region->Invert();
    };
    ArchiveDamage::ExpectRefusedOrRead(record, read);
}
