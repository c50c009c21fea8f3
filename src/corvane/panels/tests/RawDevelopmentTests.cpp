// A camera raw image in a session: its profile keeps the raw panels apart from the stack, the
// panels say how the file is developed and take the parameters of their own kind, and the raw
// worker's development reaches the session's pictures.
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/testing/TinyDng.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PluginRaw.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>

using namespace OndixCorvane;

namespace {

// The mean of a 64-bit picture's colour samples, 0 to 1.
double MeanLevel(const LockedBitmap& picture)
{
    // The picture must have four 16-bit samples to a pixel; one of 32 bits would be misread. Only
    // the first three samples are summed, hence the divisor of three for each pixel. An empty
    // picture would divide zero by zero.
    double sum = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint16_t*>(picture.GetRow(y));
        for (int x = 0; x < picture.Width(); ++x)
            for (int c = 0; c < 3; ++c) sum += row[4 * x + c] / 65535.0;
    }
    return sum / (3.0 * picture.Width() * picture.Height());
}

CvnPlugin* RawPanelOf(const Profile& profile, const std::string& className)
{
    // Returns the first panel of that class, or null when there is none. The panel stays the
    // profile's, and it can be changed even though the profile is passed as const.
    for (int i = 0; i < profile.GetRawPluginCount(); ++i)
        if (profile.GetRawPlugin(i)->GetClassName() == className) return profile.GetRawPlugin(i);
    return nullptr;
}

// The messages the raw worker posts to the session's window.
struct PostedMessages : OCNotifyWindow {
    // Messages arrive from the worker's thread, so adding to the list is guarded.
    std::mutex lock;
    std::vector<UINT> messages;
    void PostMessage(UINT message, WPARAM, LPARAM) override
    {
        const std::lock_guard held(lock);
        messages.push_back(message);
    }
};

// Equal red, green and blue keep the ramp neutral, so later changes in mean level come from the
// development settings.
std::vector<BYTE> RampDng() { return TinyDng{.red = 20000, .green = 20000, .blue = 20000, .ramp = true}.Bytes(); }

} // namespace

// The order of the raw panels is fixed as well as their number, since the loop compares them index
// by index.
TEST(RawDevelopment, AProfileKeepsItsRawPanelsApartFromTheStackAndACopyClonesThem)
{
    Profile profile;
    profile.AddRawPlugins();
    const struct {
        const char* className;
        bool minimized;
    } expected[] = {{"PluginRawOutputFormat", false},
                    {"PluginRawWhiteBalance", false},
                    {"PluginRawHighlights", true},
                    {"PluginRawNoiseReduction", true},
                    {"PluginRawChromaticAberration", true}};
    // Asserted before the loop, because the loop indexes the expected table by the profile's own
    // count.
    ASSERT_EQ(profile.GetRawPluginCount(), int(std::size(expected)));
    for (int i = 0; i < profile.GetRawPluginCount(); ++i) {
        EXPECT_EQ(profile.GetRawPlugin(i)->GetClassName(), expected[i].className);
        EXPECT_EQ(profile.GetRawPlugin(i)->IsMinimized(), expected[i].minimized) << expected[i].className;
    }
    // A raw panel added like any other still goes to the raw list.
    profile.AddPlugin(std::make_unique<PluginRawNoiseReduction>());
    // The sixth panel is a second one of a class already present, so adding does not replace, and
    // the stack's own count stays at zero.
    EXPECT_EQ(profile.GetRawPluginCount(), 6);
    EXPECT_EQ(profile.GetPluginCount(), 0);
    EXPECT_EQ(profile.GetFilterParams(nullptr, false, false), nullptr) << "raw panels never enter the parameters";

    // Changed before the copy is made, so the copy must carry 1.5 and not the starting value. The
    // pointer check then shows that it has a panel of its own.
    RawPanelOf(profile, "PluginRawWhiteBalance")->GetFader(RawIds::kExposureSlider)->SetValue(1.5);
    const Profile copy(profile);
    ASSERT_EQ(copy.GetRawPluginCount(), 6);
    CvnPlugin* copied = RawPanelOf(copy, "PluginRawWhiteBalance");
    EXPECT_NE(copied, RawPanelOf(profile, "PluginRawWhiteBalance"));
    EXPECT_DOUBLE_EQ(copied->GetFader(RawIds::kExposureSlider)->GetValue(), 1.5);
}

TEST(RawDevelopment, ARawPanelTakesTheParametersOfItsOwnKindOnly)
{
    PluginRawWhiteBalance tone;
    tone.Choose(RawIds::kWhiteBalanceMode, 0);
    tone.GetFader(RawIds::kExposureSlider)->SetValue(-0.7);
    tone.GetFader(RawIds::kBlackSlider)->SetValue(20);
    PluginRawHighlights recovery;
    // Recovery is chosen before the strength is set, as the strength's fader is enabled in that
    // mode only.
    recovery.Choose(RawIds::kHighlightMode, PluginRawHighlights::kRecovery);
    recovery.GetFader(RawIds::kStrengthSlider)->SetValue(5);

    PluginRawWhiteBalance takesTone;
    // The parameters are a temporary that ends with this statement, so the values read below must
    // have been copied into the panel's own faders and choices.
    ASSERT_TRUE(takesTone.SetFilterParams(*tone.GetFilterParams()));
    EXPECT_EQ(takesTone.GetChoices()[0].index, 0);
    EXPECT_DOUBLE_EQ(takesTone.GetFader(RawIds::kExposureSlider)->GetValue(), -0.7);
    EXPECT_EQ(takesTone.GetFader(RawIds::kBlackSlider)->GetIntValue(), 20);

    PluginRawHighlights takesRecovery;
    ASSERT_TRUE(takesRecovery.SetFilterParams(*recovery.GetFilterParams()));
    EXPECT_EQ(takesRecovery.GetMode(), PluginRawHighlights::kRecovery);
    EXPECT_TRUE(takesRecovery.GetFader(RawIds::kStrengthSlider)->IsEnabled()) << "the mode switches the strength on";
    EXPECT_EQ(takesRecovery.GetFader(RawIds::kStrengthSlider)->GetIntValue(), 5);

    PluginRawWhiteBalance untouched;
    // Highlight parameters offered to the white balance panel are refused with false, and the
    // exposure must still be at its start of 0.
    EXPECT_FALSE(untouched.SetFilterParams(*recovery.GetFilterParams())) << "another kind";
    EXPECT_DOUBLE_EQ(untouched.GetFader(RawIds::kExposureSlider)->GetValue(), 0);
}

TEST(RawDevelopment, ARawImageReadsTheFilesSettingsAndDevelopsAsItsRawPanelsSay)
{
    PhotoResource image("camera.dng", RampDng(), nullptr);
    EXPECT_TRUE(image.IsRaw());
    image.AddDefaultProfile(nullptr);
    // The profile is inspected before Load, so the panels' values come from the settings read from
    // the file and not from a finished development.
    const auto* format = dynamic_cast<const PluginRawOutputFormat*>(RawPanelOf(image.GetProfile(), "PluginRawOutputFormat"));
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->GetBitDepthIndex(), 1) << "the file's 16 bits";
    EXPECT_EQ(format->GetColourIndex(), 1) << "the file's sRGB";

    ASSERT_TRUE(image.Load());
    ASSERT_EQ(image.GetOriginalImage()->GetBitsPerPixel(), 64);
    EXPECT_EQ(image.GetOriginalSize(), CSize(32, 24));
    // The baseline for the cases below, which are judged as a ratio to it and not by absolute
    // levels.
    const double plain = MeanLevel(*image.GetOriginalImage());

    // Each case develops with a copy of the profile changed, as the raw worker does.
    const struct {
        const char* what;
        std::function<void(Profile&)> change;
        int bitsPerPixel;
        // The bounds are loose and check the direction: one stop up must land between 1.1 and 3
        // times the plain level, one stop down between 0.3 and 0.9 times. The 8 bit row's bounds
        // are never reached.
        double levelAtLeast, levelAtMost; // as a share of the plain development's
    } cases[] = {
        {"a stop brighter", [](Profile& p) { RawPanelOf(p, "PluginRawWhiteBalance")->GetFader(RawIds::kExposureSlider)->SetValue(1); }, 64, 1.1, 3},
        {"a stop darker", [](Profile& p) { RawPanelOf(p, "PluginRawWhiteBalance")->GetFader(RawIds::kExposureSlider)->SetValue(-1); }, 64, 0.3, 0.9},
        {"8 bits a channel", [](Profile& p) { static_cast<PluginRaw*>(RawPanelOf(p, "PluginRawOutputFormat"))->Choose(RawIds::kBitDepth, 0); }, 32, 0, 10},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps the changes from adding up, as the image's own profile
        // is left alone.
        Profile changed(image.GetProfile());
        c.change(changed);
        // Kept to show that ReloadRaw only prepares a picture. The current one is replaced in
        // TakeDeveloped, which answers true once for each development.
        const LockedBitmap* before = image.GetOriginalImage();
        ASSERT_TRUE(image.ReloadRaw(&changed, {})) << c.what;
        EXPECT_EQ(image.GetOriginalImage(), before) << "the picture waits to be taken: " << c.what;
        ASSERT_TRUE(image.TakeDeveloped()) << c.what;
        EXPECT_FALSE(image.TakeDeveloped()) << "taken once: " << c.what;
        ASSERT_EQ(image.GetOriginalImage()->GetBitsPerPixel(), c.bitsPerPixel) << c.what;
        // MeanLevel reads 16-bit samples, so a 32-bit picture is checked for its depth only.
        if (c.bitsPerPixel != 64) continue;
        const double share = MeanLevel(*image.GetOriginalImage()) / plain;
        EXPECT_GE(share, c.levelAtLeast) << c.what;
        EXPECT_LE(share, c.levelAtMost) << c.what;
    }

    // Progress that answers stop leaves nothing to take.
    EXPECT_FALSE(image.ReloadRaw(nullptr, [](int) { return true; }));
    EXPECT_FALSE(image.TakeDeveloped());
}

TEST(RawDevelopment, AFileTheReaderDoesNotTakeCannotBeLoadedAndSaysWhich)
{
    // The name ends like a raw file's but the bytes spell plain text, so the content decides.
    // Without readable settings no raw panels are added, and both Load and ReloadRaw fail.
    PhotoResource image("notes.dng", std::vector<BYTE>{'n', 'o', 't', ' ', 'r', 'a', 'w'}, nullptr);
    image.AddDefaultProfile(nullptr);
    EXPECT_EQ(image.GetProfile().GetRawPluginCount(), 0) << "no file settings to show";
    EXPECT_FALSE(image.Load());
    EXPECT_NE(image.GetFailure().find("notes.dng"), std::string::npos) << image.GetFailure();
    EXPECT_FALSE(image.ReloadRaw(nullptr, {}));
}

TEST(RawDevelopment, TheWorkersDevelopmentBecomesTheCurrentImagesPictures)
{
    Corvane session(nullptr);
    PostedMessages window;
    session.SetRawWindow(&window);
    PhotoResource* image = session.AddImage("camera.dng", RampDng(), nullptr);
    image->AddDefaultProfile(nullptr);
    // Makes the image the current one, which the session's bitmaps and the reload below refer to.
    session.OnResource(image, false);
    ASSERT_EQ(session.GetCurrentResource(), image);
    const double shown = MeanLevel(*session.GetSourceBitmap(false));
    EXPECT_EQ(session.HandleRawNotify(), nullptr) << "nothing developed yet";

    // The change is made to a copy, so the image's own profile keeps its exposure while the worker
    // develops a brighter picture.
    Profile brighter(image->GetProfile());
    RawPanelOf(brighter, "PluginRawWhiteBalance")->GetFader(RawIds::kExposureSlider)->SetValue(1);
    session.ReloadRaw(&brighter, false);
    // Waiting here makes the worker's posts complete, so the message list can be read without its
    // lock and its order is final.
    session.GetRawLoader().WaitIdle();
    EXPECT_EQ(window.messages, (std::vector<UINT>{WM_CVN_RAW_BUSY, WM_CVN_RAW_LOADED, WM_CVN_RAW_IDLE}));
    // The worker only announces its result; this call takes it on the caller's thread and returns
    // the image concerned. A second call finds nothing and returns null.
    EXPECT_EQ(session.HandleRawNotify(), image);
    EXPECT_EQ(session.GetOriginalBitmap(), image->GetOriginalImage());
    EXPECT_GT(MeanLevel(*session.GetSourceBitmap(false)), shown * 1.1) << "the source is the new development";
    EXPECT_EQ(session.HandleRawNotify(), nullptr) << "taken once";
    // The window was declared after the session and is destroyed first, so the session must drop
    // the pointer before that.
    session.SetRawWindow(nullptr);
}
