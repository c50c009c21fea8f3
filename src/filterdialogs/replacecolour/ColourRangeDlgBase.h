#pragma once
// CColourRangeDlgBase: what the Replace Colour and Colour Range dialogs share. Both edit a
// colour range (CReplaceColourParams) with three picker buttons that pick, add or subtract
// colours in their own preview view and on the canvas (the canvas picker becomes the current
// tool), and a check box that turns the view from the image to the colour match. A user's
// change refreshes the view and restarts the document's preview; the base's refresh after
// the preview reached the document redraws only the view, so nothing repeats without input.
#include "platform/raster/filters/OwnParams.h"
#include "platform/ui/dialog/DialogTemplate.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"
#include "src/filters/tools/CanvasColourPickerMt.h"
#include "src/filters/tools/ColourPickerTool.h"

#include <array>
#include <memory>
#include <vector>

class CReplaceColourView;
class QTimer;

class CColourRangeDlgBase : public CAdjustmentFilterDlg {
    DECLARE_DYNAMIC(CColourRangeDlgBase)
public:
    static constexpr UINT IDC_VIEW_PLACE = 1815;
    static constexpr UINT IDC_VIEW = 512;
    static constexpr UINT IDC_PICK = 1114, IDC_ADD = 1112, IDC_SUBTRACT = 1862;

    ~CColourRangeDlgBase() override;

    CFilterParams* GetParams() override { return &m_params; }
    void OnPickColour(DWORD colour) override;
    void OnAddColour(DWORD colour) override;
    void OnSubtractColour(DWORD colour) override;
    void RefreshPreview() override;

    CReplaceColourView* GetView() const { return m_view; }
    CColourPickerTool& GetPicker() { return *m_picker; }
    FlexiDlgButton& GetPickerButton(int mode) { return m_pickButtons[size_t(mode)]; }
    // Shows each picker button pressed while the canvas picker is current in its mode.
    void UpdatePickerButtons();

protected:
    // The dialog's template and its "Show Selection" check box.
    CColourRangeDlgBase(UINT templateId, UINT showSelectionId);
    // After the base's initialisation: the preview view over its place, the picker buttons,
    // the canvas picker bound to this dialog.
    void InitColourRange();
    // The picker buttons and the check box; false for other commands.
    bool OnColourRangeCommand(UINT id, WORD code);
    // The preview view drawn again, then the document's preview.
    void UpdatePreviewView();
    // The three picker buttons in the template, left to right from a point (dialog units).
    static void AppendPickerButtons(std::vector<DlgItemTemplate>& items, int left, int top);

    CReplaceColourParams m_params;
    bool m_showSelection = false;

private:
    class CanvasLink : public IColourPickTarget {
    public:
        explicit CanvasLink(CColourRangeDlgBase& dialog) : m_dialog(dialog) {}
        void OnPickColour(DWORD colour) override { m_dialog.OnPickColour(colour); }
        void OnAddColour(DWORD colour) override { m_dialog.OnAddColour(colour); }
        void OnSubtractColour(DWORD colour) override { m_dialog.OnSubtractColour(colour); }

    private:
        CColourRangeDlgBase& m_dialog;
    };

    void OnPickerButton(int mode);
    void OnShowSelection();
    void ChangeRange(DWORD colour, void (CReplaceColourParams::*change)(double, double, double));

    UINT m_showSelectionId;
    std::array<FlexiDlgButton, 3> m_pickButtons;
    CReplaceColourView* m_view = nullptr;
    std::unique_ptr<CColourPickerTool> m_picker;
    CCanvasColourPickerMt* m_canvasPicker = nullptr;
    CanvasLink m_canvasLink{*this};
    QTimer* m_buttonTimer = nullptr;
};
