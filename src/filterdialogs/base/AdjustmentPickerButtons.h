#pragma once
// CAdjustmentPickerButtons: the picker buttons of the Levels and Curves dialogs and their
// Adjustments tab pages: Set Black Point, Set White Point and, for curves, Add Control Point.
// A click selects the button's picker tool; a button shows pressed while its picker is the
// current tool (checked every 50 ms, as the tool can change from anywhere).
#include "platform/ui/dialog/DialogTemplate.h"
#include "platform/ui/dialog/FlexiDlgButton.h"

#include <array>
#include <functional>
#include <vector>

class CDialog;
class QTimer;

class CAdjustmentPickerButtons {
public:
    static constexpr UINT IDC_BLACK_POINT = 1804;
    static constexpr UINT IDC_WHITE_POINT = 1806;
    static constexpr UINT IDC_CURVE_POINT = 1807;

    // The buttons in a row from (left, top), each 14 units square; the curve point one only
    // when asked.
    static void AppendTemplateItems(std::vector<DlgItemTemplate>& items, int left, int top, bool curvePoint);

    // After the host's controls exist: the buttons take their places and pictures.
    void Create(CDialog& host);
    // A click of one of the buttons selects its picker; false for another control.
    bool OnCommand(UINT id, UINT code);
    // Each button pressed exactly while its picker is the current tool.
    void UpdatePressed();
    // The button of the id; null when the host has none.
    const FlexiDlgButton* GetButton(UINT id) const;

    // Runs before the curves picker is selected (a page hands it its channel).
    std::function<void()> beforeCurvePicker;

private:
    std::array<FlexiDlgButton, 3> m_buttons;
    std::array<bool, 3> m_present{};
    QTimer* m_timer = nullptr;
};
