/*
 * Shows a small image as enlarged cells and lets mouse presses change single pixels. The grid
 * widget holds no picture of its own: it paints from the dialog's image, and on a press it turns
 * the point into a cell with CellAt, calls Paint and requests a repaint.
 */
#include "platform/ui/bars/XTPImageEditorDlg.h"

#include "platform/common/ResString.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr UINT kColourButtonText = 17973;

class CImageEditorGrid : public QWidget {
public:
    CImageEditorGrid(CXTPImageEditorDlg& editor, QWidget* parent) : QWidget(parent), m_editor(editor)
    {
        // 16 cells of 12 pixels plus 1 make 193: drawRect puts the right and bottom outline of the
        // last cell at pixel 192.
        setFixedSize(CXTPImageEditorDlg::kSize * CXTPImageEditorDlg::kCell + 1, CXTPImageEditorDlg::kSize * CXTPImageEditorDlg::kCell + 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The white ground shows through wherever an image pixel is transparent.
        painter.fillRect(rect(), Qt::white);
        const QImage& image = m_editor.GetImage();
        for (int y = 0; y < CXTPImageEditorDlg::kSize; ++y)
            for (int x = 0; x < CXTPImageEditorDlg::kSize; ++x) {
                const QRect cell(x * CXTPImageEditorDlg::kCell, y * CXTPImageEditorDlg::kCell, CXTPImageEditorDlg::kCell, CXTPImageEditorDlg::kCell);
                painter.fillRect(cell, image.pixelColor(x, y));
                painter.setPen(Qt::lightGray);
                painter.drawRect(cell);
            }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        QPoint cell;
        if (CXTPImageEditorDlg::CellAt(event->position().toPoint(), cell)) {
            m_editor.Paint(cell, event->button() == Qt::RightButton);
            update();
        }
    }

private:
    CXTPImageEditorDlg& m_editor;
};

} // namespace

// Converting to ARGB32 gives every image an alpha channel, which erasing needs. Scaling ignores
// the aspect ratio, so a 32 x 16 image is squeezed to 16 x 16.
CXTPImageEditorDlg::CXTPImageEditorDlg(const QImage& image, QWidget* parent)
    : QDialog(parent), m_image(image.isNull() ? QImage(kSize, kSize, QImage::Format_ARGB32)
                                              : image.convertToFormat(QImage::Format_ARGB32).scaled(kSize, kSize))
{
    // A QImage made from a size alone has undefined pixels until it is filled.
    if (image.isNull()) m_image.fill(Qt::transparent);
    m_grid = new CImageEditorGrid(*this, this);
    auto* colour = new QPushButton(QString::fromStdString(OCResString(kColourButtonText).str()), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(colour);
    layout->addWidget(buttons);
    connect(colour, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(m_colour, this, QString(), QColorDialog::ShowAlphaChannel);
        if (chosen.isValid()) m_colour = chosen;
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool CXTPImageEditorDlg::CellAt(QPoint point, QPoint& cell)
{
    // Tested before dividing, because -5 / 12 is 0 and would count as the first cell. At the other
    // end 191 gives cell 15, while 192 gives 16 and is refused.
    if (point.x() < 0 || point.y() < 0) return false;
    cell = QPoint(point.x() / kCell, point.y() / kCell);
    return cell.x() < kSize && cell.y() < kSize;
}

void CXTPImageEditorDlg::Paint(QPoint cell, bool erase)
{
    if (cell.x() < 0 || cell.y() < 0 || cell.x() >= kSize || cell.y() >= kSize) return;
    m_image.setPixelColor(cell, erase ? QColor(Qt::transparent) : m_colour);
}
