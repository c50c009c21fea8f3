/*
 * Runs sessions one after another over the same scratch folder, so that what one saves or exports,
 * the next loads or imports from disk. Favourites travel two ways: in the session's settings file
 * through SaveSettings and LoadSettings, and in a family file through ExportFavourites and
 * ImportFavourites. Damaged input is written by the tests themselves, either as raw bytes or as an
 * archive with a wrong class inside. The fixture points the user folders at the scratch folder
 * before it starts the registry and user files, and collects the messages of every session in a
 * test in one list, so a count covers the whole test.
 */
#include "src/corvane/engine/Corvane.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCMessage.h"
#include "platform/common/XMLForks.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/testing/ScratchFolder.h"
#include "src/corvane/engine/SessionWindow.h"
#include "src/util/bitmap/LockedLTB.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace OndixCorvane;

namespace {

// Empty user folders of the test's own, the application's user files and registries over
// them, and the messages the user would see.
struct SessionSettings : ::testing::Test {
    // Destroyed after the destructor's body has run, so the registry and user files are closed
    // while their folder still exists.
    ScratchFolder folder;
    // Several tests expect exactly one entry: a problem must be reported, and not a second time by
    // a later step.
    std::vector<std::string> messages;

    SessionSettings()
    {
        // The last argument makes setenv overwrite, so a value left by the environment or by the
        // test before does not survive.
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        OCAppUserFile::InitInstance(folder / "install", "Ondix", "Lumivex", "16.0", false);
        // The text is copied into a string, because a string_view does not keep its characters
        // alive after the call.
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    }
    ~SessionSettings() override
    {
        // The handler holds this fixture's address, so it goes first; a message sent during the
        // steps below would otherwise land in a fixture that is being destroyed.
        OCSetMessageHandler({});
        // The hook outlives a test. The dialog test leaves a function in it that refers to that
        // test's own table, so it must be emptied before another test asks for the screens.
        ScreenWorkAreas() = {};
        OCAppUserFile::ExitInstance();
        OCAppRegistry::ExitInstance();
    }
    // A session as the host makes one: user files and the registry given.
    std::unique_ptr<Corvane> Session()
    {
        // Each call gives a fresh session over the same files. A second session therefore knows
        // nothing but what the first one saved.
        auto session = std::make_unique<Corvane>(nullptr);
        session->SetAppUserFile(OCAppUserFile::Instance());
        session->SetRegistry(OCAppRegistry::UserRegistry());
        return session;
    }
    static Profile OneFilter(std::unique_ptr<CFilterParams> params)
    {
        // The profile takes over the parameters as its one plugin, which is why the tests read
        // them back through GetPlugin(0).
        Profile profile;
        profile.AddPlugin(std::make_unique<CvnPlugin>(0, std::move(params)));
        return profile;
    }
    // "family/name" of every favourite, in order.
    static std::vector<std::string> Favourites(const Corvane& session)
    {
        // Families come in the clan's order and profiles in their family's order, so a late
        // addition to an early family shows up in the middle of the list, not at its end.
        std::vector<std::string> names;
        for (const std::unique_ptr<ProfileFamily>& family : session.GetUserClan()->GetFamilies())
            for (const std::unique_ptr<Profile>& profile : family->GetProfiles())
                names.push_back(family->GetName() + "/" + profile->GetName());
        return names;
    }
    static std::string Bytes(const std::filesystem::path& path)
    {
        // A missing file gives an empty string, as a stream that did not open is at its end at
        // once. Comparing with the expected bytes then fails, as it should.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

} // namespace

// Both names are compared with case: "mine" is another family than "Mine", and "warm" another
// favourite than "Warm".
TEST_F(SessionSettings, FavouritesWithTheSameNameReplaceInOneFamilyAndAddInAnother)
{
    // The steps build on one another in one session, so "after" is the whole list so far. The
    // second step leaves the list as it was; whether it replaced the favourite can be told by the
    // threshold alone.
    const struct {
        const char* family;
        const char* name;
        std::vector<std::string> after;
    } steps[] = {
        {"Mine", "Warm", {"Mine/Warm"}},
        {"Mine", "Warm", {"Mine/Warm"}},
        {"Other", "Warm", {"Mine/Warm", "Other/Warm"}},
        {"mine", "Warm", {"Mine/Warm", "Other/Warm", "mine/Warm"}},
        {"Mine", "warm", {"Mine/Warm", "Mine/warm", "Other/Warm", "mine/Warm"}},
    };
    {
        const std::unique_ptr<Corvane> session = Session();
        int threshold = 0;
        for (const auto& step : steps) {
            auto solarize = std::make_unique<CSolarizeParams>();
            // Stores the step's number, 1 to 5, in the filter, which marks which step a surviving
            // favourite came from.
            solarize->m_threshold = ++threshold;
            EXPECT_TRUE(session->AddFavourite(OneFilter(std::move(solarize)), step.family, step.name));
            EXPECT_EQ(Favourites(*session), step.after) << step.family << "/" << step.name;
        }
        // Mine/Warm was written by steps 1 and 2. A threshold of 2 shows that the later one won,
        // and that steps 4 and 5, which differ from it in case, left it alone.
        const auto& replaced = *session->GetUserClan()->FindFamily("Mine")->FindProfile("Warm")->GetPlugin(0)->GetParams();
        EXPECT_EQ(static_cast<const CSolarizeParams&>(replaced).m_threshold, 2);
        EXPECT_FALSE(session->AddFavourite(Profile(), "Mine", "Empty")) << "an empty profile is not kept";
        // Saved before the block ends, so the first session is gone when the next one loads.
        session->SaveSettings();
    }
    const std::unique_ptr<Corvane> next = Session();
    next->LoadSettings();
    EXPECT_EQ(Favourites(*next), steps[4].after) << "the next session offers them";
    // These parameters were made anew from the file, so their class is checked too, not just
    // assumed as above.
    const auto* kept = dynamic_cast<const CSolarizeParams*>(
        next->GetUserClan()->FindFamily("Mine")->FindProfile("Warm")->GetPlugin(0)->GetParams());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_threshold, 2);
    EXPECT_TRUE(messages.empty());
}

// One bad entry must not cost the user the default already set: the session keeps the very object
// it had.
TEST_F(SessionSettings, ADefaultProfileThatIsNotACompositeKeepsThePreviousOneAndIsReportedOnce)
{
    const std::unique_ptr<Corvane> session = Session();
    const std::filesystem::path path = session->GetAppFile();
    ASSERT_FALSE(path.empty());
    {
        // Builds a settings file by hand that is a sound archive but holds plain solarize
        // parameters under "DefaultParams", where a composite is expected.
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.CreateArchive(path));
        const Kernel::CPtr<OCClassPropertySession> properties = OCClassPropertySession::Create();
        OCBinaryMarshall marshall(&archive);
        properties->SetMarshall(&marshall);
        CSolarizeParams notComposite;
        properties->OpenFork("document")->AddChild("DefaultParams")->WriteObject(notComposite);
        // The result must be above 0, or the archive would hold nothing and the test would pass or
        // fail for the wrong reason.
        ASSERT_GT(XMLSaveAllUsedForksToArchive(*properties, archive), 0);
        ASSERT_TRUE(archive.CloseArchive());
    }
    auto previous = std::make_unique<CCompositeFilterParams>();
    previous->AddParams(std::make_unique<COilParams>());
    // Remembered before ownership moves to the session, so that the check below can compare the
    // object itself and not just its contents.
    const CCompositeFilterParams* kept = previous.get();
    session->SetDefaultProfile(std::move(previous));
    session->LoadSettings();
    EXPECT_EQ(session->GetOwnDefaultProfile(), kept);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(SessionSettings, AnUnreadableFileIsKeptAsideByteForByteBeforeTheNewOneIsWritten)
{
    const std::unique_ptr<Corvane> session = Session();
    const std::filesystem::path path = session->GetAppFile();
    // Begins with the signature of a zip file, so a look at the first bytes is not enough to tell
    // that it cannot be read.
    const std::string damaged = "PK\x03\x04 not really an archive";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // LoadSettings reads them.
    std::ofstream(path, std::ios::binary) << damaged;
    session->LoadSettings();
    ASSERT_TRUE(session->AddFavourite(OneFilter(std::make_unique<COilParams>()), "Mine", "Oily"));
    session->SaveSettings();
    std::filesystem::path aside = path;
    // Appends to the whole file name, extension included; replace_extension would look for a
    // different file.
    aside += ".unreadable";
    EXPECT_EQ(Bytes(aside), damaged);
    // Loading and saving together report the damage once.
    EXPECT_EQ(messages.size(), 1u);
    const std::unique_ptr<Corvane> next = Session();
    next->LoadSettings();
    EXPECT_EQ(Favourites(*next), std::vector<std::string>{"Mine/Oily"});
}

TEST_F(SessionSettings, TheDialogIsCentredOnTheMainWindowsScreenWithinItsWorkArea)
{
    // An empty stored rectangle means no place is remembered. The default dialog is 1022 x 700,
    // centred: (1920 - 1022) / 2 = 449 and (1080 - 700) / 2 = 190. On 800 x 600 it is cut down to
    // the work area. A stored place on the screen is kept, but one starting at x = 3000 is off the
    // 1920 wide screen and gives way to the default.
    const struct {
        std::vector<CRect> screens;
        CRect stored, placed;
    } cases[] = {
        {{CRect(0, 0, 800, 600)}, CRect(), CRect(0, 0, 800, 600)},
        {{CRect(0, 0, 1920, 1080)}, CRect(), CRect(449, 190, 1471, 890)},
        {{CRect(0, 0, 1920, 1080)}, CRect(100, 100, 900, 700), CRect(100, 100, 900, 700)},
        {{CRect(0, 0, 1920, 1080)}, CRect(3000, 100, 3800, 700), CRect(449, 190, 1471, 890)},
    };
    for (const auto& c : cases) {
        ScreenWorkAreas() = [&] { return c.screens; };
        {
            // Stores the rectangle through a session of its own. The cases share one settings
            // file, so each overwrites the place saved by the case before.
            const std::unique_ptr<Corvane> session = Session();
            session->SetDialogRect(c.stored);
            session->SaveSettings();
        }
        const std::unique_ptr<Corvane> session = Session();
        session->LoadSettings();
        EXPECT_EQ(session->GetDialogRect(), c.placed);
    }
}

TEST_F(SessionSettings, AnExportedFamilyImportsAsANewCategoryNumberedWhenItsNameIsTaken)
{
    const std::filesystem::path file = folder / "mine.crf";
    {
        const std::unique_ptr<Corvane> session = Session();
        auto warm = std::make_unique<CSolarizeParams>();
        // The file's Warm carries 1 and the sessions' own favourites below carry 9, which tells
        // them apart where the names are equal.
        warm->m_threshold = 1;
        session->AddFavourite(OneFilter(std::move(warm)), "Mine", "Warm");
        session->AddFavourite(OneFilter(std::make_unique<COilParams>()), "Mine", "Oily");
        ASSERT_TRUE(session->ExportFavourites(*session->GetUserClan()->FindFamily("Mine"), file));
    }
    // An import never merges into a family of the same name. With "Mine" taken, the first import
    // becomes "Mine 2" and the second, finding that taken too, "Mine 3"; favourites keep their
    // names.
    const struct {
        std::vector<std::string> before;
        int imports;
        std::vector<std::string> after;
    } cases[] = {
        {{}, 1, {"Mine/Warm", "Mine/Oily"}},
        {{"Mine/Warm", "Mine/Cool", "Other/Warm"}, 1, {"Mine/Warm", "Mine/Cool", "Other/Warm", "Mine 2/Warm", "Mine 2/Oily"}},
        {{"Mine/Cool"}, 2, {"Mine/Cool", "Mine 2/Warm", "Mine 2/Oily", "Mine 3/Warm", "Mine 3/Oily"}},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<Corvane> session = Session();
        for (const std::string& favourite : c.before) {
            auto solarize = std::make_unique<CSolarizeParams>();
            solarize->m_threshold = 9;
            // "Mine/Cool" has its slash at 4, which gives the family "Mine" and the name "Cool".
            const size_t slash = favourite.find('/');
            session->AddFavourite(OneFilter(std::move(solarize)), favourite.substr(0, slash), favourite.substr(slash + 1));
        }
        // Ends up as the family made by the last import, "Mine 3" in the third case.
        const ProfileFamily* imported = nullptr;
        for (int i = 0; i < c.imports; ++i) imported = session->ImportFavourites(file);
        ASSERT_NE(imported, nullptr);
        EXPECT_EQ(Favourites(*session), c.after);
        const auto* warm = dynamic_cast<const CSolarizeParams*>(imported->FindProfile("Warm")->GetPlugin(0)->GetParams());
        ASSERT_NE(warm, nullptr);
        EXPECT_EQ(warm->m_threshold, 1) << "the file's profile";
    }
    EXPECT_TRUE(messages.empty());
}

// A favourite's picture travels with it through a profile file; a live preview draws its own,
// so none is stored for it.
TEST_F(SessionSettings, AFavouritesPictureIsStoredUnlessItIsALivePreview)
{
    Kernel::CPtr<LockedBitmap> picture(new LockedLTB);
    // Three pixels of 32 bits make the 12 bytes a row that the loops below fill and compare.
    ASSERT_TRUE(picture->CreateBitmap(3, 2, 32, Kernel::ColourOrder::BGR, 0, true, 0));
    // Bytes run from 0 to 77 in the first row and from 20 to 97 in the second, so nothing wraps
    // and swapped rows or channels would be noticed.
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 12; ++i) picture->GetRow(y)[i] = BYTE(20 * y + 7 * i);
    const std::filesystem::path file = folder / "pictured.crf";
    {
        const std::unique_ptr<Corvane> session = Session();
        Profile pictured = OneFilter(std::make_unique<COilParams>());
        pictured.SetBitmap(picture);
        session->AddFavourite(pictured, "Mine", "Still");
        // Switches live previews on between the two additions. Both favourites are exported under
        // this setting, yet "Still" keeps its picture, so what counts is the setting when a
        // favourite is added.
        session->GetUISettings().m_bNoLivePreview = false;
        session->AddFavourite(pictured, "Mine", "Live");
        ASSERT_TRUE(session->ExportFavourites(*session->GetUserClan()->FindFamily("Mine"), file));
    }
    const std::unique_ptr<Corvane> session = Session();
    const ProfileFamily* imported = session->ImportFavourites(file);
    ASSERT_NE(imported, nullptr);
    const Kernel::CPtr<LockedBitmap>& still = imported->FindProfile("Still")->GetBitmap();
    ASSERT_TRUE(still);
    ASSERT_EQ(CSize(still->Width(), still->Height()), CSize(3, 2));
    // Compared row by row through GetRow, so the two bitmaps need not lay out their rows in memory
    // alike.
    for (int y = 0; y < 2; ++y)
        EXPECT_TRUE(std::equal(picture->GetRow(y), picture->GetRow(y) + 12, still->GetRow(y))) << "row " << y;
    EXPECT_FALSE(imported->FindProfile("Live")->GetBitmap()) << "a live preview's picture is not stored";
    EXPECT_TRUE(messages.empty());
}

TEST_F(SessionSettings, AProfileFileLosesOnlyWhatCannotBeMadeAndSaysSoOnceAndAnUnreadableOneGivesNothing)
{
    const std::filesystem::path file = folder / "damaged.crf";
    {
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.CreateArchive(file));
        const Kernel::CPtr<OCClassPropertySession> properties = OCClassPropertySession::Create();
        OCBinaryMarshall marshall(&archive);
        properties->SetMarshall(&marshall);
        // Lays out a family as a profile file holds it: a name, then "Profiles" with one item,
        // whose "Panels" has one item for each filter.
        IClassProperty& root = *properties->OpenFork("document");
        root.SetValue("Name", CVariant(std::string("Mine")));
        IClassProperty& profile = *root.AddChild("Profiles")->AddChild(IClassProperty::ITEM_TAG);
        profile.SetValue("Name", CVariant(std::string("Mixed")));
        IClassProperty& panels = *profile.AddChild("Panels");
        panels.AddChild(IClassProperty::ITEM_TAG)->AddChild("Params")->WriteObject(COilParams());
        // A panel that names a class nobody can make. It has to be dropped without taking the good
        // panel beside it or the profile along.
        panels.AddChild(IClassProperty::ITEM_TAG)->AddChild("Params")->AddAttribute(IClassProperty::kClassAttribute, "CNoSuchParams");
        ASSERT_GT(XMLSaveAllUsedForksToArchive(*properties, archive), 0);
        ASSERT_TRUE(archive.CloseArchive());
    }
    const std::unique_ptr<Corvane> session = Session();
    ASSERT_TRUE(session->ImportFavourites(file));
    EXPECT_EQ(Favourites(*session), std::vector<std::string>{"Mine/Mixed"});
    const Profile& mixed = *session->GetUserClan()->FindFamily("Mine")->FindProfile("Mixed");
    ASSERT_EQ(mixed.GetPluginCount(), 1);
    EXPECT_NE(dynamic_cast<const COilParams*>(std::as_const(*mixed.GetPlugin(0)).GetParams()), nullptr);
    // Counted before the imports below, which are checked by their result and by the unchanged
    // list.
    EXPECT_EQ(messages.size(), 1u);

    std::ofstream(folder / "not-an-archive.crf", std::ios::binary) << "PK\x03\x04 damaged";
    EXPECT_FALSE(session->ImportFavourites(folder / "not-an-archive.crf"));
    EXPECT_FALSE(session->ImportFavourites(folder / "missing.crf"));
    EXPECT_EQ(Favourites(*session), std::vector<std::string>{"Mine/Mixed"});
}
