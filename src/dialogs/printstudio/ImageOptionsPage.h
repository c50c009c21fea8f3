#pragma once
// The "Image Options" pages: how pictures sit in their cells (fit or fill, turned for the best
// fit), their border and their label (format, font). The print-layout and single-image page
// also hands the choices to the free layout's pictures; the contact-sheet page adds how the
// images are distributed over the cells.
#include "src/dialogs/printstudio/PrintOptionsList.h"

#include "src/importexport/filenames/BatchConvertFileNameFormat.h"

class CColourWellButton;
class CPrintLayoutDoc;
class CStudioLengthEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

class CPrintStudioImageOptionsDlg : public CPrintOptionsListCtrlItemDlg {
public:
    explicit CPrintStudioImageOptionsDlg(CPrintLayoutDoc& layout);

    QRadioButton& GetFit() const { return *m_fit; }
    QRadioButton& GetFill() const { return *m_fill; }
    QCheckBox& GetRotate() const { return *m_rotate; }
    QCheckBox& GetBorder() const { return *m_border; }
    CStudioLengthEdit& GetBorderWidth() const { return *m_borderWidth; }
    CColourWellButton& GetBorderColour() const { return *m_borderColour; }
    QCheckBox& GetLabel() const { return *m_label; }
    QComboBox& GetLabelFormat() const { return *m_format; }
    QPushButton& GetModify() const { return *m_modify; }
    QPushButton& GetFont() const { return *m_font; }
    const CBatchConvertFileNameFormat& GetWorkingFormat() const { return m_working; }
    void Refresh(long hint) override;

protected:
    // freePictures: the free layout's pictures take the fit, fill, rotation and label format too.
    CPrintStudioImageOptionsDlg(CPrintLayoutDoc& layout, bool freePictures);
    QVBoxLayout& Column() const { return *m_column; }
    // Reloads the shared controls; the fit controls enabled as given.
    void LoadImageControls(bool fitEnabled);
    void Changed();

    CPrintLayoutDoc& m_layout;

private:
    void OnFitChanged();
    void OnFormatChosen();
    void OnModify();
    void OnFont();

    bool m_freePictures;
    CBatchConvertFileNameFormat m_working;
    QVBoxLayout* m_column;
    QRadioButton* m_fit;
    QRadioButton* m_fill;
    QCheckBox* m_rotate;
    QCheckBox* m_border;
    CStudioLengthEdit* m_borderWidth;
    CColourWellButton* m_borderColour;
    QCheckBox* m_label;
    QComboBox* m_format;
    QPushButton* m_modify;
    QPushButton* m_font;
};

class CContactSheetImageOptionsDlg : public CPrintStudioImageOptionsDlg {
public:
    explicit CContactSheetImageOptionsDlg(CPrintLayoutDoc& layout);

    QComboBox& GetDistribution() const { return *m_distribution; }
    QSpinBox& GetRepeatCount() const { return *m_repeat; }
    QSpinBox& GetSkip() const { return *m_skip; }
    void Refresh(long hint) override;

private:
    void OnCountChanged();

    QComboBox* m_distribution;
    QSpinBox* m_repeat;
    QSpinBox* m_skip;
    QLabel* m_repeatLabel;
    QLabel* m_skipLabel;
};
