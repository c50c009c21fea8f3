/*
 * Keeps the dialog's numbers within bounds and steps the preview playback. Typed text passes
 * through NumberFromText into the setters; the frame count is bounded on reading, the delay on
 * storing. StartPlayback fixes the step from the frame count, and AdvancePlayback then moves the
 * position until it returns false.
 */
#include "src/panels/animation/AnimationEffectsModel.h"

#include "platform/common/OCFormatString.h"
#include "platform/raster/filters/FilterTypes.h"
#include "src/panels/animation/AnimationEffectRenderer.h"

#include <algorithm>
#include <cstdlib>

std::span<const int> CAnimationEffectsModel::EffectTypes()
{
    static constexpr int kTypes[] = {FilterType::Twirl,      FilterType::Ripple,     FilterType::PinchPunch,
                                     FilterType::Wave,       FilterType::MotionBlur, FilterType::RadialBlur,
                                     FilterType::ZoomBlur,   FilterType::Fragment,   FilterType::LensFlare,
                                     FilterType::Emboss,     FilterType::AddNoise,   FilterType::Mosaic,
                                     FilterType::AverageBlur, FilterType::Solarize,  FilterType::Median};
    return kTypes;
}

// 4 and 4 give 10 new frames; 2 and 6 give 5 existing ones.
void CAnimationEffectsModel::SetFrameRange(int first, int last)
{
    m_first = first;
    m_createNew = first == last;
    m_count = m_createNew ? 10 : last - first + 1;
}

// Bounding on reading keeps the typed number: 1 counts as 2 with ping-pong and as 1 again without
// it.
int CAnimationEffectsModel::GetFrameCount() const
{
    return std::clamp(m_count, CAnimationEffectRenderer::LeastFrameCount(m_pingPong), kMaxFrameCount);
}

int CAnimationEffectsModel::NumberFromText(const std::string& text)
{
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // The limits lie one beyond the delay range, so an excessive entry still differs from the
    // clamped delay and the dialog can tell.
    return int(std::clamp<long long>(value, -kMaxDelay - 1, kMaxDelay + 1));
}

void CAnimationEffectsModel::SetDelay(int milliseconds) { m_delay = std::clamp(milliseconds, 0, kMaxDelay); }

void CAnimationEffectsModel::ZoomIn() { m_zoom = std::min(m_zoom * 2, kMaxZoom); }

void CAnimationEffectsModel::ZoomOut() { m_zoom = std::max(m_zoom / 2, kMinZoom); }

std::string CAnimationEffectsModel::GetZoomText() const
{
    if (m_zoom >= 1.0) return OCFormatString("%i:1", int(m_zoom)).str();
    return OCFormatString("1:%i", int(1.0 / m_zoom)).str();
}

void CAnimationEffectsModel::StartPlayback()
{
    const int n = GetFrameCount();
    // GetFrameCount gives at least 2 with ping-pong, so n / 2 is never 0. Above 100 frames 100 / n
    // is 0, hence the minimum of 1.
    m_step = std::max(1, m_pingPong ? 100 / (n / 2) : 100 / n);
    m_position = 0;
    m_playing = true;
}

bool CAnimationEffectsModel::AdvancePlayback()
{
    if (!m_playing) return false;
    const int next = m_position + m_step;
    // An overshoot lands on 100 first: a step of 33 runs 0, 33, 66, 99, 100. With ping-pong it
    // then returns through 67, 34 and 1 to 0 and stops.
    if (m_step > 0 && next > 100) {
        if (m_position < 100) {
            m_position = 100;
        } else if (m_pingPong) {
            m_step = -m_step;
            m_position = 100 + m_step;
        } else {
            m_playing = false;
        }
    } else if (next < 0) {
        if (m_position > 0) m_position = 0;
        else m_playing = false;
    } else {
        m_position = next;
    }
    return m_playing;
}
