#pragma once
// CStudioLengthEdit: a number box of the studio's pages holding a length in 1440ths of an inch,
// shown and typed in the program's current unit. It reports a value when the user commits it
// (Enter, leaving the box, a spin step), never while typing; a typed value outside the range
// is held to it.
#include <QDoubleSpinBox>

class CStudioLengthEdit : public QDoubleSpinBox {
public:
    // The range in 1440ths of an inch; the spin step too.
    CStudioLengthEdit(double minimum, double maximum, double step, QWidget* parent = nullptr);

    // Shows the length without reporting it.
    void SetLength(double length);
    double GetLength() const;
    // The box takes the current unit again (its value stays the same length).
    void UpdateUnit();

private:
    double m_minimum, m_maximum, m_step, m_length = 0;
    double m_factor = 1; // shown units per 1440ths
};
