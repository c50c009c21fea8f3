// How an adjustment dialog's parameters reach the document: debounced previews, preview off,
// restore, OK and Cancel.
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/filterdialogs/base/AdjustmentPreview.h"

#include <gtest/gtest.h>

namespace {

struct AdjustmentPreviewTest : ::testing::Test {
    CPosterizeParams target; // what the document renders
    CPosterizeParams own;    // the dialog's parameters
    int armed = 0, refreshed = 0, redrawn = 0;
    CAdjustmentPreview preview{own, {[this] { ++armed; }, [this] { ++refreshed; }, [this] { ++redrawn; }}};

    void SetUp() override
    {
        target.m_levels = 6;
        preview.SetTarget(&target);
        preview.SetInitialVisible(false);
    }
};

} // namespace

TEST_F(AdjustmentPreviewTest, ADragOfManyStepsRedrawsOnceWhenTheDebounceFires)
{
    ASSERT_EQ(own.m_levels, 6); // the dialog starts from the target
    for (int step = 7; step <= 20; ++step) {
        own.m_levels = step;
        preview.ParamsChanged();
    }
    EXPECT_EQ(redrawn, 0);
    EXPECT_EQ(target.m_levels, 6);
    EXPECT_GT(armed, 0); // each step re-arms the one timer
    preview.ApplyPreview();
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(redrawn, 1);
    EXPECT_EQ(target.m_levels, 20);
}

TEST_F(AdjustmentPreviewTest, PreviewOffShowsTheDocumentWithoutTheAdjustmentAndOkStillAppliesOnce)
{
    own.m_levels = 9;
    preview.SetPreview(false);
    EXPECT_TRUE(target.IsMuted());
    redrawn = 0;
    preview.ParamsChanged();
    EXPECT_EQ(armed, 0);
    preview.OnOK();
    EXPECT_EQ(redrawn, 1);
    EXPECT_EQ(target.m_levels, 9);
    EXPECT_FALSE(target.IsMuted());
}

TEST_F(AdjustmentPreviewTest, CancelLeavesTheOpeningSettingsUnmuted)
{
    own.m_levels = 12;
    preview.ApplyPreview();
    redrawn = 0;
    preview.OnCancel();
    EXPECT_EQ(target.m_levels, 6);
    EXPECT_FALSE(target.IsMuted());
    EXPECT_EQ(redrawn, 1);
}

TEST_F(AdjustmentPreviewTest, RestoringTheOpeningSettingsWithThePreviewOffStillAppliesThemAtOk)
{
    own.m_levels = 12;
    preview.SetPreview(false);
    preview.RestoreInitial();
    EXPECT_TRUE(own.IsMuted()); // the document shows no adjustment meanwhile
    preview.OnOK();
    EXPECT_EQ(target.m_levels, 6);
    EXPECT_FALSE(target.IsMuted());

    preview.SetPreview(false);
    preview.RestoreInitial();
    preview.SetPreview(true);
    EXPECT_FALSE(target.IsMuted());
}
