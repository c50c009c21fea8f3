#pragma once
// OUIUnitSlidingEdit: a digits-only edit of a whole number in a unit (percent) with a small
// button at its right that drops down a slider over the range; moving the slider writes the
// edit. Every change of the text reaches the parent as EN_CHANGE, as an edit's does.
#include "platform/ui/dialog/DialogControls.h"

class QSlider;
class QToolButton;

class OUIUnitSlidingEdit : public CEdit {
public:
    explicit OUIUnitSlidingEdit(QWidget* parent = nullptr);

    // Values outside the range are kept inside it; the slider is `length` pixels long.
    void SetRange(int minimum, int maximum, int length);
    void SetValue(int value);
    // The typed number kept inside the range; false when the text holds none.
    bool GetValue(int& value) const;
    QSlider* GetSlider() const { return m_slider; }
    // Shows the slider under the edit, at the current value.
    void DropSlider();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_minimum = 0;
    int m_maximum = 100;
    QToolButton* m_button;
    QSlider* m_slider;
};
