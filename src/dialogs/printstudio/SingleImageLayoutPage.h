#pragma once
// The "Layout" page of single-image mode: the image's print size (its own, the page, a preset
// or typed), its place on the page (centred or typed) and tiled printing with its overlap.
#include "src/dialogs/printstudio/PlacementEdits.h"
#include "src/dialogs/printstudio/PrintOptionsList.h"

class CKPrintInfo;
class CPrintLayoutDoc;
class CPrintLayoutView;
class CStudioLengthEdit;
class QCheckBox;
class QComboBox;
class QLabel;

class CSingleImagePrintLayoutDlg : public CPrintOptionsListCtrlItemDlg {
public:
    CSingleImagePrintLayoutDlg(CPrintLayoutView& view, CKPrintInfo& settings);

    QComboBox& GetSize() const { return *m_edits.size; }
    CStudioLengthEdit& GetWidth() const { return *m_edits.width; }
    CStudioLengthEdit& GetHeight() const { return *m_edits.height; }
    CStudioLengthEdit& GetLeft() const { return *m_edits.left; }
    CStudioLengthEdit& GetTop() const { return *m_edits.top; }
    QCheckBox& GetCentre() const { return *m_centre; }
    QCheckBox& GetMaintainAspectRatio() const { return *m_aspect; }
    QCheckBox& GetTiled() const { return *m_tiled; }
    CStudioLengthEdit& GetOverlap() const { return *m_overlap; }
    void Refresh(long hint) override;

private:
    bool HasPicture() const;
    void OnSizeChosen();
    void OnSizeChanged(bool width);
    void OnPositionChanged();
    void OnCentre(bool centre);
    void OnTiling();
    void Enable();

    CPrintLayoutView& m_view;
    CPrintLayoutDoc& m_layout;
    CKPrintInfo& m_settings;
    PlacementEdits m_edits;
    QCheckBox* m_centre;
    QCheckBox* m_aspect;
    QCheckBox* m_tiled;
    QLabel* m_overlapLabel;
    CStudioLengthEdit* m_overlap;
};
