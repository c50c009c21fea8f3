#pragma once
// The rules of the crop panel (CropDialog) without its window: the seven aspect presets shown
// as width:height in landscape or height:width in portrait, the preset matching a clip, the
// ratio a preset or custom size asks for, and the angle shown: the panel shows the negated
// turn in degrees, the slider 0 to 900 with 450 for none.
#include "platform/win/Geometry.h"

#include <string>
#include <vector>

namespace OndixCorvane {

class CropPanelRules {
public:
    static constexpr int kPresets = 7;

    // The list's texts in the current orientation.
    std::vector<std::string> ListTexts() const;
    // Takes the image's own ratio as preset 0's; unless the aspect is locked, selects the
    // first preset within 0.01 of the clip's ratio, else remembers the clip as the custom
    // size (and its orientation) and selects none.
    void Refresh(const CRect& clip, CSize image);
    // The width-over-height ratio of preset i in the current orientation.
    double PresetRatio(int i) const;

    bool IsLandscape() const { return m_landscape; }
    void ToggleLandscape() { m_landscape = !m_landscape; }
    int GetPreset() const { return m_preset; }
    CSize GetCustomSize() const { return m_custom; }
    bool IsAspectLocked() const { return m_locked; }
    void SetAspectLocked(bool locked) { m_locked = locked; }

    // Panel degrees and the session's turn (radians), the slider's positions.
    static double AngleFromRotation(double radians);
    static double RotationFromAngle(double degrees);
    static int SliderFromAngle(double degrees);
    static double AngleFromSlider(int position);

private:
    double m_originalRatio = 0;
    bool m_landscape = true;
    int m_preset = -1;
    CSize m_custom{1, 1};
    bool m_locked = false;
};

} // namespace OndixCorvane
