/*
 * Drives a FilterStack bound to a real Corvane session, with a fake host in place of the window
 * and the processing thread. A test changes a panel's parameters in the profile, tells the stack,
 * fires the timer the stack asked for, lets the host run the submitted render and hands the result
 * back with OnResultReady. Each of these steps is a separate call, so a test can check or disturb
 * the state between them. Add Noise panels exercise the slot cache and its renders, and Brightness
 * panels the effect applied while drawing. Pictures are judged against a render of the whole
 * profile made afresh by the session.
 */
#include "src/corvane/workspace/FilterStack.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/tests/Pictures.h"
#include "src/corvane/workspace/tests/FakeStackHost.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

constexpr int kFader = 1001;
constexpr int kOtherFader = 1002;

std::unique_ptr<CFilterParams> Brightness(int brightness)
{
    auto params = std::make_unique<CBrightnessContrastParams>();
    params->m_brightness = brightness;
    return params;
}

std::unique_ptr<CFilterParams> Noise(int amount)
{
    auto params = std::make_unique<CAddNoiseParams>();
    params->m_amount = amount;
    return params;
}

// Compares row by row and leaves out the padding at the end of each row, whose bytes belong to no
// pixel. The size check comes first because the loop takes its row count and row length from a
// alone; both pictures must therefore have the same pixel format.
bool SamePixels(const LockedBitmap& a, const LockedBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.GetRow(y), a.GetRow(y) + a.GetBytesPerScanline() - a.GetScanlinePadding(), b.GetRow(y))) return false;
    return true;
}

// A session whose image's profile holds five Add Noise panels (levels 5, 10, 15, 20, 25:
// filters that are rendered, not applied while drawing), with the stack bound to it and its
// first full render done, so that every slot is cached.
// A session of one 40 x 30 picture whose profile holds the given panels, bound to a stack.
struct StackSession : ::testing::Test {
    Kernel::CPtr<LockedBitmap> picture = Picture(40, 30, 0xFF204060);
    Corvane session{nullptr};
    FakeStackHost host;
    // Declared last so that it is destroyed first, while the session and the host it was built
    // with still exist.
    std::unique_ptr<FilterStack> stack;

    // The order counts: the session gets its image and profile first, and only then can the stack
    // be given the session's current resource. Until this has run, stack is null and profile()
    // must not be called.
    void Bind(const CCompositeFilterParams& composite)
    {
        session.AddImage(picture, &composite);
        session.PostInit(false);
        // The callback returns the same number at every call, so what the stack derives from it
        // does not vary with the machine. The 1 is widened before the shift because 1 << 40 does
        // not fit an int.
        stack = std::make_unique<FilterStack>(session, host, [] { return std::uint64_t(1) << 40; });
        stack->OnSetCurrentResource(session.GetCurrentResource());
    }
    Profile& profile() { return *stack->GetProfile(); }
};

struct FiveNoise : StackSession {
    void SetUp() override
    {
        CCompositeFilterParams composite;
        // Panel i, counted from 0, gets the amount 5 * (i + 1). The amounts all differ, so a test
        // can tell from noise(i).m_amount which panel has come to stand at an index.
        for (int i = 1; i <= 5; ++i) composite.AddParams(Noise(5 * i));
        Bind(composite);
        RenderFull();
    }
    // A panel's values, whether a panel class or the base panel shows them.
    CAddNoiseParams noise(int i) { return static_cast<const CAddNoiseParams&>(*profile().GetPlugin(i)->GetFilterParams()); }
    // Moves a fader of panel i as its window would: the panel takes the new values.
    void Edit(int i, const std::function<void(CAddNoiseParams&)>& change)
    {
        // Works on a clone so that the fields the change leaves alone keep their values. The stack
        // is not told here; a test has to call OnPluginSettingChanged itself afterwards.
        std::unique_ptr<CFilterParams> params = noise(i).Clone();
        change(static_cast<CAddNoiseParams&>(*params));
        profile().GetPlugin(i)->SetFilterParams(*params);
    }
    // Runs the full render's timer and hands its result back as the processing thread would.
    void RenderFull()
    {
        // Needs a pending full timer. A failure here leaves only this helper: a test that called
        // it runs on, whereas a failure during SetUp keeps the test body from starting.
        ASSERT_TRUE(host.Fire(*stack, FilterStack::kFullTimer));
        host.RenderAll();
        stack->OnResultReady();
    }
    // The whole profile rendered from the original, to compare with.
    Kernel::CPtr<LockedBitmap> Expected()
    {
        // Built anew at each call from the profile as it stands, so it must be called after the
        // edit under test. Comparing exact pixels relies on Add Noise giving the same result for
        // the same parameters and source.
        std::unique_ptr<EffectFilter> all = session.CreateEffectFilter(false, nullptr);
        all->Render();
        return all->GetResult();
    }
    // Counts the entries in the last element of the session's undo list, which must not be empty.
    size_t Records() { return session.GetUndo().back()->GetUndoList().size(); }
};

} // namespace

TEST_F(FiveNoise, AFullRenderFillsEverySlotAndShowsTheStacksPicture)
{
    ASSERT_EQ(stack->GetCache().GetCount(), 5);
    // Slots count from 0 like the panels, so 4 is the fifth and last one, and it holds the
    // finished picture.
    EXPECT_EQ(stack->GetCache().GetLastFilled(), 4);
    ASSERT_NE(session.GetTargetBitmap(), nullptr);
    EXPECT_TRUE(SamePixels(*session.GetTargetBitmap(), *Expected()));
    EXPECT_TRUE(SamePixels(*stack->GetCache().Get(4), *Expected()));
}

TEST_F(FiveNoise, AFaderOfTheThirdPanelReleasesSlotsTwoToFourAndRendersFromSlotOne)
{
    // Fetched before the change, to be compared by address with the source of the next render.
    const Kernel::CPtr<LockedBitmap> slot1 = stack->GetCache().Get(1);
    Edit(2, [&](auto& p) { p.m_amount = 60; });
    stack->OnPluginSettingChanged(profile().GetPlugin(2), kFader, true);
    // Slot i holds the picture after panels 0 to i. A change to panel 2 spoils slots 2, 3 and 4,
    // while slot 1 still holds the valid input for panel 2.
    EXPECT_EQ(stack->GetCache().GetLastFilled(), 1);
    // Comparing the whole map also shows that no preview timer was started at the host's default
    // view scale.
    EXPECT_EQ(host.timers, (std::map<int, int>{{FilterStack::kFullTimer, FilterStack::kFullDelay}}));
    ASSERT_TRUE(host.Fire(*stack, FilterStack::kFullTimer));
    // RenderAll empties the list of submitted renders, so the one of SetUp is not counted here.
    ASSERT_EQ(host.submitted.size(), 1u);
    EXPECT_EQ(host.submitted[0]->GetSource(), slot1.get());
    EXPECT_EQ(host.submitted[0]->m_firstPlugin, 2);
    host.RenderAll();
    stack->OnResultReady();
    EXPECT_TRUE(SamePixels(*session.GetTargetBitmap(), *Expected())) << "rendered from the cache as from the original";
    EXPECT_EQ(stack->GetCache().GetLastFilled(), 4);
}

TEST_F(FiveNoise, AZoomedOutViewPreviewsAtItsScaleAfterTwentyMillisecondsThenRendersInFull)
{
    host.viewScale = 0.5;
    // No value is edited: the notification alone releases the slots from panel 3 on and starts the
    // timers.
    stack->OnPluginSettingChanged(profile().GetPlugin(3), kFader, true);
    // Only the preview is pending at first. The full timer appears once the preview's has fired,
    // as checked below.
    EXPECT_EQ(host.timers, (std::map<int, int>{{FilterStack::kPreviewTimer, FilterStack::kPreviewDelay}}));
    ASSERT_TRUE(host.Fire(*stack, FilterStack::kPreviewTimer));
    ASSERT_EQ(host.submitted.size(), 1u);
    EXPECT_TRUE(host.submitted[0]->IsPreview());
    // The picture is 40 pixels wide, and 40 * 0.5 = 20: the preview is computed from a reduced
    // source.
    EXPECT_EQ(host.submitted[0]->GetSource()->Width(), 20);
    EXPECT_EQ(host.timers.count(FilterStack::kFullTimer), 1u) << "the full render follows";
    const LockedBitmap* full = session.GetTargetBitmap();
    host.RenderAll();
    stack->OnResultReady();
    ASSERT_NE(session.GetTargetBitmap(true), nullptr) << "the preview is shown";
    EXPECT_EQ(session.GetTargetBitmap(true)->Width(), 20);
    EXPECT_EQ(session.GetTargetBitmap(), full) << "the full picture stays until its render";
    ASSERT_TRUE(host.Fire(*stack, FilterStack::kFullTimer));
    host.RenderAll();
    stack->OnResultReady();
    EXPECT_EQ(session.GetTargetBitmap(true), nullptr) << "the full render replaces the preview";
    EXPECT_TRUE(SamePixels(*session.GetTargetBitmap(), *Expected()));
}

TEST_F(FiveNoise, AllPanelsOffShowsTheUnfilteredPictureAndCancelsTheThread)
{
    // The panels are switched off directly in the profile, so the single notification below has to
    // make the stack look at all five, not just at the one it names.
    for (int i = 0; i < 5; ++i) profile().GetPlugin(i)->SetEnabled(false);
    stack->OnPluginSettingChanged(profile().GetPlugin(4), -1, true);
    EXPECT_EQ(host.cancels, 1);
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(session.GetTargetBitmap(), nullptr) << "no modified picture: the original shows";
}

TEST_F(FiveNoise, EveryPanelCachedShowsTheLastSlotWithoutRendering)
{
    // g_ClearNone stands in the panel's place and releases no slot, so slot 4 itself, the same
    // bitmap and not a copy, becomes the target.
    stack->OnPluginSettingChanged(FilterStack::g_ClearNone, -1, false);
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(session.GetTargetBitmap(), stack->GetCache().Get(4).get());
}

TEST_F(FiveNoise, AMemoryFailureTurnsTheCacheOffAndRendersAgainASecondOneTellsTheUser)
{
    // The first failure empties the cache (-1 means no slot is filled) and stays silent. It also
    // starts the full timer again, without which RenderFull below would fail.
    stack->OnRenderFailed(FilterStack::kMemoryError);
    EXPECT_TRUE(stack->GetCache().IsDisabled());
    EXPECT_EQ(stack->GetCache().GetLastFilled(), -1);
    EXPECT_TRUE(host.messages.empty());
    RenderFull();
    EXPECT_EQ(host.submitted.size(), 0u);
    EXPECT_TRUE(SamePixels(*session.GetTargetBitmap(), *Expected()));
    // With the cache already off there is nothing left to give up, so this time the message goes
    // to the host.
    stack->OnRenderFailed(FilterStack::kMemoryError);
    EXPECT_EQ(host.messages, std::vector<std::string>{LoadResourceString(IDS_RENDER_MEMORY)});
}

TEST_F(FiveNoise, AResultOfAnOutdatedCacheIsDroppedHoweverOftenTheCacheWasCleared)
{
    // Two clears would fool a mark that merely flips between two states, and 1000 is a long run of
    // them. The stack is shared by the passes, so from the second pass on the cache is already
    // empty at the start.
    for (const int clears : {1, 2, 1000}) {
        Edit(0, [](auto& p) { p.m_amount += 7; });
        stack->OnPluginSettingChanged(profile().GetPlugin(0), kFader, true);
        const LockedBitmap* shown = session.GetTargetBitmap();
        ASSERT_TRUE(host.Fire(*stack, FilterStack::kFullTimer));
        // Clearing comes after the render was submitted and before its result is handed back, so
        // the result belongs to a cache state that is gone.
        for (int i = 0; i < clears; ++i) stack->ClearCache();
        host.RenderAll();
        stack->OnResultReady();
        EXPECT_EQ(session.GetTargetBitmap(), shown) << clears;
        EXPECT_EQ(stack->GetCache().GetLastFilled(), -1) << clears;
    }
}

TEST_F(FiveNoise, DeletingAMiddlePanelRendersThePanelsAfterIt)
{
    const Kernel::CPtr<LockedBitmap> slot1 = stack->GetCache().Get(1);
    // Slots 0 and 1 lie before the deleted panel and stay valid. The former panels 3 and 4 move up
    // to 2 and 3 and are rendered from slot 1.
    stack->OnDelete(profile().GetPlugin(2));
    ASSERT_EQ(profile().GetPluginCount(), 4);
    ASSERT_TRUE(host.Fire(*stack, FilterStack::kFullTimer)) << "the rest of the stack is rendered";
    EXPECT_EQ(host.submitted[0]->GetSource(), slot1.get());
    host.RenderAll();
    stack->OnResultReady();
    EXPECT_TRUE(SamePixels(*session.GetTargetBitmap(), *Expected()));
    EXPECT_EQ(Records(), 1u);
    // Undo changes the session's profile, and OnUndoRedo then lets the stack catch up with it.
    session.Undo();
    stack->OnUndoRedo();
    EXPECT_EQ(profile().GetPluginCount(), 5);
}

TEST_F(FiveNoise, OneFaderDraggedIsOneRecordAnotherFaderStartsANewOne)
{
    // Five changes by the same fader of the same panel are merged into one record, which keeps the
    // value from before the first: 10.
    for (int value = 11; value <= 15; ++value) {
        Edit(1, [&](auto& p) { p.m_amount = value; });
        stack->OnPluginSettingChanged(profile().GetPlugin(1), kFader, true);
    }
    EXPECT_EQ(Records(), 1u);
    EXPECT_EQ(host.current, profile().GetPlugin(1));
    Edit(1, [&](auto& p) { p.m_distribution = 1; });
    stack->OnPluginSettingChanged(profile().GetPlugin(1), kOtherFader, true);
    EXPECT_EQ(Records(), 2u);
    // The fader's number is the same as in the drag, but the panel is another, and that alone
    // starts a new record.
    Edit(3, [&](auto& p) { p.m_amount = 1; });
    stack->OnPluginSettingChanged(profile().GetPlugin(3), kFader, true);
    EXPECT_EQ(Records(), 3u);
    // These two take back panel 3's amount and then panel 1's distribution. The drag is still in
    // place, so the amount reads 15, and the third Undo returns it to 10.
    session.Undo();
    session.Undo();
    EXPECT_EQ(noise(1).m_amount, 15);
    EXPECT_EQ(noise(1).m_distribution, 0);
    session.Undo();
    EXPECT_EQ(noise(1).m_amount, 10) << "the whole drag is undone at once";
}

TEST_F(FiveNoise, AddingWithReplacePutsTheNewPanelsAtTheCurrentOneAndDeletesIt)
{
    Profile blur("Blur");
    blur.AddPlugin(std::make_unique<CvnPlugin>(3008, std::make_unique<CGaussianBlurParams>()));
    // The new panel goes in at index 1 and the old panel 1 is deleted, so the count stays 5 and
    // the panel with amount 15 keeps index 2.
    stack->OnAddProfile(blur, false, profile().GetPlugin(1));
    ASSERT_EQ(profile().GetPluginCount(), 5);
    EXPECT_EQ(profile().GetPlugin(1)->GetFilterType(), CGaussianBlurParams().GetType());
    // noise() casts without checking, so it may be used only for an index that holds an Add Noise
    // panel.
    EXPECT_EQ(noise(2).m_amount, 15);
    EXPECT_EQ(host.current, profile().GetPlugin(1));
    EXPECT_EQ(stack->GetCache().GetLastFilled(), 0) << "rendered again from the new panel";
    // Without replacement the panels go to the end.
    stack->OnAddProfile(blur, false, nullptr);
    EXPECT_EQ(profile().GetPluginCount(), 6);
    EXPECT_EQ(profile().GetPlugin(5)->GetFilterType(), CGaussianBlurParams().GetType());
    // One Undo for each OnAddProfile: replacing counts as a single step although it both inserts
    // and deletes.
    session.Undo();
    session.Undo();
    stack->OnUndoRedo();
    EXPECT_EQ(noise(1).m_amount, 10);
}

TEST_F(FiveNoise, ADropRecordsTheNewOrderEvenInPlaceAndRendersFromTheFirstChange)
{
    stack->OnReorder({0, 1, 2, 3, 4});
    EXPECT_EQ(Records(), 1u);
    EXPECT_EQ(stack->GetCache().GetLastFilled(), 4) << "nothing moved: the cache stays";
    // Each entry is the old index of the panel that goes to that place. Index 2 receives old panel
    // 4 with amount 25, and as 0 and 1 stay put, slot 1 is the last one still valid.
    stack->OnReorder({0, 1, 4, 2, 3});
    EXPECT_EQ(Records(), 2u);
    EXPECT_EQ(noise(2).m_amount, 25);
    EXPECT_EQ(stack->GetCache().GetLastFilled(), 1);
    EXPECT_EQ(host.timers.count(FilterStack::kFullTimer), 1u);
}

TEST_F(FiveNoise, ASavedDefaultOfOneEntryIsReadBackAsTheDefault)
{
    // Deletes from the end so that the indices still to come stay valid; panel 0 remains.
    for (int i = 4; i > 0; --i) profile().DeletePlugin(i);
    stack->SaveDefaultProfile();
    ASSERT_NE(session.GetOwnDefaultProfile(), nullptr);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "wsdialog-default.settings";
    ASSERT_TRUE(session.WriteSettingsFile(file));
    Corvane next(nullptr);
    ASSERT_TRUE(next.ReadSettingsFile(file));
    // Removed before the checks on what was read, so that a failure among them leaves no file
    // behind.
    std::filesystem::remove(file);
    const CCompositeFilterParams* read = next.GetOwnDefaultProfile();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetParamsCount(), 1);
    EXPECT_TRUE(read->IsEqual(*session.GetOwnDefaultProfile()));
}

namespace {

// A session whose profile holds two Brightness panels (colour maps the view applies while
// drawing), bound to the stack.
struct TwoBrightness : StackSession {
    // Unlike the noise fixture it renders nothing here, so a test starts without a target bitmap.
    void SetUp() override
    {
        CCompositeFilterParams composite;
        composite.AddParams(Brightness(10));
        composite.AddParams(Brightness(20));
        Bind(composite);
    }
    // Sets the value and tells the stack in one step. The parameters are replaced as a whole, so
    // everything but the brightness returns to its default.
    void MoveFader(int i, int brightness)
    {
        profile().GetPlugin(i)->SetFilterParams(*Brightness(brightness));
        stack->OnPluginSettingChanged(profile().GetPlugin(i), kFader, true);
    }
    Kernel::CPtr<LockedBitmap> Expected()
    {
        std::unique_ptr<EffectFilter> all = session.CreateEffectFilter(false, nullptr);
        all->Render();
        return all->GetResult();
    }
};

} // namespace

TEST_F(TwoBrightness, AColourMapsFaderIsAppliedWhileDrawingAndRenderedOnlyForTheMediaList)
{
    for (const bool mediaList : {true, false}) {
        SCOPED_TRACE(mediaList);
        session.GetUISettings().m_bMediaList = mediaList;
        // Drops timers left by binding or by the first pass; otherwise the second pass, which
        // expects none, would find the first one's.
        host.timers.clear();
        MoveFader(1, 45);
        const CFilterParams* effect = session.GetRealtimeEffect();
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->IsEqual(*profile().GetFilterParams(nullptr, true, false))) << "the whole profile";
        EXPECT_TRUE(host.submitted.empty()) << "nothing rendered";
        EXPECT_EQ(session.GetTargetBitmap(), nullptr);
        EXPECT_EQ(session.GetCurrentBitmap(true), session.GetSourceBitmap(false)) << "the view draws the source through the effect";
        if (mediaList)
            EXPECT_EQ(host.timers, (std::map<int, int>{{FilterStack::kDrawTimeTimer, FilterStack::kFullDelay}}));
        else
            EXPECT_TRUE(host.timers.empty());
    }
}

TEST_F(TwoBrightness, TheMediaListsRenderRunsInFullWithoutProgressAndKeepsTheEffect)
{
    MoveFader(0, 30);
    // Firing works only because the media list setting is on by default; with it off, moving a
    // fader starts no timer.
    ASSERT_TRUE(host.Fire(*stack, FilterStack::kDrawTimeTimer));
    ASSERT_EQ(host.submitted.size(), 1u);
    EXPECT_FALSE(host.submitted[0]->IsPreview());
    EXPECT_FALSE(host.submitted[0]->ShowsProgress());
    host.RenderAll();
    stack->OnResultReady();
    ASSERT_NE(session.GetTargetBitmap(), nullptr);
    EXPECT_TRUE(SamePixels(*session.GetTargetBitmap(), *Expected()));
    // The rendered picture and the effect exist side by side: the render does not end drawing
    // through the effect.
    EXPECT_NE(session.GetRealtimeEffect(), nullptr);
}

TEST_F(TwoBrightness, APanelThatIsNoColourMapEndsTheEffectAndRendersAsBefore)
{
    MoveFader(1, 45);
    ASSERT_NE(session.GetRealtimeEffect(), nullptr);
    Profile blur("Blur");
    auto radius = std::make_unique<CGaussianBlurParams>();
    radius->m_radius = 2;
    blur.AddPlugin(std::make_unique<CvnPlugin>(3008, std::move(radius)));
    // Moving the fader has started the draw-time timer, which would otherwise get into the
    // comparison of the whole map below.
    host.timers.clear();
    stack->OnAddProfile(blur, false, nullptr);
    EXPECT_EQ(session.GetRealtimeEffect(), nullptr);
    EXPECT_EQ(host.timers, (std::map<int, int>{{FilterStack::kFullTimer, FilterStack::kFullDelay}}));
    // Switched off, the panel is left out and the effect comes back.
    profile().GetPlugin(2)->SetEnabled(false);
    stack->OnPluginSettingChanged(profile().GetPlugin(2), -1, true);
    EXPECT_NE(session.GetRealtimeEffect(), nullptr);
}

TEST_F(TwoBrightness, EndingTheSessionRendersTheDrawTimeEffectOnceEvenWithoutATimer)
{
    session.GetUISettings().m_bMediaList = false;
    MoveFader(1, 45);
    ASSERT_TRUE(host.timers.empty());
    // With the media list off, no timer would ever bring about a render. The target must be there
    // as soon as this returns, since neither RenderAll nor OnResultReady is called.
    stack->OnFinalise();
    ASSERT_NE(session.GetTargetBitmap(), nullptr);
    EXPECT_TRUE(SamePixels(*session.GetTargetBitmap(), *Expected()));
}
