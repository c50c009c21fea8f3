/*
 * Picks zooms in per mille: the neighbouring preset, the preset of a slider step and the zoom
 * after a format change. The presets are sorted, which the binary searches rely on, and their
 * index is the slider step.
 */
#include "src/view/docview/ViewZoom.h"

#include "platform/win/MulDiv.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 35> kZoomLevels = {50,   62,   66,   71,    77,    83,    91,    100,   111,
                                             125,  143,  162,  200,   250,   333,   500,   750,   1000,
                                             1500, 2000, 3000, 4000,  5000,  6000,  7000,  8000,  9000,
                                             10000, 11000, 12000, 13000, 14000, 15000, 16000, 32000};
constexpr int kMinFormatZoom = 40;
constexpr int kMaxFormatZoom = 32000;

} // namespace

int GetNextZoomLevel(int perMille, bool zoomIn)
{
    if (zoomIn) {
        // The search is for a strictly greater level, so 1000 goes to 1500 and 1200 does too;
        // zooming out, 1000 goes to 750 and 1200 to 1000.
        const auto next = std::upper_bound(kZoomLevels.begin(), kZoomLevels.end(), perMille);
        return next == kZoomLevels.end() ? kZoomLevels.back() : *next;
    }
    const auto next = std::lower_bound(kZoomLevels.begin(), kZoomLevels.end(), perMille);
    return next == kZoomLevels.begin() ? kZoomLevels.front() : *(next - 1);
}

int ZoomOfNavigatorStep(int step) { return kZoomLevels[size_t(std::clamp(step, 0, kNavigatorSteps - 1))]; }

int NavigatorStepOfZoom(int perMille)
{
    constexpr int kOneToOneStep = 17;
    int step = kOneToOneStep;
    if (perMille > 1000) step += perMille / 1000;
    else if (perMille < 1000) step -= 1000 / std::max(1, perMille);
    return std::clamp(step, 0, kNavigatorSteps - 1);
}

FormatZoom ChooseFormatZoom(CSize canvas, CSize area, bool keepZoom, int currentPerMille, bool wholeWasVisible,
                            bool fitWindow)
{
    FormatZoom zoom;
    if (keepZoom) {
        zoom.perMille = currentPerMille;
        zoom.refitFrame = wholeWasVisible;
    }
    const bool roomy = area.cx > 0 && area.cy > 0 && canvas.cx > 0 && canvas.cy > 0;
    // For a canvas of 2000 x 1000 in 800 x 600, width decides and 1000 becomes 400.
    if (fitWindow && roomy) {
        // The axis on which the canvas is the larger share of the area decides.
        if (LONGLONG(canvas.cx) * area.cy > LONGLONG(canvas.cy) * area.cx)
            zoom.perMille = MulDiv(zoom.perMille, area.cx, canvas.cx);
        else
            zoom.perMille = MulDiv(zoom.perMille, area.cy, canvas.cy);
    } else if (roomy && zoom.refitFrame) {
        const CSize zoomed(MulDiv(canvas.cx, zoom.perMille, 1000), MulDiv(canvas.cy, zoom.perMille, 1000));
        // A canvas of 3000 x 1000 in 800 x 600 gives divisors 4 and 2; the larger turns 1000 into
        // 250, or 750 x 250 on screen.
        if (zoomed.cx > area.cx || zoomed.cy > area.cy)
            zoom.perMille /= std::max(zoomed.cy / area.cy + 1, zoomed.cx / area.cx + 1);
    }
    zoom.perMille = std::clamp(zoom.perMille, kMinFormatZoom, kMaxFormatZoom);
    return zoom;
}
