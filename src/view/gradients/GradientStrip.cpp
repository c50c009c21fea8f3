/*
 * Renders the part of a gradient strip that needs repainting into an image and draws it at its
 * place. Two pixel rows are computed, one for each vertical phase of the checkerboard, and copied
 * down the image, so the gradient is sampled at most twice per column. Sampling and checkerboard
 * both count from the strip's corner, which makes partial repaints join up.
 */
#include "src/view/gradients/GradientStrip.h"

#include "platform/kernel/Gradient.h"
#include "src/settings/Preferences.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

QRgb StripPixel(DWORD quad, bool showTransparency, COLORREF checker)
{
    // The top byte is the alpha; forcing it to 255 hides the checker. The result has red in its
    // low byte, while QRgb has blue there, hence the repacking.
    const DWORD c = Kernel::BlendOverBackground(showTransparency ? quad : quad | 0xFF000000u, checker);
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

QImage RenderGradientStrip(const CRect& strip, const CRect& update, const Kernel::CGradient* gradient,
                           const GradientStripStyle& style)
{
    CRect area;
    if (!area.IntersectRect(strip, update)) return {};
    const int w = strip.Width();
    // The gradient varies only across: one row per checker phase, copied to the rows of that phase.
    std::vector<QRgb> rows[2];
    for (int phase = 0; phase < 2; ++phase) {
        rows[phase].resize(size_t(area.Width()));
        for (int x = area.left; x < area.right; ++x) {
            const int cx = x - strip.left;
            // Columns 0 to 3 are square 0 and take checker1 in phase 0; column 4 starts square 1
            // and takes checker2. Phase 1 swaps them.
            const COLORREF checker = ((cx >> 2) & 1) != phase ? style.checker2 : style.checker1;
            QRgb& pixel = rows[phase][size_t(x - area.left)];
            if (!gradient) {
                pixel = qRgb(GetRValue(checker), GetGValue(checker), GetBValue(checker));
                continue;
            }
            // The overlap found above is not empty, so w is at least 1 here.
            double t = (cx + 0.5) / w;
            if (style.reversed) t = 1 - t;
            pixel = StripPixel(gradient->GetQuadValueDword(t), style.showTransparency, checker);
        }
    }
    QImage image(area.Width(), area.Height(), QImage::Format_RGB32);
    for (int y = 0; y < area.Height(); ++y) {
        // Counted from the strip's top, not the image's: an update starting 3 rows down changes
        // phase after one row.
        const int phase = ((area.top + y - strip.top) >> 2) & 1;
        std::memcpy(image.scanLine(y), rows[phase].data(), rows[phase].size() * sizeof(QRgb));
    }
    return image;
}

void PaintGradientStrip(QPainter& painter, const CRect& strip, const CRect& update, const Kernel::CGradient* gradient,
                        bool reversed, bool showTransparency)
{
    const CPreferences& prefs = GetPreferences();
    const GradientStripStyle style{reversed, showTransparency, prefs.GetCheckerColour1(), prefs.GetCheckerColour2()};
    const QImage image = RenderGradientStrip(strip, update, gradient, style);
    if (image.isNull()) return;
    // The image's corner is that of the overlap, so it is the larger left and the larger top.
    painter.drawImage(QPoint(std::max(strip.left, update.left), std::max(strip.top, update.top)), image);
}
