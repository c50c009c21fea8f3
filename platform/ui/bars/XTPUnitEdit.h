#pragma once
// Controls of the bridge between the UI library and the kit: the unit edit (a number field
// with spin buttons, limits and a unit) and the font face and font size combos of option bars.
#include "platform/ui/bars/XTPControlWidgets.h"

// A number in a unit, between limits. Committing a typed value notifies the site with
// XTP_CN_VALUECHANGED, a spin step with XTP_CN_SPIN; OnExecute then commits the value
// (XTP_CN_VALUECOMMITTED).
class CXTPUnitEdit : public CXTPWidgetControl {
    DECLARE_DYNCREATE(CXTPUnitEdit)
public:
    CXTPUnitEdit();

    // Parameter words 3 to 5 (counting from 1) are the lower and upper limit (signed) and
    // the unit id; the shown value starts at the lower limit.
    void Init(const CRect& rect, std::span<const UINT> params) override;
    // Sets the limits, the shown value (clamped) and the unit.
    void Initialise(double lower, double upper, double value, int unitId);

    double GetValue() const { return m_value; }
    // Shows a value (clamped to the limits); with notify the site hears of it.
    void SetValue(double value, bool notify = false);
    double GetLowerLimit() const { return m_lower; }
    double GetUpperLimit() const { return m_upper; }
    int GetUnitId() const { return m_unitId; }
    bool HasFocus() const;
    // Whether a spin button is held down.
    bool GetPressed() const { return m_pressed; }

    void OnExecute() override;
    void Copy(const CXTPControl* source, bool recursive = false) override;

protected:
    QWidget* CreateWidget() override;
    void OnSyncAction(QAction* action) override;

private:
    friend class UnitSpinBox;
    void OnSpin(double value);
    void OnTyped(double value);

    double m_lower = 0;
    double m_upper = 100;
    double m_value = 0;
    int m_unitId = 0;
    bool m_pressed = false;
};

// The installed font families, for the text tool's bar.
class CXTPFontFaceToolBarCombo : public CXTPControlComboBox {
    DECLARE_DYNCREATE(CXTPFontFaceToolBarCombo)
public:
    // Fills the list with the installed font families, sorted.
    void InitFonts();
};

// Common font sizes in points, for the text tool's bar.
class CXTPFontSizeToolBarCombo : public CXTPControlComboBox {
    DECLARE_DYNCREATE(CXTPFontSizeToolBarCombo)
public:
    CXTPFontSizeToolBarCombo();
};
