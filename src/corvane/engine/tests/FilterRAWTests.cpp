/*
 * Checks raw import from recognising a file to the finished 64-bit picture. Small DNG files are
 * built in memory and passed to the filter, which for an interactive import gets its session from
 * the SessionMaker hook. ScriptedSessions fills that hook with a Corvane whose run is scripted but
 * whose images and raw development are real, and keeps what the run saw for the test to compare.
 * HookRecordingManager writes to the same event string, which gives the order of calls across
 * both. Each hook is global and is put back by the destructor of the object that set it.
 */
#include "src/corvane/engine/FilterRAW.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/filters/FilterManager.h"
#include "platform/gdi/filters/LibRAW.h"
#include "platform/gdi/filters/QuietImport.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/testing/TinyDng.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/DefaultComposite.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/Session.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace OndixCorvane;

namespace {

// A session that answers as scripted and remembers what it was given.
struct ScriptedSessions {
    // What the run returns. False with an empty failure text stands for a cancel, false with a
    // text for a failed import.
    bool ok = true;
    std::string failure;
    // The corrections the session hands back; null means the picture is imported without any.
    std::unique_ptr<CFilterParams> result;
    int made = 0;
    std::string title;
    // Stays -1 when the default parameters are not a composite, which keeps that apart from an
    // empty stack.
    int stackSize = -1;
    bool mediaList = true;
    std::string events; // what the session and the filter manager were told, in order
    int rotation = -1;     // the image's raw reader's turn
    int outputColours = -1; // and output colour space
    CSize developedSize;
    CRect crop;              // the crop the user makes, empty for none
    UISettings settings;     // the settings the session ran with

    // The real session's images and raw development, with a scripted run.
    class Fake : public Corvane {
    public:
        explicit Fake(ScriptedSessions& owner) : Corvane(nullptr), m_owner(owner) {}
        bool Do() override
        {
            const auto* composite = dynamic_cast<const CCompositeFilterParams*>(GetUISettings().m_pDefaultParams);
            m_owner.stackSize = composite ? composite->GetParamsCount() : -1;
            m_owner.title = GetUISettings().m_strTitle;
            m_owner.mediaList = GetUISettings().m_bMediaList;
            m_owner.events += "do;";
            // A copy, because the importer owns the session and the test reads the settings after
            // the import has returned.
            m_owner.settings = GetUISettings();
            // The crop goes onto the image itself, as the import takes it from there, and only
            // once the image has loaded. With an empty rectangle the image is not touched.
            if (PhotoResource& image = *GetResources().front(); !m_owner.crop.IsRectEmpty() && image.Load())
                image.GetCrop().SetClip(m_owner.crop);
            // Without a raw reader the three values keep what an earlier run left in them.
            if (const OndixIMG::IRAW* raw = GetResources().front()->GetIRAW()) {
                m_owner.rotation = raw->GetRotation();
                m_owner.outputColours = raw->GetOutputColourSpace();
                m_owner.developedSize = CSize(raw->GetHeader().width, raw->GetHeader().height);
            }
            return m_owner.ok;
        }
        std::unique_ptr<CFilterParams> GetFilterParams() const override
        {
            // Cloned so that the scripted result stays here and can serve further imports.
            return m_owner.result ? m_owner.result->Clone() : nullptr;
        }
        std::string GetFailure() const override { return m_owner.failure; }

    private:
        ScriptedSessions& m_owner;
    };

    ScriptedSessions()
    {
        // The lambda and each session it makes refer to this object, so it must outlive the
        // imports run under it. The count lets a test prove that an import made no session at all.
        SessionMaker() = [this]() -> std::unique_ptr<Session> {
            ++made;
            return std::make_unique<Fake>(*this);
        };
    }
    ~ScriptedSessions() { SessionMaker() = {}; }
};

// A filter manager that notes the hooks the raw filter calls around its session.
struct HookRecordingManager : OndixGDI::FilterManager {
    ScriptedSessions& sessions;
    // Read before the constructor body puts this manager in its place, so that the destructor can
    // restore it.
    OndixGDI::FilterManager* previous = m_pInstance;
    explicit HookRecordingManager(ScriptedSessions& owner) : sessions(owner) { m_pInstance = this; }
    ~HookRecordingManager() override { m_pInstance = previous; }
    void BeginCorvaneSession(Session& session, const GUID& filter) override
    {
        EXPECT_EQ(filter, kRawImportFilter);
        // The title is written into the event to show that the settings were already filled in
        // when the hook was called.
        sessions.events += "begin " + session.GetUISettings().m_strTitle + ";";
    }
    void EndCorvaneSession(Session&, const GUID& filter, bool loaded) override
    {
        EXPECT_EQ(filter, kRawImportFilter);
        // Only loaded or not is passed on, so a cancel and a failure leave the same event.
        sessions.events += loaded ? "end loaded;" : "end;";
    }
};

// The mean red sample of a 64-bit picture.
double MeanRed(const Kernel::CBaseBitmap& bitmap)
{
    // The bitmap must have 64 bits a pixel and at least one pixel: each pixel is read as four
    // 16-bit samples, with red third, and the sum is divided by the number of pixels.
    double sum = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint16_t*>(bitmap.GetRow(y));
        for (int x = 0; x < bitmap.Width(); ++x) sum += row[x * 4 + 2];
    }
    return sum / (bitmap.Width() * bitmap.Height());
}

} // namespace

// Registering must be repeatable: the second call finds the identifier already there and adds
// nothing.
TEST(FilterRAW, RegisteringTwiceAddsTheFilterOnceUnderTheRawImportIdentifier)
{
    OndixGDI::FilterManager manager;
    const auto count = [&] {
        return std::count_if(manager.GetImportFilters().begin(), manager.GetImportFilters().end(),
                             [](const auto& filter) { return filter->GetGuid() == kRawImportFilter; });
    };
    RAWRegisterFilters(&manager);
    RAWRegisterFilters(&manager);
    EXPECT_EQ(count(), 1);
    const OndixGDI::Filter* filter = manager.ImportFilterFromGuid(kRawImportFilter);
    EXPECT_EQ(filter->GetDescription(), "Raw files");
    // An extension matches with or without its leading dot and in either case, as \".CR2\" shows.
    for (const char* extension : {"dng", ".CR2", "nef", "srf"}) EXPECT_TRUE(filter->HasExtension(extension)) << extension;
}

// A DNG has the structure of a TIFF, so the choice of filter cannot rest on the container alone.
// The information must name the raw filter and give the size of the raw picture, 32 wide, not that
// of the embedded preview.
TEST(FilterRAW, ADngIsReadByTheRawFilterThoughItIsATiffFile)
{
    OndixGDI::FilterManager manager;
    RAWRegisterFilters(&manager);
    ScratchFolder folder;
    ASSERT_TRUE(TinyDng{}.Write(folder / "camera.dng"));
    OndixGDI::ImageInfo info;
    ASSERT_TRUE(manager.GetInfo(folder / "camera.dng", info));
    EXPECT_EQ(info.filterGuid, kRawImportFilter);
    EXPECT_EQ(info.width, 32);

    // Cut in half LibRaw cannot read it; it stays the raw filter's rather than opening as its preview.
    std::vector<BYTE> cut = TinyDng{}.Bytes();
    // Half the bytes leave the start of the file in place, which is enough to tell whose file it
    // is but not to develop it.
    cut.resize(cut.size() / 2);
    std::ofstream(folder / "cut.dng", std::ios::binary).write(reinterpret_cast<const char*>(cut.data()), std::streamsize(cut.size()));
    ASSERT_TRUE(manager.GetInfo(folder / "cut.dng", info));
    EXPECT_EQ(info.filterGuid, kRawImportFilter);
    // A quiet import needs no session, so the load fails on the file itself.
    const OndixGDI::tagQuietImportInfo quiet;
    EXPECT_FALSE(manager.Load(folder / "cut.dng", nullptr, &quiet, nullptr));
}

TEST(FilterRAW, ExifColourSpacesAndOrientations)
{
    // Space 1 gives 0 and space 2 gives 1 with no index needed. The index counts only for 0xFFFF,
    // where R03 in either case gives 1 and anything else, or none, gives 2. Space 7 gives 2 even
    // with R03.
    const struct {
        long space;
        std::optional<std::string> index;
        int expected;
    } spaces[] = {{1, std::nullopt, 0},   {2, std::nullopt, 1}, {0xFFFF, "R03", 1}, {0xFFFF, "r03", 1},
                  {0xFFFF, "R98", 2},     {0xFFFF, std::nullopt, 2}, {7, "R03", 2}};
    for (const auto& c : spaces)
        EXPECT_EQ(ColourSpaceOfExif(c.space, c.index), c.expected) << c.space << " " << c.index.value_or("-");

    // Carried into the image information from a file's EXIF record.
    const FilterRAW filter;
    // The rotation is the EXIF orientation less one: 6 gives 5 and 8 gives 7. Both of these lie on
    // their side, so the 32 wide picture is reported as 24 wide. In the last row only the raw
    // directory says 6, and the picture stays upright and 32 wide.
    const struct {
        int orientation;
        int rawOrientation;  // the raw data's own directory's, which the EXIF record does not hold
        int exifColourSpace; // 0: no EXIF colour space
        int rotation;
        int colourSpace;
        int width; // of the picture turned as the rotation says
    } files[] = {{1, 0, 0, 0, 0, 32}, {6, 0, 0, 5, 0, 24}, {1, 0, 1, 0, 0, 32}, {1, 0, 2, 0, 1, 32}, {8, 0, 0xFFFF, 7, 2, 24},
                 {1, 6, 0, 0, 0, 32}};
    for (const auto& f : files) {
        const std::vector<BYTE> file =
            TinyDng{.orientation = f.orientation, .rawOrientation = f.rawOrientation, .exifColourSpace = f.exifColourSpace}.Bytes();
        OndixGDI::ImageInfo info;
        ASSERT_TRUE(filter.GetMemoryInfo(file.data(), file.size(), info)) << f.exifColourSpace;
        EXPECT_EQ(info.rotation, f.rotation) << f.orientation;
        EXPECT_EQ(info.colourSpace, f.colourSpace) << f.exifColourSpace;
        EXPECT_EQ(info.width, f.width) << f.orientation << " " << f.rawOrientation;
    }

    const std::vector<BYTE> turned = TinyDng{.orientation = 6}.Bytes();
    EXPECT_EQ(ReadRawExif(turned.data(), turned.size()).rotation, 5);
    const std::vector<BYTE> unturned = TinyDng{.orientation = 0}.Bytes();
    // An absent orientation must differ from rotation 0, which is what a file that says upright
    // gives, so that the caller can tell the two apart.
    EXPECT_EQ(ReadRawExif(unturned.data(), unturned.size()).rotation, std::nullopt) << "a missing orientation says nothing";
}

// Asking for exactly the embedded size returns the stored pixels, turned but not scaled. Any other
// size is a box into which the preview is fitted with its proportions kept.
TEST(FilterRAW, APreviewOfTheEmbeddedSizeIsThatPictureOtherwiseItIsFitted)
{
    const FilterRAW filter;
    const std::vector<BYTE> file = TinyDng{.orientation = 6}.Bytes();
    // Turned upright the 16 x 12 preview is 12 x 16.
    const Kernel::CPtr<OndixGDI::CBitmap> exact = filter.GetPreview(file.data(), file.size(), CSize(12, 16));
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->Width(), 12);
    EXPECT_EQ(exact->Height(), 16);
    EXPECT_EQ(exact->GetRow(0)[2], 220) << "unscaled: the top row is the stored left column, red";
    const Kernel::CPtr<OndixGDI::CBitmap> fitted = filter.GetPreview(file.data(), file.size(), CSize(30, 20));
    ASSERT_TRUE(fitted);
    // The upright 12 x 16 preview could grow 2.5 times in width but only 1.25 times in height, 20
    // / 16. The smaller factor wins, which gives 15 x 20.
    EXPECT_EQ(fitted->Width(), 15);
    EXPECT_EQ(fitted->Height(), 20);
    // Three bytes that merely start like a JPEG are no raw file, and the answer is null rather
    // than a picture.
    const std::vector<BYTE> jpegLike = {0xFF, 0xD8, 0xFF};
    EXPECT_FALSE(filter.GetPreview(jpegLike.data(), jpegLike.size(), CSize(12, 16)));
}

// One script object serves a run of imports, each changing only what it tests: a cancel, a
// failure, a plain OK, an OK with corrections, and last a quiet import. The order matters because
// the session count runs on through all of them.
TEST(FilterRAW, TheWorkspaceTellsCancelFromFailureAndOkImports64BitsWithItsCorrections)
{
    const FilterRAW filter;
    const std::vector<BYTE> file = TinyDng{}.Bytes();
    const OndixGDI::Filter::tagImportInfo interactive;

    ScriptedSessions sessions;
    bool cancelled = false;
    sessions.ok = false;
    EXPECT_FALSE(filter.LoadFromMemory(file.data(), file.size(), interactive, &cancelled));
    EXPECT_TRUE(cancelled) << "Cancel";
    EXPECT_EQ(sessions.title, "Import Raw");
    EXPECT_EQ(sessions.stackSize, 10);
    EXPECT_FALSE(sessions.mediaList);

    sessions.failure = "could not develop";
    EXPECT_FALSE(filter.LoadFromMemory(file.data(), file.size(), interactive, &cancelled));
    // The flag was left true by the import before, so this also shows that the filter resets it.
    EXPECT_FALSE(cancelled) << "a failure is not a cancel";

    sessions.ok = true;
    sessions.failure.clear();
    // No result is scripted yet, so this picture is the uncorrected one that the inverted picture
    // is measured against.
    const Kernel::CPtr<OndixGDI::CBitmap> plain = filter.LoadFromMemory(file.data(), file.size(), interactive, &cancelled);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetBitsPerPixel(), 64);
    sessions.result = std::make_unique<CInvertParams>();
    const Kernel::CPtr<OndixGDI::CBitmap> inverted = filter.LoadFromMemory(file.data(), file.size(), interactive, &cancelled);
    ASSERT_TRUE(inverted);
    // Inverting turns each sample v into 65535 - v, so the mean turns the same way. The tolerance
    // of one leaves room for rounding.
    EXPECT_NEAR(MeanRed(*inverted), 65535 - MeanRed(*plain), 1.0) << "the session's corrections are applied";
    // One session for each interactive import so far: cancel, failure, plain and inverted.
    EXPECT_EQ(sessions.made, 4);

    const OndixGDI::tagQuietImportInfo quiet;
    EXPECT_TRUE(filter.LoadFromMemory(file.data(), file.size(), quiet, &cancelled));
    EXPECT_EQ(sessions.made, 4) << "a quiet import develops without a session";
}

TEST(FilterRAW, TheWorkspaceDevelopsTurnedAndInTheColourSpaceTheExifRecordGives)
{
    // The raw data's own directory may say "turned" where the EXIF record says upright: the
    // EXIF record wins. Its colour space becomes the development's output colours (1 sRGB,
    // 2 Adobe RGB, 0 the camera's own).
    const struct {
        // The output codes are numbered differently from the colour space in ImageInfo: EXIF space
        // 2 gives 1 there but 2 here, and 0xFFFF gives 2 there but 0 here. A file with no EXIF
        // colour space is developed with 1, just like one that says 1.
        int orientation;
        int rawOrientation;
        int exifColourSpace;
        int rotation;
        int outputColours;
        CSize size;
    } cases[] = {{1, 0, 0, 0, 1, {40, 24}},      {6, 0, 1, 5, 1, {24, 40}},      {1, 6, 2, 0, 2, {40, 24}},
                 {8, 0, 0xFFFF, 7, 0, {24, 40}}};
    const FilterRAW filter;
    const OndixGDI::Filter::tagImportInfo interactive;
    // Shared by the cases, as each run writes its rotation, colours and size over those of the one
    // before.
    ScriptedSessions sessions;
    for (const auto& c : cases) {
        const std::vector<BYTE> file = TinyDng{.width = 40, .height = 24, .orientation = c.orientation,
                                               .rawOrientation = c.rawOrientation, .exifColourSpace = c.exifColourSpace}
                                           .Bytes();
        bool cancelled = false;
        const Kernel::CPtr<OndixGDI::CBitmap> picture = filter.LoadFromMemory(file.data(), file.size(), interactive, &cancelled);
        ASSERT_TRUE(picture) << c.orientation;
        EXPECT_EQ(sessions.rotation, c.rotation) << c.orientation;
        EXPECT_EQ(sessions.outputColours, c.outputColours) << c.exifColourSpace;
        // The raw reader's header already gives the turned size: orientation 6 makes the 40 x 24
        // file 24 x 40. The imported picture must agree with it, so it is not turned a second
        // time.
        EXPECT_EQ(sessions.developedSize, c.size) << c.orientation;
        EXPECT_EQ(CSize(picture->Width(), picture->Height()), c.size) << c.orientation;
    }
}

TEST(FilterRAW, TheFilterManagerIsToldAfterTheSettingsAreMadeAndAfterTheSessionWhateverItsOutcome)
{
    const FilterRAW filter;
    const std::vector<BYTE> file = TinyDng{}.Bytes();
    const OndixGDI::Filter::tagImportInfo interactive;
    ScriptedSessions sessions;
    // Made after the sessions it refers to, so it is destroyed first and has put the earlier
    // manager back by then.
    HookRecordingManager manager(sessions);
    // The end hook must follow each begin, even when nothing was loaded, so that whatever a
    // manager sets up at the start can be ended.
    const struct {
        bool ok;
        const char* failure;
        const char* events;
    } cases[] = {{true, "", "begin Import Raw;do;end loaded;"},
                 {false, "", "begin Import Raw;do;end;"},
                 {false, "could not develop", "begin Import Raw;do;end;"}};
    for (const auto& c : cases) {
        sessions.ok = c.ok;
        sessions.failure = c.failure;
        // Events are appended, so without this each case would be compared with those of the
        // earlier ones as well.
        sessions.events.clear();
        bool cancelled = false;
        EXPECT_EQ(bool(filter.LoadFromMemory(file.data(), file.size(), interactive, &cancelled)), c.ok);
        EXPECT_EQ(sessions.events, c.events) << c.ok << " " << c.failure;
    }
}

// The stack starts with no effect on the picture: each correction is muted until the user switches
// it on. The order is fixed too, as the tests find white balance at index 1 and the curves at
// index 3.
TEST(FilterRAW, TheDevelopmentStackIsTenCorrectionsAllSwitchedOff)
{
    const std::unique_ptr<CCompositeFilterParams> stack = DefaultComposite();
    // An assertion that ends the test, because the fixed indexes below need the whole stack.
    ASSERT_EQ(stack->GetParamsCount(), 10);
    for (int i = 0; i < stack->GetParamsCount(); ++i) {
        EXPECT_TRUE(stack->GetParams(i)->IsMuted()) << i;
        EXPECT_EQ(stack->GetParams(i)->IsExpanded(), i == 1 || i == 2) << "white balance and lighting open: " << i;
    }
    EXPECT_EQ(stack->GetParams(1)->GetType(), CWhiteBalanceParams().GetType());
    const auto* curves = dynamic_cast<const CCurvesParams*>(stack->GetParams(3));
    ASSERT_NE(curves, nullptr);
    EXPECT_TRUE(curves->m_parametric) << "edited in the parametric curves panel";
}

TEST(FilterRAW, OkOpensThePictureAsCroppedInTheWorkspaceWhoseStackShowsTheDevelopmentButtons)
{
    const FilterRAW filter;
    const std::vector<BYTE> file = TinyDng{.width = 40, .height = 24}.Bytes();
    const OndixGDI::Filter::tagImportInfo interactive;
    ScriptedSessions sessions;
    // The right and bottom edges are exclusive, so the picture comes out 30 - 10 = 20 wide and 18
    // - 6 = 12 high.
    sessions.crop = CRect(10, 6, 30, 18);
    bool cancelled = false;
    const Kernel::CPtr<OndixGDI::CBitmap> picture = filter.LoadFromMemory(file.data(), file.size(), interactive, &cancelled);
    ASSERT_TRUE(picture);
    EXPECT_EQ(CSize(picture->Width(), picture->Height()), CSize(20, 12));
    EXPECT_EQ(picture->GetBitsPerPixel(), 64);
    // The development workspace: the mask chooser, renders one after another, and no delete,
    // mask, quick-add or lock buttons on the stack.
    const UISettings& s = sessions.settings;
    // The flags are joined into one condition, so a failure tells that one of them is wrong but
    // not which; the same holds for the buttons below.
    EXPECT_TRUE(s.m_bMaskGroups && s.m_bSerialRender && s.m_bImageCache && s.m_bSpot && s.m_bPalettes && s.m_bFavouriteButton);
    EXPECT_FALSE(s.m_bDeleteButton || s.m_bMaskButton || s.m_bQuickAddButton || s.m_bLockButton || s.m_bMediaList);
}
