#pragma once
// PanelControlsWnd: the window of a panel whose controls beyond its faders are a few of a
// small set, each bound to the panel through functions: a button that takes a place from the
// image view (shown pressed while the panel's request runs), a text of the place in pixels, a
// drop-down list, a check box and a colour box. The window shows the panel's state again on
// every change the panel reports.
#include "platform/ui/dialog/DialogControls.h"
#include "src/corvane/panels/CvnPluginWnd.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class HSLColourBoxCtrl;
class OUIDirectionCtrl;

namespace OndixCorvane {

class FillGrid;
class FillPanel;
class PatternPreview;

struct PanelControls {
    // The pick button: its picture, tool tip, click and pressed state.
    UINT buttonId = 0;
    QImage buttonArt;
    UINT tooltipId = 0;
    std::function<void()> click;
    std::function<bool()> pressed;
    // The text of the place.
    UINT labelId = 0;
    std::function<std::string()> label;
    // Drop-down lists: their rows' names, the row shown and the row chosen.
    struct List {
        UINT id = 0;
        std::vector<UINT> names;
        std::function<int()> row;
        std::function<void(int)> choose;
    };
    std::vector<List> lists;
    // The check box.
    UINT checkId = 0;
    std::function<bool()> checked;
    std::function<void(bool)> check;
    // The colour box, made in place of its placeholder.
    UINT colourId = 0;
    std::function<COLORREF()> colour;
    std::function<void(COLORREF)> setColour;
    // The direction control, made in place of its placeholder.
    UINT directionId = 0;
    std::function<int()> direction;
    std::function<void(int)> setDirection;
    // The fill chooser of a panel that takes a pattern from the fill library: the category
    // list, the swatch grid and the pattern preview (a click on it opens the advanced part).
    FillPanel* fills = nullptr;
};

class PanelControlsWnd : public CvnPluginWnd {
public:
    PanelControlsWnd(CvnPlugin& panel, PanelControls controls);

    void Refresh() override;
    FlexiDlgButton& GetButton() { return m_button; }
    // The list of the control id; null for none.
    CComboBox* GetList(UINT id) const;
    std::string GetLabelText() const;
    CButton* GetCheckBox() const;
    HSLColourBoxCtrl* GetColourBox() const { return m_colourBox; }
    OUIDirectionCtrl* GetDirectionControl() const { return m_direction; }
    FillGrid* GetFillGrid() const { return m_grid; }
    PatternPreview* GetPatternPreview() const { return m_preview; }
    CComboBox& GetCategoryList() { return m_categories; }

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnColourNotify(WPARAM wParam, LPARAM lParam);

private:
    PanelControls m_controls;
    FlexiDlgButton m_button;
    std::vector<std::unique_ptr<CComboBox>> m_lists; // as the controls' lists
    // Children of the window.
    HSLColourBoxCtrl* m_colourBox = nullptr;
    OUIDirectionCtrl* m_direction = nullptr;
    FillGrid* m_grid = nullptr;
    PatternPreview* m_preview = nullptr;
    CComboBox m_categories;
    void CreateFillChooser();
    bool m_created = false;
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
