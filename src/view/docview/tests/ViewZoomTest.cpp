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
