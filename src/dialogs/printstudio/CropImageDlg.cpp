/*
 * Shows a document, flattened once into an image, and lets the user choose a crop on it with the
 * mouse or by aspect ratio. The crop and its tool live in one model that the view and the dialog
 * share: the view turns mouse positions into image pixels for the tool, and the dialog passes on
 * the aspect list and its terms. A drag runs through Hover, BeginDrag, DragTo and EndDrag, and
 * painting reads the crop back from the model. Nothing is applied to the document here; the caller
 * reads the crop after OK.
 */
#include "src/dialogs/printstudio/CropImageDlg.h"

#include "platform/ui/BitmapImage.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/dialogs/printstudio/WindowGeometryValue.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const char* const kCropPlacementName = "CropImageInfo";
// View pixels, so the band and its marks keep their size at every image scale.
constexpr int kBand = 6, kMarkLength = 16;
const QColor kShade(0x3F, 0x3F, 0x3F, 127);
const QColor kBandColour(0xBF, 0xBF, 0xBF);
const QColor kMarkColour(0xDF, 0xDF, 0xDF);
const QColor kThirdsColour(0xDF, 0xDF, 0xDF, 159);

CSize ImageSize(CTavrinDoc* source) { return source ? source->GetCanvasRect().Size() : CSize(); }

// The document's visible layers on white; transparent areas show white.
QImage PreviewImage(CTavrinDoc* source)
{
    // Without a document or a flattened bitmap the image is null, and paintEvent then draws the
    // crop with no picture under it.
    if (!source) return QImage();
    const Kernel::CPtr<LockedBitmap> flat = CDocumentFlattener(source).FlattenOnWhite(false, true);
    return flat ? BitmapToImage(*flat) : QImage();
}

// The cursor of each handle, by handle.
constexpr Qt::CursorShape kHandleCursors[CCropTool::kHandleCount] = {
    Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
    Qt::SizeHorCursor,   Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor};

// Translates Qt's modifiers into the flags DragTo takes; both bits can be set at once.
UINT KeyFlags(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? CConstrainMan::kShift : 0) |
           (modifiers & Qt::ControlModifier ? CConstrainMan::kCtrl : 0);
}

} // namespace

CCropImageView::CCropImageView(CropImageModel& model, QImage image, QWidget* parent)
    : QWidget(parent), m_model(model), m_image(std::move(image))
{
    // The cursor follows the hovered handle, which needs move events while no button is down; Qt
    // sends those only with tracking on.
    setMouseTracking(true);
    setMinimumSize(200, 200);
}

// View pixels per image pixel, the smaller of the two fits so that the whole image shows. The
// margin of 16 leaves room for the band on both sides: a 920 x 460 image in a 200 x 200 view gets
// min(184 / 920, 184 / 460) = 0.2. An empty image gives 1, and the lower bound keeps the result
// above zero because callers divide by it.
double CCropImageView::Scale() const
{
    const CSize size = m_model.GetImageSize();
    if (size.cx <= 0 || size.cy <= 0) return 1.0;
    const int margin = 2 * (kBand + 2);
    return std::max(1e-6, std::min(double(width() - margin) / size.cx, double(height() - margin) / size.cy));
}

// Centred in the widget and computed afresh at each call, so a resize needs no bookkeeping. The
// 920 x 460 image at 0.2 covers 184 x 92 from (8, 54) in a 200 x 200 view.
QRectF CCropImageView::ImageRect() const
{
    const CSize size = m_model.GetImageSize();
    const double scale = Scale();
    QRectF rect(0, 0, size.cx * scale, size.cy * scale);
    rect.moveCenter(QRectF(this->rect()).center());
    return rect;
}

QPointF CCropImageView::ToView(CPoint point) const
{
    const QRectF image = ImageRect();
    return image.topLeft() + QPointF(point.x, point.y) * Scale();
}

// The inverse of ToView, rounded to whole pixels: with the image at (8, 54) and a scale of 0.2,
// the view point (28, 64) becomes (100, 50). The result is not held to the image, so a pointer
// beside it gives negative or too large coordinates; the tool clamps where it has to.
CPoint CCropImageView::ToImage(QPointF point) const
{
    const QPointF at = (point - ImageRect().topLeft()) / Scale();
    return CPoint(LONG(std::lround(at.x())), LONG(std::lround(at.y())));
}

void CCropImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRectF image = ImageRect();
    if (!m_image.isNull()) painter.drawImage(image, m_image);
    const CRect crop = m_model.GetCrop();
    const QRect r = QRectF(ToView(crop.TopLeft()), ToView(crop.BottomRight())).toRect();
    // Only the image outside the crop is darkened.
    QPainterPath shade;
    // The crop lies in both rectangles, so the odd-even rule leaves it out of the fill.
    shade.addRect(image);
    shade.addRect(r);
    shade.setFillRule(Qt::OddEvenFill);
    painter.fillPath(shade, kShade);
    // A band just outside the crop, with marks at its corners and edge midpoints.
    const QRect g = r.adjusted(-kBand, -kBand, kBand, kBand);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBandColour);
    // A painter path fills by the odd-even rule unless told otherwise, so the two nested
    // rectangles paint only the ring between them.
    painter.drawPath([&] {
        QPainterPath band;
        band.addRect(g);
        band.addRect(r);
        return band;
    }());
    const auto bar = [&](int x, int y, int w, int h) { painter.fillRect(x, y, w, h, kMarkColour); };
    for (const bool right : {false, true})
        for (const bool bottom : {false, true}) {
            // The far edges are taken as x + width, since QRect::right() lies one pixel short of
            // that. Each corner gets a horizontal and a vertical bar, which together form an L
            // within the band.
            const int x = right ? g.x() + g.width() - kMarkLength : g.x();
            const int y = bottom ? g.y() + g.height() - kBand : g.y();
            bar(x, y, kMarkLength, kBand);
            bar(right ? g.x() + g.width() - kBand : g.x(), bottom ? g.y() + g.height() - kMarkLength : g.y(), kBand, kMarkLength);
        }
    const int midX = g.x() + g.width() / 2, midY = g.y() + g.height() / 2;
    bar(midX - kMarkLength / 2, g.y(), kMarkLength, kBand);
    bar(midX - kMarkLength / 2, g.y() + g.height() - kBand, kMarkLength, kBand);
    bar(g.x(), midY - kMarkLength / 2, kBand, kMarkLength);
    bar(g.x() + g.width() - kBand, midY - kMarkLength / 2, kBand, kMarkLength);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(kMarkColour);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so this outline
    // runs just outside the crop on all four sides.
    painter.drawRect(r.adjusted(-1, -1, 0, 0));
    // The thirds.
    painter.setPen(kThirdsColour);
    for (int i = 1; i <= 2; ++i) {
        // Multiplying before dividing keeps the integer thirds close: a height of 100 gives lines
        // at 33 and 66.
        painter.drawLine(r.left(), r.top() + r.height() * i / 3, r.left() + r.width() - 1, r.top() + r.height() * i / 3);
        painter.drawLine(r.left() + r.width() * i / 3, r.top(), r.left() + r.width() * i / 3, r.top() + r.height() - 1);
    }
}

// Follows the tool's mode, so it has to run after the call that changes it. Drawing has no case of
// its own and keeps the cursor that was set before the press.
void CCropImageView::UpdateCursor()
{
    const CCropTool& tool = m_model.GetTool();
    switch (tool.GetMode()) {
    case CCropTool::Outside: setCursor(Qt::CrossCursor); break;
    case CCropTool::Inside:
    case CCropTool::Moving: setCursor(Qt::SizeAllCursor); break;
    case CCropTool::OnHandle:
    case CCropTool::Resizing: setCursor(kHandleCursors[tool.GetHandle()]); break;
    default: break;
    }
}

void CCropImageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    CCropTool& tool = m_model.GetTool();
    const CPoint point = ToImage(event->position());
    // BeginDrag chooses the kind of drag from the last hover, so the hover is redone at the exact
    // point of the press. The reciprocal of the scale is the number of image pixels under one view
    // pixel, 5 at a scale of 0.2.
    tool.Hover(point, 1.0 / Scale());
    tool.BeginDrag(point);
    UpdateCursor();
}

void CCropImageView::mouseMoveEvent(QMouseEvent* event)
{
    CCropTool& tool = m_model.GetTool();
    const CPoint point = ToImage(event->position());
    // Hovering during a drag would overwrite the mode and the handle the drag depends on.
    if (tool.IsDragging()) {
        tool.DragTo(point, KeyFlags(event->modifiers()));
        repaint();
    } else {
        tool.Hover(point, 1.0 / Scale());
    }
    UpdateCursor();
}

void CCropImageView::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go of another button must not end a drag of the left one.
    if (event->button() != Qt::LeftButton) return;
    m_model.GetTool().EndDrag();
    // EndDrag may have put the earlier crop back, so the view is drawn again.
    update();
    UpdateCursor();
}

// The model is declared before the view and so is built first; the view keeps a reference to it.
// Widgets made without a parent get one when the layouts take them in.
CCropImageDlg::CCropImageDlg(CTavrinDoc* source, const CRect& crop, const CRect& cell, QWidget* parent)
    : QDialog(parent), m_model(ImageSize(source), crop, cell.Size()),
      m_view(new CCropImageView(m_model, PreviewImage(source))), m_aspect(new QComboBox), m_width(new QDoubleSpinBox),
      m_height(new QDoubleSpinBox)
{
    setWindowTitle("Crop Image");
    setMinimumSize(450, 400);
    resize(560, 470);
    m_aspect->setObjectName("aspect");
    // The entries go in the model's order, so a list index is also the model's aspect index.
    for (const CropAspect aspect : m_model.GetAspects()) m_aspect->addItem(CropImageModel::AspectText(aspect));
    for (QDoubleSpinBox* term : {m_width, m_height}) {
        term->setDecimals(3);
        term->setRange(CropImageModel::kMinTerm, CropImageModel::kMaxTerm);
        term->setValue(1.0);
    }
    m_width->setObjectName("widthTerm");
    m_height->setObjectName("heightTerm");

    auto* ok = new QPushButton("OK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel");
    auto* clear = new QPushButton("Clear");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {ok, cancel, clear}) buttons->addWidget(button);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_view, 1);
    top->addLayout(buttons);
    auto* aspectRow = new QHBoxLayout;
    aspectRow->addWidget(new QLabel("Aspect Ratio:"));
    aspectRow->addWidget(m_aspect);
    aspectRow->addWidget(m_width);
    aspectRow->addWidget(new QLabel("x"));
    aspectRow->addWidget(m_height);
    aspectRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top, 1);
    column->addLayout(aspectRow);

    // Comes after the default size above, which a restored placement can then replace.
    RestoreWindowGeometryValue(*this, kCropPlacementName);

    // Fills the controls before any signal is connected.
    ShowModel();
    connect(m_aspect, &QComboBox::activated, this, &CCropImageDlg::OnAspectChanged);
    for (QDoubleSpinBox* term : {m_width, m_height})
        connect(term, &QDoubleSpinBox::valueChanged, this, &CCropImageDlg::OnAspectChanged);
    connect(clear, &QPushButton::clicked, this, &CCropImageDlg::OnClear);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CCropImageDlg::ShowModel()
{
    // A changed term would otherwise signal OnAspectChanged, which refits the crop and calls back
    // into this method.
    const QSignalBlocker blockAspect(m_aspect), blockWidth(m_width), blockHeight(m_height);
    m_aspect->setCurrentIndex(m_model.GetAspectIndex());
    m_width->setValue(m_model.GetWidthTerm());
    m_height->setValue(m_model.GetHeightTerm());
    m_width->setEnabled(m_model.AreTermsEnabled());
    m_height->setEnabled(m_model.AreTermsEnabled());
    m_view->update();
}

// Serves the list and both spin boxes alike. The terms go to the model before the index, so that
// choosing "Custom" fits the crop to the numbers on show.
void CCropImageDlg::OnAspectChanged()
{
    // The spin boxes hold their values to the terms' range.
    m_model.SetCustomTerms(m_width->value(), m_height->value());
    m_model.SetAspectIndex(m_aspect->currentIndex());
    ShowModel();
}

void CCropImageDlg::OnClear()
{
    m_model.Clear();
    ShowModel();
}

void CCropImageDlg::accept()
{
    SaveWindowGeometryValue(*this, kCropPlacementName);
    QDialog::accept();
}

// Qt also comes here for Escape and for the window's close button, so those keep the placement
// too.
void CCropImageDlg::reject()
{
    SaveWindowGeometryValue(*this, kCropPlacementName);
    QDialog::reject();
}
