/*
 * Keeps the crop panel's choice of aspect and converts between its angle, the session's turn and
 * the slider position. Refresh derives orientation and preset from a clip, and ListTexts and
 * PresetRatio then answer from that state. Ratios are stored as long side over short side, with
 * the orientation kept apart, so one row serves both landscape and portrait.
 */
#include "src/corvane/workspace/CropPanelRules.h"

#include "src/corvane/engine/CorvaneResources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace OndixCorvane {

namespace {

struct Preset {
    double ratio; // width over height, at least 1; row 0's is the image's own
    int width, height;
};
constexpr Preset kPresetRows[CropPanelRules::kPresets] = {{0, 0, 0},        {1.25, 5, 4}, {4.0 / 3.0, 4, 3}, {1.4, 7, 5},
                                                       {1.5, 6, 4},      {5.0 / 3.0, 5, 3}, {16.0 / 9.0, 16, 9}};
// The fixed ratios lie more than 0.06 apart, so at most one of them can match; a 402 x 300 clip
// (1.34) finds 4:3. If the image itself is 4:3, row 0 is tested first and wins.
constexpr double kMatch = 0.01;

std::string RatioText(int a, int b)
{
    const std::string form = LoadResourceString(IDS_CROP_RATIO);
    std::vector<char> text(form.size() + 32);
    std::snprintf(text.data(), text.size(), form.c_str(), a, b);
    return text.data();
}

} // namespace

std::vector<std::string> CropPanelRules::ListTexts() const
{
    std::vector<std::string> texts{LoadResourceString(IDS_CROP_ORIGINAL)};
    for (int i = 1; i < kPresets; ++i) {
        const Preset& row = kPresetRows[i];
        texts.push_back(m_landscape ? RatioText(row.width, row.height) : RatioText(row.height, row.width));
    }
    return texts;
}

void CropPanelRules::Refresh(const CRect& clip, CSize image)
{
    // Done before the lock is checked, so preset 0 follows the image even while the aspect is
    // locked.
    if (image.cx > 0 && image.cy > 0)
        m_originalRatio = double(std::max(image.cx, image.cy)) / double(std::min(image.cx, image.cy));
    if (m_locked) return;
    const LONG cw = clip.Width(), ch = clip.Height();
    if (cw <= 0 || ch <= 0) return;
    const double ratio = double(std::max(cw, ch)) / double(std::min(cw, ch));
    m_landscape = cw > ch; // a square counts as portrait
    for (int i = 0; i < kPresets; ++i)
        if (std::abs((i == 0 ? m_originalRatio : kPresetRows[i].ratio) - ratio) <= kMatch) {
            m_preset = i;
            return;
        }
    m_custom = CSize(cw, ch);
    m_preset = -1;
}

double CropPanelRules::PresetRatio(int i) const
{
    if (i < 0) return m_landscape ? double(m_custom.cx) / m_custom.cy : double(m_custom.cy) / m_custom.cx;
    const double ratio = i == 0 ? m_originalRatio : kPresetRows[i].ratio;
    return m_landscape ? ratio : 1.0 / ratio;
}

double CropPanelRules::AngleFromRotation(double radians)
{
    const long hundredths = std::lround(radians * 18000.0 / std::numbers::pi);
    // Negating the integer rather than the quotient makes no turn 0.0 and not -0.0.
    return -hundredths / 100.0;
}

double CropPanelRules::RotationFromAngle(double degrees)
{
    return int(degrees * -100) / 18000.0 * std::numbers::pi;
}

// The cast cuts toward zero, so the slider rests on the tenth nearer the middle: 4.57 gives 495
// and -4.57 gives 405.
int CropPanelRules::SliderFromAngle(double degrees) { return 450 - int(degrees * -10.0); }

double CropPanelRules::AngleFromSlider(int position) { return (position - 450) / 10.0; }

} // namespace OndixCorvane
