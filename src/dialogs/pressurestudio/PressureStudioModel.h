#pragma once
// The rules of the pressure dialog without its window: the working copy of the response
// curves, the pen end whose curve is shown, resetting and saving that curve, and what OK hands
// back to the application.
#include "platform/geom2d/O2DCurve.h"
#include "src/tablet/PressureProfiles.h"

#include <memory>
#include <string>

class CTabletInput;

class CPressureStudioModel {
public:
    // Works on a copy of the input's curves (none without input).
    explicit CPressureStudioModel(CTabletInput* input);

    int GetCurrentCursor() const { return m_cursor; }
    // Makes the cursor current: the shown curve is kept as the old cursor's, and the answer
    // is the new cursor's curve to show (the diagonal, which it takes, when it had none).
    // Null when the cursor is current already.
    std::unique_ptr<O2DCurve> ChangeCursor(int cursor, const O2DCurve& shown);
    // The current cursor is left without a curve; the answer is the diagonal to show.
    std::unique_ptr<O2DCurve> Reset();
    // OK: the shown curve becomes the current cursor's, the curves go to the application and
    // are stored, the function map is stored when it changed, and pressure input is set.
    void Accept(const O2DCurve& shown, bool pressureInput, bool functionsModified);
    // Appends the curve to the response profiles under the label and stores them, loading
    // them first when they were never read.
    static void SaveProfile(const O2DCurve& curve, const std::string& label);
    const CPressureInputResponseCurves* GetWorkingCurves() const { return m_curves.get(); }

    // The pressure as a percentage of the range ("0%" for none).
    static std::string PressureText(int pressure, int range);

private:
    CTabletInput* m_input;
    std::unique_ptr<CPressureInputResponseCurves> m_curves;
    int m_cursor = -1;
};
