/*
 * Runs a modal window in which brush marks and two settings are turned into a per-pixel cover, and
 * on acceptance multiplies that cover into the alpha of a copy of the source. SetSourceImage has
 * to come before DoImage, which builds the window on first use from the stored source. Strokes go
 * from the canvas to the cutter as marks, and the end of a stroke or a changed setting requests a
 * cut. The result comes back through ShowCut, which stores the cover that accept later reads. The
 * output stays null until accept has run with a cover.
 */
#include "src/dialogs/cutout/CutoutStudioDlg.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "src/dialogs/cutout/CutoutCanvas.h"
#include "src/dialogs/cutout/CutoutStrings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr int kDefaultBrushRadius = 12;
constexpr int kDefaultSmoothness = 50;
constexpr int kDefaultEdgeWidth = 2;
constexpr int kMaxEdgeWidth = 20;

// Converts from UTF-8, which is how fromStdString reads its bytes.
QString Caption(UINT id) { return QString::fromStdString(CutoutStrings::Text(id)); }

// Both conditions matter: PictureOf copies four bytes for each pixel, and accept takes the fourth
// byte as alpha.
bool IsStraightBgra(const LockedBitmap& bitmap)
{
    return bitmap.GetBitsPerPixel() == 32 && bitmap.GetColourOrder() == Kernel::ColourOrder::BGR;
}

// The layer's blue-green-red-alpha rows are ARGB32 words on a little-endian machine.
QImage PictureOf(const LockedBitmap& bitmap)
{
    QImage picture(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
    // Each row's start is asked for separately on both sides, so the two bitmaps need not agree on
    // row stride.
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(picture.scanLine(y), bitmap.GetBits(CPoint(0, y)), std::size_t(bitmap.Width()) * 4);
    return picture;
}

} // namespace

CCutoutStudioDlg::CCutoutStudioDlg(QWidget* parent) : QDialog(parent) { setWindowTitle(Caption(CutoutStrings::Caption)); }

CCutoutStudioDlg::~CCutoutStudioDlg() = default;

void CCutoutStudioDlg::SetSourceImage(const LockedBitmap& source, const LockedBitmap* mask, CPoint maskOffset)
{
    // The clone keeps the dialog independent of the caller's bitmap, which DoImage and accept
    // would otherwise still need later.
    m_source = source.Clone();
    // The order counts: a failed clone or another pixel format stops the chain before the cutter
    // sees the bitmap, and DoImage then shows a message instead of the window.
    m_usable = m_source && IsStraightBgra(*m_source) && m_cutter.SetImage(Kernel::CPtr<Kernel::CBaseBitmap>(m_source.get()));
    if (m_usable && mask) m_cutter.SetSelection(*mask, maskOffset);
}

bool CCutoutStudioDlg::DoImage()
{
    if (!m_usable) {
        QMessageBox::warning(parentWidget(), Caption(CutoutStrings::Caption), Caption(CutoutStrings::CannotCut));
        return false;
    }
    // Built here and not in the constructor, because the canvas needs the picture that
    // SetSourceImage stores.
    if (!m_canvas) BuildWindow();
    return exec() == QDialog::Accepted && m_output;
}

void CCutoutStudioDlg::BuildWindow()
{
    m_canvas = new CutoutCanvas(PictureOf(*m_source), this);
    // The brush controls are created further down. That works because the callback reads them when
    // a dab is made, not now.
    m_canvas->onDab = [this](CPoint centre) { m_cutter.Mark({centre, m_brushSize->value(), m_keep->isChecked()}); };
    m_canvas->onStrokeEnd = [this] { Recut(); };
    // Cuts that finish on their own arrive here; accept passes the one it waits for to ShowCut
    // itself.
    m_cutter.onCut = [this](const std::vector<std::uint8_t>& cover) { ShowCut(cover); };

    m_keep = new QRadioButton(Caption(CutoutStrings::KeepBrush));
    m_drop = new QRadioButton(Caption(CutoutStrings::DropBrush));
    m_keep->setChecked(true);
    m_brushSize = new QSpinBox;
    m_brushSize->setRange(1, 200);
    m_brushSize->setValue(kDefaultBrushRadius);
    m_smoothness = new QSlider(Qt::Horizontal);
    m_smoothness->setRange(0, 100);
    m_smoothness->setValue(kDefaultSmoothness);
    m_edge = new QSpinBox;
    m_edge->setRange(0, kMaxEdgeWidth);
    m_edge->setValue(kDefaultEdgeWidth);
    auto* showMarks = new QCheckBox(Caption(CutoutStrings::ShowMarks));
    showMarks->setChecked(true);
    auto* clear = new QPushButton(Caption(CutoutStrings::ClearMarks));
    auto* hint = new QLabel(Caption(CutoutStrings::Hint));
    hint->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(m_keep);
    form->addRow(m_drop);
    form->addRow(Caption(CutoutStrings::BrushSize), m_brushSize);
    form->addRow(Caption(CutoutStrings::Smoothness), m_smoothness);
    form->addRow(Caption(CutoutStrings::EdgeWidth), m_edge);
    form->addRow(showMarks);
    form->addRow(clear);
    auto* controls = new QVBoxLayout;
    controls->addLayout(form);
    controls->addWidget(hint);
    controls->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(controls);
    body->addWidget(m_canvas, 1);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // There is nothing to hand back before the first cut, so ShowCut enables OK once a cover is
    // there.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(m_buttons);

    // The two radio buttons exclude each other, so choosing the drop brush also toggles this one
    // and a single connection covers both.
    connect(m_keep, &QRadioButton::toggled, this, [this] { UpdateBrush(); });
    connect(m_brushSize, &QSpinBox::valueChanged, this, [this] { UpdateBrush(); });
    // Connected after the starting values were set, so that opening the window does not request a
    // cut.
    connect(m_smoothness, &QSlider::valueChanged, this, [this] { Recut(); });
    connect(m_edge, &QSpinBox::valueChanged, this, [this] { Recut(); });
    connect(showMarks, &QCheckBox::toggled, m_canvas, &CutoutCanvas::SetMarksShown);
    connect(clear, &QPushButton::clicked, this, [this] { ClearMarks(); });
    // QDialog::accept is virtual, so this connection ends in the override below, which makes the
    // output before closing.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The starting values were set before the connections existed, so the canvas has to be told of
    // them once by hand.
    UpdateBrush();
    resize(900, 640);
}

void CCutoutStudioDlg::UpdateBrush() { m_canvas->SetBrush(m_brushSize->value(), m_keep->isChecked()); }

void CCutoutStudioDlg::Recut()
{
    // The slider's 0 to 100 becomes 0 to 1, so the default of 50 is passed as 0.5.
    m_cutter.Request(float(m_smoothness->value()) / 100.0f, m_edge->value());
    // Asked after the request, so the busy cursor appears only if a cut is running; ShowCut takes
    // it away again.
    if (m_cutter.IsCutting()) m_canvas->setCursor(Qt::BusyCursor);
}

void CCutoutStudioDlg::ShowCut(const std::vector<std::uint8_t>& cover)
{
    m_canvas->unsetCursor();
    // Kept as a member because accept needs the cover after this call has ended.
    m_cover = cover;
    m_canvas->SetCover(m_cover);
    // An empty cover disables OK again, also when an earlier cut had enabled it.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_cover.empty());
}

void CCutoutStudioDlg::ClearMarks()
{
    // Cutter and canvas each have their own marks. Both are cleared before the new request, so
    // that the cut and the display start from the same state.
    m_cutter.ClearMarks();
    m_canvas->ClearMarks();
    Recut();
}

void CCutoutStudioDlg::accept()
{
    // The layer gets the cut of what the user last marked, also when that cut is still running.
    if (m_cutter.IsCutting()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Going through ShowCut updates m_cover, the canvas and the OK button just as a cut
        // delivered in the normal way does.
        ShowCut(m_cutter.Finish());
        QApplication::restoreOverrideCursor();
    }
    // Returning before QDialog::accept leaves the window open when there is no cover.
    if (m_cover.empty()) return;
    // Works on a fresh clone, so the source keeps its own alpha.
    m_output = m_source->Clone();
    const std::size_t width = std::size_t(m_output->Width());
    for (int y = 0; y < m_output->Height(); ++y) {
        BYTE* pixel = m_output->GetBits(CPoint(0, y));
        // The cover has one byte per pixel and no padding between rows: at a width of 100, row 2
        // starts at byte 200.
        const std::uint8_t* cover = m_cover.data() + std::size_t(y) * width;
        // Scales the alpha the layer already has, so transparent pixels stay transparent. Cover
        // 255 leaves it as it was, 0 clears it, and alpha 200 under cover 128 gives 25600 / 255,
        // cut down to 100.
        for (std::size_t x = 0; x < width; ++x, pixel += 4) pixel[3] = BYTE(pixel[3] * cover[x] / 255);
    }
    QDialog::accept();
}

void RegisterCutoutStudio()
{
    GetExtractCommandHooks().createCutoutTool = []() -> std::unique_ptr<ICutoutTool> {
        // Looked up at each call, so registration may come before the main window exists; without
        // one the dialog has no parent.
        CWnd* main = AfxGetMainWnd();
        return std::make_unique<CCutoutStudioDlg>(main ? main->GetWidget() : nullptr);
    };
}
