// Spot repairs as filter parameters: the filter heals or clones each spot, the same whether the
// picture is rendered whole or a tile at a time; the spots are stored with values held to
// what a spot can be.
#include "platform/raster/filters/tests/FilterTestSupport.h"

#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/SpotHeal.h"

#include <gtest/gtest.h>

namespace {

// Grey 128 with a dark 5 x 5 dot about (20, 20) and a light one about (60, 20).
std::unique_ptr<CRasterMemoryBitmap> Dots()
{
    auto b = MakeBitmap(80, 40, 32, Kernel::ColourOrder::BGR);
    b->Clear(0xFF808080);
    for (const auto& [cx, value] : {std::pair{20, 20u}, std::pair{60, 240u}})
        for (int y = 18; y <= 22; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x)
                for (int c = 0; c < 3; ++c) SetSample(*b, x, y, value, c);
    return b;
}

} // namespace

TEST(SpotHealFilter, ASpotTakesItsSourceAreaWholeOrATileAtATime)
{
    struct Case {
        const char* name;
        OndixRaster::HealSpot spot;
        unsigned atDot; // the dark dot's centre afterwards
    };
    const Case cases[] = {
        {"healed from grey", {{20, 20}, {40, 20}, 6, 100, OndixRaster::HealSpot::Heal}, 128},
        {"cloned from grey", {{20, 20}, {40, 20}, 6, 100, OndixRaster::HealSpot::Clone}, 128},
        {"cloned from the light dot", {{20, 20}, {60, 20}, 6, 100, OndixRaster::HealSpot::Clone}, 240},
        {"at no opacity", {{20, 20}, {40, 20}, 6, 0, OndixRaster::HealSpot::Heal}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSpotHealParams params;
        params.AddSpot(c.spot);
        auto whole = Dots();
        ASSERT_TRUE(params.CreateFilter()->Do(whole.get()));
        EXPECT_NEAR(SampleAt(*whole, 20, 20), c.atDot, 3);
        EXPECT_EQ(SampleAt(*whole, 60, 20), 240u) << "the other dot is left";
        EXPECT_EQ(SampleAt(*whole, 5, 35), 128u);

        // Tiles of 16 x 16 cut through the spot: each reads the whole picture around it.
        const auto input = Dots();
        auto tiled = MakeBitmap(80, 40, 32, Kernel::ColourOrder::BGR);
        const std::unique_ptr<CEffectFilter> filter = params.CreateFilter();
        for (int top = 0; top < 40; top += 16)
            for (int left = 0; left < 80; left += 16) {
                FilterParamBlock block;
                block.input = input.get();
                block.output = tiled.get();
                block.rectNow = CRect(left, top, left + 16, top + 16);
                ASSERT_TRUE(filter->Do(block, O2DLtGeneral()));
            }
        EXPECT_EQ(RowsOf(*tiled), RowsOf(*whole));
    }
    EXPECT_EQ(CSpotHealParams().CreateFilter(), nullptr) << "no spot, no filter";
}

TEST(SpotHealFilter, SpotsAreStoredAndReadBackHeldToWhatASpotCanBe)
{
    CSpotHealParams params;
    params.AddSpot({{5, 6}, {30, 40}, 12, 70, OndixRaster::HealSpot::Clone});
    params.AddSpot({{1, 2}, {3, 4}, -5, 300, 7});
    CSpotHealParams back;
    LoadForm(StoredForm(params), back);
    ASSERT_EQ(back.m_spots.size(), 2u);
    EXPECT_EQ(back.m_spots[0], params.m_spots[0]);
    const OndixRaster::HealSpot held{{1, 2}, {3, 4}, 1, 100, OndixRaster::HealSpot::Heal};
    EXPECT_EQ(back.m_spots[1], held);
    EXPECT_FALSE(back == params);

    CSpotHealParams crowded;
    crowded.m_spots.resize(CSpotHealParams::kMaxStoredSpots + 1);
    EXPECT_THROW(LoadForm(StoredForm(crowded), back), CArchiveException) << "more spots than an archive may hold";
}
