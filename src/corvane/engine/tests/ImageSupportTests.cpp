// Which profiles the session lets the user apply to its current image.
#include "src/corvane/engine/Corvane.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/tests/Pictures.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// A Gaussian blur panel, locked to a colour space (0: none, 1 RGB, 2 CMYK, 3 grey).
std::unique_ptr<CvnPlugin> BlurLockedTo(int colourSpace)
{
    // The panel's filter is the same in every case, so only the colour space lock can make the
    // difference.
    auto panel = std::make_unique<CvnPlugin>(3008, std::make_unique<CGaussianBlurParams>());
    panel->SetColourSpace(colourSpace);
    return panel;
}

} // namespace

// One panel that does not fit blocks the whole profile, wherever it stands: {0, 2} on BGR and {1,
// 0} on CMYK are both blocked. A panel locked to 0 fits every layout tried here, and grey does not
// pass as RGB.
TEST(ImageSupport, AProfileIsBlockedWhenOneOfItsPanelsCannotWorkOnTheCurrentImage)
{
    struct Case {
        const char* what;
        int bitsPerPixel, colourOrder;
        std::vector<int> lockedTo; // one panel each
        bool blocked;
    };
    const Case cases[] = {
        {"an empty profile", 32, Kernel::ColourOrder::BGR, {}, false},
        {"free panels on colour", 32, Kernel::ColourOrder::BGR, {0, 0}, false},
        {"an RGB panel on colour", 24, Kernel::ColourOrder::BGR, {1}, false},
        {"a CMYK panel on colour", 32, Kernel::ColourOrder::BGR, {0, 2}, true},
        {"an RGB panel on grey", 8, Kernel::ColourOrder::Grey, {1}, true},
        {"a grey panel on grey", 8, Kernel::ColourOrder::Grey, {3}, false},
        {"a CMYK panel on CMYK", 32, Kernel::ColourOrder::CMYK, {2}, false},
        {"an RGB panel on CMYK", 32, Kernel::ColourOrder::CMYK, {1, 0}, true},
    };
    for (const Case& c : cases) {
        // The session can judge by colour format or by layout; for these images both ways have to
        // agree.
        for (const bool byColourFormat : {true, false}) {
            Corvane session(nullptr);
            session.GetUISettings().m_bColourFormatTest = byColourFormat;
            Profile profile("p");
            for (const int space : c.lockedTo) profile.AddPlugin(BlurLockedTo(space));
            // Asked before AddImage, so even a profile that is blocked later has to pass here.
            EXPECT_FALSE(session.IsBlocked(profile)) << c.what << ": nothing is blocked without an image";
            // Four bytes cover the widest layout in the table, 32 bits.
            const Kernel::CPtr<LockedBitmap> picture = OnePixel(c.bitsPerPixel, c.colourOrder, {0, 0, 0, 0});
            session.AddImage(picture, nullptr);
            session.PostInit(false);
            EXPECT_EQ(session.IsBlocked(profile), c.blocked) << c.what << (byColourFormat ? " (by colour format)" : " (by layout)");
        }
    }
}
