#pragma once
// OndixUiGdi::Fader: one value of a filter panel, shown as a slider and a value box. This is
// the fader's state (unit type, range, default, value, the two control ids, the key it is
// stored under, slider steps per unit and an optional rule); the panel's window mirrors it in
// its controls. Values are kept inside the range: a panel never hands its parameters a value
// outside it.
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/PropertyList.h"

#include <memory>
#include <string>

namespace OndixUiGdi {

// Unit types of faders, by the values they carry.
namespace FaderUnit {
constexpr int Pixels = 4;    // lengths in pixels
constexpr int Degrees = 6;   // angles
constexpr int Signed = 9;    // signed amounts and percentages
constexpr int Plain = 12;    // plain numbers
constexpr int Count = 23;    // small counts
constexpr int Stops = 24;    // exposure
constexpr int Clipping = 26; // clipping percentages
} // namespace FaderUnit

// Two conversions of a value: from the slider's value to the value the box shows, and back.
struct Rule {
    virtual ~Rule() = default;
    virtual double SliderToShown(double value) const = 0;
    virtual double ShownToSlider(double value) const = 0;
};

class Fader {
public:
    // sliderId 0: a fader without a slider; an empty key: a fader that is not stored.
    Fader(int unitType, double minimum, double maximum, double defaultValue, int sliderId, int boxId, std::string key);

    std::unique_ptr<Fader> Clone() const { return std::make_unique<Fader>(*this); }

    int GetUnitType() const { return m_unitType; }
    double GetMinimum() const { return m_minimum; }
    double GetMaximum() const { return m_maximum; }
    double GetDefault() const { return m_default; }
    int GetSliderId() const { return m_sliderId; }
    int GetBoxId() const { return m_boxId; }
    const std::string& GetKey() const { return m_key; }
    // The key of the panel's fader map: the slider's id, the box's when there is no slider.
    int GetMapKey() const { return m_sliderId != 0 ? m_sliderId : m_boxId; }

    // Slider positions per unit of value (1 unless a panel asks for finer steps).
    double GetSteps() const { return m_steps; }
    void SetSteps(double steps) { m_steps = steps; }
    const Rule* GetRule() const { return m_rule.get(); }
    void SetRule(std::shared_ptr<const Rule> rule) { m_rule = std::move(rule); }

    // The value; with a scale, a length in image pixels at that preview scale.
    double GetValue() const { return m_value; }
    double GetValue(const O2DLtScale& scale) const;
    int GetIntValue() const;
    int GetIntValue(const O2DLtScale& scale) const;
    // Kept in the range; a value that is not a finite number leaves the value as it was.
    void SetValue(double value);
    // The value as the box shows it, through the rule when there is one.
    double GetEditValue() const { return m_rule ? m_rule->SliderToShown(m_value) : m_value; }
    // The shown value as a length in image pixels at the preview scale.
    double GetEditValue(const O2DLtScale& scale) const;
    int GetIntEditValue() const;
    void SetEditValue(double shown) { SetValue(m_rule ? m_rule->ShownToSlider(shown) : shown); }

    // The slider's positions: round(steps x value), halves away from zero.
    int PositionOf(double value) const;
    double ValueOfPosition(int position) const { return position / m_steps; }

    bool IsEnabled() const { return m_enabled; }
    void Enable(bool enabled) { m_enabled = enabled; }

    // The value under the key. Reading: a stored value is kept in the range, one that is not a
    // finite number gives the default, a missing one leaves the value as it is.
    void GetProperties(IClassProperty& list) const;
    void SetProperties(const IClassProperty& list);

private:
    int m_unitType;
    double m_minimum;
    double m_maximum;
    double m_default;
    double m_value;
    int m_sliderId;
    int m_boxId;
    std::string m_key;
    double m_steps = 1;
    std::shared_ptr<const Rule> m_rule;
    bool m_enabled = true;
};

} // namespace OndixUiGdi
