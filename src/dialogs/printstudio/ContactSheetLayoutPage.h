#pragma once
// The "Layout" page of contact-sheet mode: rows and columns, cell size, gaps and margins of
// the grid, each edit refitting the others to the page (see ContactSheetGrid).
#include "src/dialogs/printstudio/PrintOptionsList.h"

class CMarginEdits;
class CPrintLayoutDoc;
class CStudioLengthEdit;
class QSpinBox;

class CContactSheetLayoutDlg : public CPrintOptionsListCtrlItemDlg {
public:
    explicit CContactSheetLayoutDlg(CPrintLayoutDoc& layout);

    QSpinBox& GetRows() const { return *m_rows; }
    QSpinBox& GetColumns() const { return *m_columns; }
    CStudioLengthEdit& GetCellWidth() const { return *m_cellWidth; }
    CStudioLengthEdit& GetCellHeight() const { return *m_cellHeight; }
    CStudioLengthEdit& GetGapX() const { return *m_gapX; }
    CStudioLengthEdit& GetGapY() const { return *m_gapY; }
    CMarginEdits& GetMargins() const { return *m_margins; }
    void Refresh(long hint) override;

private:
    // The layout's grid changed: the edits show it and the layout's views hear it.
    void Changed();

    CPrintLayoutDoc& m_layout;
    QSpinBox* m_rows;
    QSpinBox* m_columns;
    CStudioLengthEdit* m_cellWidth;
    CStudioLengthEdit* m_cellHeight;
    CStudioLengthEdit* m_gapX;
    CStudioLengthEdit* m_gapY;
    CMarginEdits* m_margins;
};
