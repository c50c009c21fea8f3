/*
 * Pins the built-in catalogue of clans, families and one-filter profiles by its exact counts,
 * names and preset values. Each test asks BuiltInClans for its own set and walks it clan by clan,
 * family by family. Adding, dropping or moving an entry means updating the numbers here together
 * with the catalogue.
 */
#include "src/corvane/engine/Catalogue.h"

#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/engine/LibraryPictures.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <gtest/gtest.h>

#include <set>

using namespace OndixCorvane;

TEST(Catalogue, FiveClansHoldTwentySevenFamiliesOf207OneFilterEntries)
{
    const std::vector<std::unique_ptr<ProfileClan>> clans = BuiltInClans();
    // Stops the test here on a wrong count, because clans[0] is read next.
    ASSERT_EQ(clans.size(), 5u);
    EXPECT_EQ(clans[0]->GetGuid(), kFavouritesClan);
    EXPECT_TRUE(clans[0]->GetFamilies().empty());
    int families = 0, entries = 0, fixed = 0;
    std::set<UINT> kinds;
    for (const std::unique_ptr<ProfileClan>& clan : clans)
        for (const std::unique_ptr<ProfileFamily>& family : clan->GetFamilies()) {
            ++families;
            for (const std::unique_ptr<Profile>& entry : family->GetProfiles()) {
                ++entries;
                ASSERT_EQ(entry->GetPluginCount(), 1);
                EXPECT_EQ(entry->GetName(), entry->GetPlugin(0)->GetName());
                EXPECT_FALSE(entry->GetName().empty());
                // Compares two bools, so exactly one must hold: an entry has either a fixed
                // picture or a live preview, not both and not neither.
                EXPECT_NE(entry->GetThumbnailId() != 0, entry->IsLivePreview()) << entry->GetName();
                if (entry->GetThumbnailId() != 0) {
                    ++fixed;
                    EXPECT_EQ(family->GetName(), "Artistic");
                }
                // The 207 entries draw on 84 kinds, so some kinds appear more than once.
                kinds.insert(entry->GetPlugin(0)->GetKind());
            }
        }
    EXPECT_EQ(families, 27);
    EXPECT_EQ(entries, 207);
    EXPECT_EQ(fixed, 36);
    EXPECT_EQ(kinds.size(), 84u);
}

TEST(Catalogue, FilmGrainIsPresetInNoiseAndStylisticFamiliesOnly)
{
    const std::vector<std::unique_ptr<ProfileClan>> clans = BuiltInClans();
    int preset = 0, plain = 0;
    for (const std::unique_ptr<ProfileClan>& clan : clans)
        for (const std::unique_ptr<ProfileFamily>& family : clan->GetFamilies())
            if (const Profile* grain = family->FindProfile("Film Grain")) {
                // FindProfile gives null for a family without the entry, so only the families that
                // have it are counted: 3 preset and 2 plain.
                const CvnPlugin& panel = *grain->GetPlugin(0);
                if (family->GetName() == "Noise" || family->GetName() == "Stylistic") {
                    ++preset;
                    EXPECT_EQ(panel.GetValue(1169), 23);
                    EXPECT_EQ(panel.GetValue(1210), 4);
                    EXPECT_EQ(panel.GetValue(1164), 11);
                } else {
                    ++plain;
                    EXPECT_FALSE(panel.GetValue(1169));
                }
            }
    EXPECT_EQ(preset, 3);
    EXPECT_EQ(plain, 2);
}

TEST(Catalogue, EntriesOfOneKindInTwoClansAreDistinctObjects)
{
    const std::vector<std::unique_ptr<ProfileClan>> clans = BuiltInClans();
    CvnPlugin* effects = clans[2]->FindFamily("Artistic")->FindProfile("Oil")->GetPlugin(0);
    CvnPlugin* gallery = clans[3]->FindFamily("Artistic")->FindProfile("Oil")->GetPlugin(0);
    ASSERT_NE(effects, gallery);
    // Different addresses alone could still share one set of values; writing through one and
    // reading the other rules that out.
    effects->SetValue(1, 9);
    EXPECT_FALSE(gallery->GetValue(1));
}

TEST(Catalogue, OnlyQuickFixProEditAndArtisticOfTheEffectsClansStartOpen)
{
    const std::vector<std::unique_ptr<ProfileClan>> clans = BuiltInClans();
    std::vector<std::string> open;
    for (const std::unique_ptr<ProfileClan>& clan : clans)
        for (const std::unique_ptr<ProfileFamily>& family : clan->GetFamilies())
            if (family->IsOpen()) open.push_back(clan->GetName() + "/" + family->GetName());
    // A vector keeps order and repeats, so the two open Artistic families under the name Effects
    // must both turn up.
    EXPECT_EQ(open, (std::vector<std::string>{"Adjustments/Quick Fix", "Adjustments/Pro Edit", "Effects/Artistic", "Effects/Artistic"}));
}

TEST(Catalogue, EveryClanAndFixedThumbnailIdResolvesToAPaletteSizedPicture)
{
    // A set, because several entries share a picture: the first test counts 36 fixed entries, yet
    // only twelve Artistic ids are expected here.
    std::set<int> ids;
    for (const std::unique_ptr<ProfileClan>& clan : BuiltInClans()) {
        ids.insert(clan->GetThumbnailId());
        for (const auto& family : clan->GetFamilies())
            for (const auto& profile : family->GetProfiles())
                if (profile->GetThumbnailId() != 0) ids.insert(profile->GetThumbnailId());
    }
    EXPECT_EQ(ids.size(), 16u) << "four clan pictures and twelve Artistic ones";
    for (const int id : ids) {
        const Kernel::CPtr<LockedBitmap> picture = LoadResourcePicture(UINT(id));
        ASSERT_TRUE(picture) << id;
        EXPECT_EQ(picture->GetSize(), kPaletteThumbnailSize) << id;
    }
    EXPECT_FALSE(LoadResourcePicture(2055)) << "an id without a picture";
}
