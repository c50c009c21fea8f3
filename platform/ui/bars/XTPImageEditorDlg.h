#pragma once
// CXTPImageEditorDlg: the customise sheet's editor of a button image: a 16 x 16 grid of
// enlarged pixels; a left click paints a pixel in the chosen colour, a right click makes it
// transparent; the colour button chooses the colour. OK gives the edited image.
#include <QDialog>
#include <QImage>

class QPushButton;

class CXTPImageEditorDlg : public QDialog {
public:
    static constexpr int kSize = 16;
    static constexpr int kCell = 12; // screen pixels per image pixel

    // Starts from an image (scaled to 16 x 16), or a transparent one when it is null.
    explicit CXTPImageEditorDlg(const QImage& image, QWidget* parent = nullptr);

    const QImage& GetImage() const { return m_image; }
    QColor GetColour() const { return m_colour; }
    void SetColour(const QColor& colour) { m_colour = colour; }
    // The pixel under a point of the grid widget; false outside it.
    static bool CellAt(QPoint point, QPoint& cell);
    QWidget* GetGrid() const { return m_grid; }

    void Paint(QPoint cell, bool erase);

private:
    QImage m_image;
    QColor m_colour = Qt::black;
    QWidget* m_grid;
};
