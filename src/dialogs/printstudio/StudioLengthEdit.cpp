/*
 * A spin box that keeps its length in 1440ths of an inch and multiplies by m_factor to show it in
 * the current unit; a unit that is not a length is shown unscaled.
 */
#include "src/dialogs/printstudio/StudioLengthEdit.h"

#include "src/util/units/UnitTable.h"

#include <QSignalBlocker>

CStudioLengthEdit::CStudioLengthEdit(double minimum, double maximum, double step, QWidget* parent)
    : QDoubleSpinBox(parent), m_minimum(minimum), m_maximum(maximum), m_step(step)
{
    setKeyboardTracking(false);
    setDecimals(3);
    connect(this, &QDoubleSpinBox::valueChanged, this, [this](double shown) { m_length = shown / m_factor; });
    UpdateUnit();
}

void CStudioLengthEdit::UpdateUnit()
{
    const int unit = GetCurrentUnit();
    m_factor = IsLengthUnit(unit) ? GetUnitFactor(unit) / 1440.0 : 1.0;
    // Without the block, setRange could clamp the old number and emit valueChanged, overwriting
    // m_length before setValue below reads it.
    const QSignalBlocker block(this);
    setRange(m_minimum * m_factor, m_maximum * m_factor);
    setSingleStep(m_step * m_factor);
    setSuffix(QString::fromStdString(" " + GetUnitAbbreviation(unit)));
    setValue(m_length * m_factor);
}

void CStudioLengthEdit::SetLength(double length)
{
    m_length = length;
    const QSignalBlocker block(this);
    setValue(length * m_factor);
}

double CStudioLengthEdit::GetLength() const { return value() / m_factor; }
