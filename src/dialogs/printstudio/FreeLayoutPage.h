#pragma once
// The "Layout" page of print-layout mode: the position and size of the picture selected in the
// layout view, typed or taken from a preset print size; "Add" places an empty cell in the
// middle of the page, "Delete" removes the selected one and "Clear" empties it.
#include "src/dialogs/printstudio/PlacementEdits.h"
#include "src/dialogs/printstudio/PrintOptionsList.h"

class CLayoutPicture;
class CPrintLayoutDoc;
class CPrintLayoutView;
class CStudioLengthEdit;
class QCheckBox;
class QComboBox;
class QPushButton;

class CPrintLayoutOptionsDlg : public CPrintOptionsListCtrlItemDlg {
public:
    explicit CPrintLayoutOptionsDlg(CPrintLayoutView& view);

    QComboBox& GetSize() const { return *m_edits.size; }
    CStudioLengthEdit& GetWidth() const { return *m_edits.width; }
    CStudioLengthEdit& GetHeight() const { return *m_edits.height; }
    CStudioLengthEdit& GetLeft() const { return *m_edits.left; }
    CStudioLengthEdit& GetTop() const { return *m_edits.top; }
    QCheckBox& GetMaintainAspectRatio() const { return *m_aspect; }
    QPushButton& GetAdd() const { return *m_add; }
    QPushButton& GetDelete() const { return *m_delete; }
    QPushButton& GetClear() const { return *m_clear; }
    void Refresh(long hint) override;

private:
    CLayoutPicture* Selected() const;
    // Runs the change of the selected picture between the layout's "changing" and "changed" hints.
    template <class Change>
    void ChangePicture(Change change);
    void OnSizeChosen();
    void OnPositionCommitted();
    void OnSizeCommitted(bool width);
    void OnAdd();
    void OnDelete();
    void LoadControls();

    CPrintLayoutView& m_view;
    CPrintLayoutDoc& m_layout;
    double m_leftValue = 0, m_topValue = 0, m_widthValue = 4320, m_heightValue = 2880;
    PlacementEdits m_edits;
    QCheckBox* m_aspect;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_clear;
};
