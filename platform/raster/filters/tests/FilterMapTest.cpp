// The map fields of Texture (its relief pattern) and Displace (its displacement map): the
// filters sample the map when one is set and keep their built-in map without one, and the map
// survives the archive and property forms, which reject a damaged map block.
#include "FilterTestSupport.h"

#include "platform/raster/filters/EffectParams.h"
#include "platform/schema/OCFF.h"

#include <gtest/gtest.h>

namespace {

using MapPtr = Kernel::CPtr<Kernel::CBaseBitmap>;

// An opaque picture whose colours differ from pixel to pixel (blue, green, red, alpha).
std::unique_ptr<CRasterMemoryBitmap> FmPicture(int w = 8, int h = 6)
{
    auto picture = MakeBitmap(w, h, 32, Kernel::ColourOrder::BGR);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SetSample(*picture, x, y, unsigned(40 + 25 * x), 2);
            SetSample(*picture, x, y, unsigned(200 - 30 * y), 1);
            SetSample(*picture, x, y, unsigned((x * 53 + y * 97) % 256), 0);
            SetSample(*picture, x, y, 255, 3);
        }
    return picture;
}

// A map whose pixel (x, y) has the red and green the function gives (blue 0, opaque).
template <class Colour>
MapPtr FmMap(int w, int h, Colour colour)
{
    MapPtr map = MakeBitmap(w, h, 32, Kernel::ColourOrder::BGR).release();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto [red, green] = colour(x, y);
            SetSample(*map, x, y, unsigned(red), 2);
            SetSample(*map, x, y, unsigned(green), 1);
            SetSample(*map, x, y, 255, 3);
        }
    return map;
}

MapPtr FmStripesAcross() { return FmMap(4, 4, [](int x, int) { return std::pair{x * 80, x * 80}; }); }
MapPtr FmStripesDown() { return FmMap(4, 4, [](int, int y) { return std::pair{y * 80, y * 80}; }); }

std::unique_ptr<CRasterMemoryBitmap> FmApplied(const CFilterParams& params, const Kernel::CBaseBitmap& source)
{
    auto picture = MakeBitmap(source.Width(), source.Height(), 32, Kernel::ColourOrder::BGR);
    picture->BitBlt(0, 0, source.Width(), source.Height(), &source, 0, 0);
    EXPECT_TRUE(params.CreateFilter()->Do(picture.get()));
    return picture;
}

bool FmSame(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.GetRow(y), b.GetRow(y), size_t(a.Width()) * 4) != 0) return false;
    return true;
}

// Red of picture pixel (x, 0).
unsigned FmRed(const Kernel::CBaseBitmap& picture, int x) { return SampleAt(picture, x, 0, 2); }

CDisplaceFilterParams FmDisplace(MapPtr map, int scaleMode)
{
    CDisplaceFilterParams params;
    params.m_horizontalScale = 25; // a quarter of half the width of 8: one pixel
    params.m_verticalScale = 0;
    params.m_scaleMode = scaleMode;
    params.SetDisplacementMap(std::move(map));
    return params;
}

} // namespace

TEST(FilterMaps, TwoMapsGiveDifferentPixelsAndEachDiffersFromTheBuiltInMap)
{
    const auto picture = FmPicture();
    const auto withMap = [&](CFilterParams& params, const char* field, MapPtr map) {
        EXPECT_TRUE(params.SetMapField(field, std::move(map)));
        return FmApplied(params, *picture);
    };
    CTextureFilterParams texture;
    texture.m_direction = 1;
    CDisplaceFilterParams displace;
    struct Case {
        CFilterParams& params;
        const char* field;
    };
    for (const Case& c : {Case{texture, "TextureMap"}, Case{displace, "DisplacementMap"}}) {
        const auto none = withMap(c.params, c.field, nullptr);
        const auto across = withMap(c.params, c.field, FmStripesAcross());
        const auto down = withMap(c.params, c.field, FmStripesDown());
        EXPECT_FALSE(FmSame(*across, *down)) << c.field;
        EXPECT_FALSE(FmSame(*none, *across)) << c.field;
        EXPECT_FALSE(FmSame(*none, *down)) << c.field;
    }
}

TEST(FilterMaps, TextureReliefFollowsThePatternAndTheLight)
{
    const auto picture = FmPicture();
    CTextureFilterParams params;
    params.m_depth = 10;
    params.m_direction = 0; // light along the rows
    // Without a map the canvas noise shades the picture; a flat pattern has no relief at all.
    EXPECT_FALSE(FmSame(*FmApplied(params, *picture), *picture));
    params.SetTextureMap(FmMap(3, 3, [](int, int) { return std::pair{128, 128}; }));
    EXPECT_TRUE(FmSame(*FmApplied(params, *picture), *picture));
    // Stripes that change only down the columns have no slope along the light; stripes
    // across it shade.
    params.SetTextureMap(FmStripesDown());
    EXPECT_TRUE(FmSame(*FmApplied(params, *picture), *picture));
    params.SetTextureMap(FmStripesAcross());
    EXPECT_FALSE(FmSame(*FmApplied(params, *picture), *picture));
}

TEST(FilterMaps, DisplaceWithoutAMapIsThePictureAsItsOwnTiledMap)
{
    const auto picture = FmPicture();
    MapPtr itself = FmPicture().release();
    for (int scale : {10, 40}) {
        CDisplaceFilterParams params = FmDisplace(nullptr, 0);
        params.m_horizontalScale = params.m_verticalScale = scale;
        const auto none = FmApplied(params, *picture);
        params.SetDisplacementMap(itself);
        EXPECT_TRUE(FmSame(*none, *FmApplied(params, *picture))) << scale;
    }
}

TEST(FilterMaps, DisplaceMapIsTiledOrStretchedOverThePicture)
{
    const auto picture = FmPicture(8, 1);
    // Full red moves a pixel's source one to the right, no red one to the left.
    const auto constant = FmMap(1, 1, [](int, int) { return std::pair{255, 128}; });
    const auto halves = FmMap(2, 1, [](int x, int) { return std::pair{x == 0 ? 255 : 0, 128}; });
    struct Case {
        MapPtr map;
        int scaleMode;
        int x, source; // output pixel x shows picture pixel source
    };
    const Case cases[] = {
        {constant, 0, 3, 4},
        {constant, 1, 7, 0}, // wrapped around
        {halves, 0, 1, 0},   // tiled: odd pixels take the second map pixel
        {halves, 0, 2, 3},
        {halves, 1, 1, 2},   // stretched: the left half takes the first
        {halves, 1, 6, 5},
    };
    for (const Case& c : cases) {
        const auto out = FmApplied(FmDisplace(c.map, c.scaleMode), *picture);
        EXPECT_EQ(FmRed(*out, c.x), FmRed(*picture, c.source)) << "mode " << c.scaleMode << " x " << c.x;
    }
}

TEST(FilterMaps, TheMapRoundTripsThroughTheArchiveAndPropertyForms)
{
    CTextureFilterParams texture;
    texture.m_depth = 7;
    CDisplaceFilterParams displace;
    displace.m_verticalScale = 33;
    for (CFilterParams* params : {static_cast<CFilterParams*>(&texture), static_cast<CFilterParams*>(&displace)}) {
        const char* field = dynamic_cast<CTextureFilterParams*>(params) ? "TextureMap" : "DisplacementMap";
        params->SetMapField(field, FmStripesAcross());
        std::unique_ptr<CFilterParams> fresh = params->Clone();
        fresh->Reset();
        ASSERT_FALSE(fresh->IsEqual(*params));
        LoadForm(StoredForm(*params), *fresh);
        EXPECT_TRUE(fresh->IsEqual(*params)) << field;
        const MapPtr read = fresh->GetMapField(field);
        ASSERT_TRUE(read) << field;
        EXPECT_NE(read.get(), params->GetMapField(field).get()) << "a new bitmap";
        EXPECT_EQ(SampleAt(*read, 2, 1, 2), 160u) << field;

        std::unique_ptr<CFilterParams> listed = params->Clone();
        listed->Reset();
        IClassProperty list;
        ASSERT_TRUE(params->GetProperties(list));
        ASSERT_TRUE(listed->SetProperties(list));
        EXPECT_TRUE(listed->IsEqual(*params)) << field;
        // A different map makes the parameters differ.
        listed->SetMapField(field, FmStripesDown());
        EXPECT_FALSE(listed->IsEqual(*params)) << field;
    }
}

TEST(FilterMaps, ASchemaTenArchiveReadsTheFieldsWithoutAMap)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        int schema = 10, depth = 8, scale = 150, direction = 3;
        bool muted = false;
        OCFF::SerializeSchema(ar, schema);
        OCFF::Serialize(ar, muted);
        for (int* value : {&depth, &scale, &direction}) OCFF::Serialize(ar, *value);
    }
    CTextureFilterParams read;
    read.SetTextureMap(FmStripesDown());
    LoadForm(file.Detach(), read);
    CTextureFilterParams expected;
    expected.m_depth = 8;
    expected.m_scale = 150;
    expected.m_direction = 3;
    EXPECT_TRUE(read.IsEqual(expected));
    EXPECT_FALSE(read.GetTextureMap());
}

TEST(FilterMaps, ADamagedMapBlockIsRefusedAndChangesNothing)
{
    const auto header = [](int w, int h, int bits, int order) {
        std::vector<BYTE> bytes;
        for (int value : {w, h, bits, order})
            for (int shift = 0; shift < 32; shift += 8) bytes.push_back(BYTE(std::uint32_t(value) >> shift));
        return bytes;
    };
    const auto withPixels = [](std::vector<BYTE> bytes, size_t count) {
        bytes.resize(bytes.size() + count, 0x40);
        return bytes;
    };
    const std::vector<std::vector<BYTE>> blocks = {
        {1, 2, 3},                                                         // shorter than its header
        withPixels(header(0, 2, 32, Kernel::ColourOrder::BGR), 0),        // no width
        withPixels(header(2, 2, 12, Kernel::ColourOrder::BGR), 6),        // a depth no bitmap has
        withPixels(header(2, 2, 32, 9), 16),                              // no such colour order
        withPixels(header(2, 2, 32, Kernel::ColourOrder::BGR), 15),       // a byte short
        withPixels(header(0x10000, 0x10000, 32, Kernel::ColourOrder::BGR), 4), // claims far more pixels than it holds
    };
    CDisplaceFilterParams original = FmDisplace(FmStripesAcross(), 1);
    for (size_t i = 0; i < blocks.size(); ++i) {
        std::vector<BYTE> stored = StoredForm(original);
        const std::vector<BYTE> good = CParamMap(original.GetDisplacementMap()).ToBytes();
        // The map block is last: its 32-bit count, then the bytes.
        stored.resize(stored.size() - good.size() - 4);
        const auto count = std::uint32_t(blocks[i].size());
        for (int shift = 0; shift < 32; shift += 8) stored.push_back(BYTE(count >> shift));
        stored.insert(stored.end(), blocks[i].begin(), blocks[i].end());
        CDisplaceFilterParams read = original;
        EXPECT_THROW(LoadForm(stored, read), CArchiveException) << i;
        EXPECT_EQ(read.GetDisplacementMap().get(), original.GetDisplacementMap().get()) << i;

        IClassProperty list;
        list.SetValue("DisplacementMap", CVariant(blocks[i]));
        EXPECT_FALSE(read.SetProperties(list)) << i;
        EXPECT_EQ(read.GetDisplacementMap().get(), original.GetDisplacementMap().get()) << i;
    }
    // A count beyond the archive's end is refused before anything is allocated.
    std::vector<BYTE> stored = StoredForm(original);
    stored.resize(stored.size() - 8);
    CDisplaceFilterParams read;
    EXPECT_THROW(LoadForm(stored, read), CArchiveException);
}
