/*
 * Keeps the number in the edit's text alone, with the slider as a second way to enter it.
 * DropSlider loads the slider from the text and the slider writes back through SetValue; a value
 * the text already holds is not written again.
 */
#include "platform/ui/dialog/UnitSlidingEdit.h"

#include <QIntValidator>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

OUIUnitSlidingEdit::OUIUnitSlidingEdit(QWidget* parent)
    : CEdit(parent), m_button(new QToolButton(this)), m_slider(new QSlider(Qt::Horizontal))
{
    setAlignment(Qt::AlignCenter);
    setValidator(new QIntValidator(m_minimum, m_maximum, this));
    m_button->setArrowType(Qt::DownArrow);
    m_button->setCursor(Qt::ArrowCursor);
    // As a popup the slider is a window of its own, yet the edit still owns and deletes it.
    m_slider->setParent(this, Qt::Popup);
    m_slider->setRange(m_minimum, m_maximum);
    QObject::connect(m_button, &QToolButton::clicked, this, [this] { DropSlider(); });
    QObject::connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (value != (text().toInt())) SetValue(value);
    });
}

void OUIUnitSlidingEdit::SetRange(int minimum, int maximum, int length)
{
    m_minimum = minimum;
    // std::clamp needs ordered bounds, so a maximum below the minimum shrinks the range to the
    // minimum.
    m_maximum = std::max(minimum, maximum);
    setValidator(new QIntValidator(m_minimum, m_maximum, this));
    m_slider->setRange(m_minimum, m_maximum);
    m_slider->setFixedWidth(length);
}

void OUIUnitSlidingEdit::SetValue(int value)
{
    const QString typed = QString::number(std::clamp(value, m_minimum, m_maximum));
    if (typed != text()) setText(typed);
}

bool OUIUnitSlidingEdit::GetValue(int& value) const
{
    bool ok = false;
    const int typed = text().toInt(&ok);
    if (!ok) return false;
    value = std::clamp(typed, m_minimum, m_maximum);
    return true;
}

void OUIUnitSlidingEdit::DropSlider()
{
    // Stays the minimum when the text holds no number, since GetValue then leaves it untouched.
    int value = m_minimum;
    GetValue(value);
    m_slider->setValue(value);
    m_slider->move(mapToGlobal(QPoint(0, height())));
    m_slider->show();
}

void OUIUnitSlidingEdit::resizeEvent(QResizeEvent* event)
{
    CEdit::resizeEvent(event);
    const int side = height();
    m_button->setGeometry(width() - side, 0, side, side);
    // Keeps the text clear of the button.
    setTextMargins(0, 0, side, 0);
}
