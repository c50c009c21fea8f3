#pragma once
// The "View Options" page: whether the layout view shows the cells and the margins, the unit
// the studio measures in, and the view's snap grid (shown, spacing, colour), kept in the
// preferences.
#include "src/dialogs/printstudio/PrintOptionsList.h"

class CColourWellButton;
class CPrintLayoutDoc;
class CPrintLayoutView;
class CStudioLengthEdit;
class QCheckBox;
class QComboBox;

class CPrintViewOptionsDlg : public CPrintOptionsListCtrlItemDlg {
public:
    explicit CPrintViewOptionsDlg(CPrintLayoutView& view);

    QCheckBox& GetShowCells() const { return *m_showCells; }
    QCheckBox& GetShowMargins() const { return *m_showMargins; }
    QCheckBox& GetGrid() const { return *m_grid; }
    CStudioLengthEdit& GetSpacing() const { return *m_spacing; }
    CColourWellButton& GetGridColour() const { return *m_gridColour; }
    QComboBox& GetUnits() const { return *m_units; }
    void Refresh(long hint) override;

private:
    void OnUnitChosen();
    void OnSpacingChanged();

    CPrintLayoutView& m_view;
    CPrintLayoutDoc& m_layout;
    QCheckBox* m_showCells;
    QCheckBox* m_showMargins;
    QCheckBox* m_grid;
    CStudioLengthEdit* m_spacing;
    CColourWellButton* m_gridColour;
    QComboBox* m_units;
};
