#pragma once
// CSliderEdit: a slider and an edit that show one number. It is no window: a dialog declares
// one per pair, binds it to two template controls with DDX_SliderEdit and, after the user
// changed one of them, calls UpdateFromSlider or UpdateFromEdit and exchanges again to show
// the other. Positions map to values through the segments of a CSliderEditMapping.
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/SliderCtrlEx.h"
#include "src/dialogs/controls/SliderEditMapping.h"

#include <memory>
#include <string>

class CColourSlider;
class CSliderEdit;
namespace Kernel {
class CGradientSolid;
}

// The edit of a slider pair: text that does not read when it loses the focus is replaced by
// the value of the slider's position.
class CSEEditCtrl : public CEdit {
public:
    CSliderEdit* m_owner = nullptr;

protected:
    void OnKillFocus(CWnd* newFocus) override;
};

class CSliderEdit {
public:
    // A colour ramp gets a CColourSlider, black to white until its ramp is set.
    explicit CSliderEdit(bool colourRamp = false, int trackHeight = 1);
    virtual ~CSliderEdit();
    CSliderEdit(const CSliderEdit&) = delete;
    CSliderEdit& operator=(const CSliderEdit&) = delete;

    // Binds the edit (id 0: none) and the slider on the first exchange, then moves the text
    // and the position.
    void DDX_SliderEdit(CDataExchange* pDX, UINT editId, UINT sliderId);

    // One segment from minimum to maximum; answers the position.
    int SetRange(double minimum, double maximum, double value, double step, int decimals);
    int AddRangeSegment(double firstValue, double lastValue, double step);
    void SetLimits(double minimum, double maximum) { m_mapping.SetLimits(minimum, maximum); }
    // The decimals the text shows (after AddRangeSegment, which leaves them as they were).
    void SetDecimals(int decimals) { m_decimals = decimals; }
    // Clamps and stores the value, its text and its position (the windows show them at the
    // next exchange); answers the position.
    int SetValue(double value);
    double GetValue() const { return m_value; }
    std::string GetText() const { return m_text; }
    int GetPosition() const { return m_position; }
    double UpdateFromEdit();
    double UpdateFromSlider();

    // 0 to 100 by 1.
    void SetPercentRange(double value);
    // 0 to 50 by 1, 55 to 150 by 5, 160 to 500 by 10.
    void SetWidePercentRange(double value);
    // 1, 2 to 98 by 2, 100 to 1000 by 18.
    void SetLargeRange(double value);
    // 0 to 98 by 2, 100 to 1000 by 18.
    void SetLargeRangeFromZero(double value);

    void SetTrackHeight(int height) { m_slider->SetTrackHeight(height); }
    void SetThemedBackground(bool on) { m_slider->SetThemedBackground(on); }
    // The colour track's ramp: two colours, three (the middle one at half way) or a gradient
    // taken over. Ignored by a plain track.
    void SetRamp(COLORREF from, COLORREF to);
    void SetRamp3(COLORREF from, COLORREF middle, COLORREF to);
    void SetRampColours(Kernel::CGradientSolid* gradient);
    // The colour track; null for a plain one.
    CColourSlider* GetColourSlider();
    CSliderCtrlEx& GetSlider() { return *m_slider; }
    CSEEditCtrl& GetEdit() { return m_edit; }
    const CSliderEditMapping& GetMapping() const { return m_mapping; }

    virtual double PositionToValue(int position) const { return m_mapping.PositionToValue(position); }
    virtual int ValueToPosition(double value) const { return m_mapping.ValueToPosition(value); }
    virtual std::string FormatValue(double value) const;

private:
    // Appends the segments (first value, last value, step) and sets the value with no decimals.
    void AppendPreset(const std::vector<CSliderEditMapping::RANGE>& segments, double value);

    CSEEditCtrl m_edit;
    std::unique_ptr<CSliderCtrlEx> m_slider;
    CSliderEditMapping m_mapping;
    std::string m_text;
    int m_position = -1;
    int m_decimals = 0;
    double m_value = -1;
};

// Moves a position between a variable and a slider of the dialog.
void DDX_SliderPos(CDataExchange* pDX, UINT id, int& position);
