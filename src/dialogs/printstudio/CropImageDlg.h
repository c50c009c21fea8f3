#pragma once
// CCropImageDlg: the "Crop Image" dialog of the print studio. The whole image flattened on
// white, the crop drawn over it (the rest shaded, a band with handle marks, thirds), an aspect
// list with custom terms, and "Clear". OK hands back the chosen crop; both OK and Cancel keep
// the window's placement.
#include "src/dialogs/printstudio/CropImageModel.h"

#include <QDialog>
#include <QImage>

class CTavrinDoc;
class QComboBox;
class QDoubleSpinBox;

// The preview: the image fitted into the window, the crop tool driven by the mouse.
class CCropImageView : public QWidget {
public:
    explicit CCropImageView(CropImageModel& model, QImage image, QWidget* parent = nullptr);
    // Where the image lies in the window.
    QRectF ImageRect() const;
    QPointF ToView(CPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double Scale() const;
    CPoint ToImage(QPointF point) const;
    void UpdateCursor();

    CropImageModel& m_model;
    QImage m_image;
};

class CCropImageDlg : public QDialog {
public:
    // cell: the layout cell the crop is for, empty when there is none.
    CCropImageDlg(CTavrinDoc* source, const CRect& crop, const CRect& cell, QWidget* parent = nullptr);

    // After OK: the chosen crop.
    CRect GetCropRect() const { return m_model.GetCrop(); }
    CropImageModel& GetModel() { return m_model; }
    CCropImageView& GetView() const { return *m_view; }

    void accept() override;
    void reject() override;

private:
    void OnAspectChanged();
    void OnClear();
    void ShowModel();

    CropImageModel m_model;
    CCropImageView* m_view;
    QComboBox* m_aspect;
    QDoubleSpinBox* m_width;
    QDoubleSpinBox* m_height;
};
