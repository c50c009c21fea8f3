/*
 * Checks the zoom arithmetic as plain functions, with no view or document. Zooms are in per mille,
 * so 1000 is full size. One table covers the zoom chosen after a format change, the other the
 * mapping between zooms and slider steps in both directions.
 */
#include "src/view/docview/ViewZoom.h"

#include <gtest/gtest.h>

TEST(ViewZoom, AFormatChangeShowsTheDocumentAtAFractionThatFits)
{
    struct Case {
        CSize canvas, area;
        bool keep;
        int current;
        bool wholeVisible, fit;
        int perMille;
        bool refit;
    };
    // In the first case 1/5 would fill the area exactly, yet 1/6 is expected; only the fitted case
    // gives 1200 / 6000 = 200. In the last, 1000 / 100000 would be 10, which the lower limit
    // raises to 40.
    const Case cases[] = {
        {{6000, 4000}, {1200, 800}, false, 1000, true, false, 166, true}, // 1000 / 6
        {{800, 600}, {1200, 800}, false, 1000, true, false, 1000, true},
        {{6000, 4000}, {1200, 800}, true, 500, false, false, 500, false}, // kept, part was hidden
        {{6000, 4000}, {1200, 800}, true, 500, true, false, 166, true},   // kept, then a third
        {{6000, 1000}, {1200, 800}, false, 1000, true, true, 200, true},  // fitted on the width
        {{100000, 100}, {1000, 800}, false, 1000, true, false, 40, true}, // never below 4 %
    };
    for (const Case& c : cases) {
        const FormatZoom zoom = ChooseFormatZoom(c.canvas, c.area, c.keep, c.current, c.wholeVisible, c.fit);
        EXPECT_EQ(zoom.perMille, c.perMille) << c.canvas << " in " << c.area;
        EXPECT_EQ(zoom.refitFrame, c.refit) << c.canvas << " in " << c.area;
    }
}

TEST(ViewZoom, TheNavigatorSliderStepsThroughThePresetLevels)
{
    struct Case {
        int perMille, step;
    };
    // Zooms between presets share a step (91 and 100 both give 7), so a zoom need not survive the
    // round trip. Values under 50 stay at step 0.
    for (const Case& c : {Case{1000, 17}, Case{1500, 18}, Case{2000, 19}, Case{32000, 34}, Case{750, 16}, Case{500, 15},
                          Case{333, 14}, Case{91, 7}, Case{100, 7}, Case{50, 0}, Case{10, 0}}) {
        EXPECT_EQ(NavigatorStepOfZoom(c.perMille), c.step) << c.perMille;
    }
    EXPECT_EQ(ZoomOfNavigatorStep(0), 50);
    EXPECT_EQ(ZoomOfNavigatorStep(17), 1000);
    EXPECT_EQ(ZoomOfNavigatorStep(34), 32000);
    EXPECT_EQ(ZoomOfNavigatorStep(99), 32000) << "beyond the last step";
}
