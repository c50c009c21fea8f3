#pragma once
// The rules of the unit edit (CEditUnit) without its window: a value held in internal units
// (1/1440 inch for lengths, hundredths of a degree for angles, plain numbers otherwise),
// shown in a display unit, typed with or without a unit word, kept in a range, stepped by a
// spin that may wrap round a full turn.
#include <optional>
#include <string>
#include <string_view>

// Texts longer than this are cut before they are read.
constexpr size_t kUnitTextLimit = 63;

class CEditUnitModel {
public:
    // Takes the unit's default range, the last valid value (the minimum, or 0 when that is
    // negative), whether a full turn wraps, the scale and the step.
    void InitUnit(int unit, int decimals, int width);
    // Wraps when the range is exactly a full turn of unit 8 or 9.
    void SetRange(double minimum, double maximum);
    // The range as a dialog's validation gives it; while loading it also decides whether a
    // turn from 0 to at least 35999 hundredths of a degree (or 2 pi radians) wraps.
    void SetExchangeRange(double minimum, double maximum, bool loading);
    // The nearest of 0.01, 0.02, 0.05 ... 100 display units at or above the step; a larger
    // step is kept as it is.
    void SetSpinStep(double step);
    // Changes the unit and the scale (not the step).
    void SetUnit(int unit);

    // The value in the display unit, with the unit's abbreviation.
    std::string Format(double value) const;
    // The text's value in internal units; empty when it does not read as a number of the unit.
    std::optional<double> Parse(std::string_view text) const;
    bool InRange(double value) const { return value >= m_min && value <= m_max; }
    // The text's value when it reads and lies within the range.
    std::optional<double> ParseInRange(std::string_view text) const;

    // A spin step from the shown text (or the last valid value when that does not read) by
    // the scroll code: 0 up, 1 down, others none; wrapped and clamped. Answers the new text.
    std::string Step(std::string_view text, int code) const;
    // The text a commit shows: the value formatted again when it reads within the range,
    // else the text as typed.
    std::string Commit(std::string_view text) const;
    // The text for a value that the program shows: formatted within the range (the value then
    // becomes the last valid one), the placeholder text outside it.
    std::string ShowValue(double value);

    int GetUnit() const { return m_unit; }
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    double GetStep() const { return m_step; }
    double GetScale() const { return m_scale; }
    bool Wraps() const { return m_wraps; }
    double GetLastValid() const { return m_lastValid; }
    void SetLastValid(double value) { m_lastValid = value; }
    void SetReversed(bool reversed) { m_reversed = reversed; }
    void SetPlaceholder(std::string text) { m_placeholder = std::move(text); }
    int GetDecimals() const { return m_decimals; }
    int GetWidth() const { return m_width; }

private:
    void UpdateScale();

    int m_unit = -1;
    int m_decimals = 0;
    int m_width = 0;
    double m_min = 0;
    double m_max = 0;
    double m_lastValid = 0;
    double m_step = 1;
    double m_scale = 1;
    bool m_wraps = false;
    bool m_reversed = false;
    std::string m_placeholder;
};

// How a dialog's variable takes a value read from a unit edit.
enum class UnitValueType { Word, Int, Float, Double };
// The value as the variable's type holds it: the low 16 bits truncated towards zero, rounded
// to the nearest int (halves up), or unchanged.
double StoreUnitValue(double value, UnitValueType type);
