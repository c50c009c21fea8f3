/*
 * Control edits go straight into the layout document and the print settings; there is no separate
 * apply step. Handlers that alter the size or the tiling also have the view refresh its printer
 * metrics. Refresh runs the other way, filling the controls from the model and ending in Enable.
 * Those fills must not come back as user edits: the check boxes are wired to clicked and the size
 * list to activated, which setChecked and setCurrentIndex do not emit, and the length boxes block
 * their own signals while they are set.
 */
#include "src/dialogs/printstudio/SingleImageLayoutPage.h"

#include "src/dialogs/printstudio/OptionPageRules.h"
#include "src/dialogs/printstudio/PageGeometryRules.h"
#include "src/dialogs/printstudio/StudioLengthEdit.h"
#include "src/print/KPrintInfo.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/settings/Preferences.h"
#include "src/tools/transform/CropSizes.h"
#include "src/view/printlayout/PrintLayoutView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>


// Lengths are in 1440ths of an inch, so the overlap runs from 0 to 5 inches (7200) in steps of an
// eighth (180).
CSingleImagePrintLayoutDlg::CSingleImagePrintLayoutDlg(CPrintLayoutView& view, CKPrintInfo& settings)
    : m_view(view), m_layout(*view.GetLayout()), m_settings(settings),
      m_edits({{"Image Print Size", SizeImagePrintSize}, {"Fit Page", SizeFitPage}}), m_centre(new QCheckBox("&Centre Image")), m_aspect(new QCheckBox("Maintain Aspect Ratio")),
      m_tiled(new QCheckBox("&Print tiled pages")), m_overlapLabel(new QLabel("&Overlap:")), m_overlap(new CStudioLengthEdit(0, 7200, 180))
{
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    m_edits.AddRows(*form);
    form->addRow(m_centre);
    form->addRow(m_aspect);
    form->addRow(m_tiled);
    form->addRow(m_overlapLabel, m_overlap);

    connect(m_edits.size, &QComboBox::activated, this, &CSingleImagePrintLayoutDlg::OnSizeChosen);
    connect(m_edits.width, &QDoubleSpinBox::valueChanged, this, [this] { OnSizeChanged(true); });
    connect(m_edits.height, &QDoubleSpinBox::valueChanged, this, [this] { OnSizeChanged(false); });
    connect(m_edits.left, &QDoubleSpinBox::valueChanged, this, &CSingleImagePrintLayoutDlg::OnPositionChanged);
    connect(m_edits.top, &QDoubleSpinBox::valueChanged, this, &CSingleImagePrintLayoutDlg::OnPositionChanged);
    connect(m_centre, &QCheckBox::clicked, this, &CSingleImagePrintLayoutDlg::OnCentre);
    // Nothing is redrawn here: the tick changes no size by itself, it only decides how the next
    // typed width or height is applied.
    connect(m_aspect, &QCheckBox::clicked, this, [this](bool on) { m_layout.m_maintainAspectRatio = on; });
    connect(m_tiled, &QCheckBox::clicked, this, &CSingleImagePrintLayoutDlg::OnTiling);
    connect(m_overlap, &QDoubleSpinBox::valueChanged, this, &CSingleImagePrintLayoutDlg::OnTiling);

    {
        const QSignalBlocker block(m_edits.size);
        const CSize cell = m_layout.GetCellRect(m_layout.m_currentPage).Size();
        m_edits.size->setCurrentIndex(m_edits.size->findData(SingleImageSizeShown(m_layout, cell)));
    }
    m_tiled->setChecked(m_settings.m_tiling);
    // One number stands for both directions, because OnTiling writes the same overlap to cx and
    // cy.
    m_overlap->SetLength(m_settings.m_tileOverlap.cx);
    Refresh(0);
    m_view.RefreshPrinterMetrics();
}

// The current page's index doubles as the image index, so this asks about the image on the page
// being shown.
bool CSingleImagePrintLayoutDlg::HasPicture() const { return m_layout.GetImage(m_layout.m_currentPage) != nullptr; }

// The entry's data is either one of the special size values or an index into CropPresetSizes.
// Choosing Custom changes nothing, so the present size stays as the starting point for typing. A
// preset also switches the whole studio to its own unit, in the preferences and in the view,
// before HintUnits goes out, so that listeners already find the new unit.
void CSingleImagePrintLayoutDlg::OnSizeChosen()
{
    const int entry = m_edits.size->currentData().toInt();
    if (entry == SizeCustom) return;
    if (entry == SizeImagePrintSize || entry == SizeFitPage) {
        m_layout.m_placement = entry == SizeImagePrintSize ? PrintLayoutSettings::ImagePrintSize : PrintLayoutSettings::FitPage;
        m_settings.m_tiling = false;
    } else {
        const CropSize& preset = CropPresetSizes()[size_t(entry)];
        m_layout.m_placement = PrintLayoutSettings::CustomSize;
        m_layout.m_singleImageSize = PresetSizeRounded(preset);
        GetPreferences().SetMIPUnits(preset.unit);
        m_view.SetUnits(preset.unit);
        m_layout.NotifyViews(CPrintLayoutDoc::HintUnits);
    }
    m_view.RefreshPrinterMetrics();
    m_layout.NotifyViews(CPrintLayoutDoc::HintSettings);
    Refresh(0);
}

// With the ratio held, the other side is scaled by typed / old: a 1440 x 2160 image given a width
// of 2880 becomes 2880 x 4320. An old side of zero would divide by zero, so the other side is then
// left as it is. Fractions of a unit are cut off.
void CSingleImagePrintLayoutDlg::OnSizeChanged(bool width)
{
    const double typed = width ? m_edits.width->GetLength() : m_edits.height->GetLength();
    if (!(typed > 0) || !HasPicture()) return;
    CSize size = m_layout.m_singleImageSize;
    const double old = width ? size.cx : size.cy;
    double other = width ? size.cy : size.cx;
    if (m_aspect->isChecked() && old > 0) other *= typed / old;
    size = width ? CSize(LONG(typed), LONG(other)) : CSize(LONG(other), LONG(typed));
    m_layout.m_singleImageSize = size;
    m_view.RefreshPrinterMetrics();
    m_layout.NotifyViews(CPrintLayoutDoc::HintSettings);
}

// Any typed position ends print-to-fit, even without a picture. The position itself is stored only
// when both size boxes hold at least one unit and the page has an image.
void CSingleImagePrintLayoutDlg::OnPositionChanged()
{
    m_settings.m_printToFit = false;
    if (m_edits.width->GetLength() >= 1 && m_edits.height->GetLength() >= 1 && HasPicture())
        m_layout.m_singleImagePosition = CPoint(int(m_edits.left->GetLength()), int(m_edits.top->GetLength()));
    m_layout.NotifyViews(CPrintLayoutDoc::HintSettings);
}

void CSingleImagePrintLayoutDlg::OnCentre(bool centre)
{
    // The cell's corner is read before the flag below is cleared, while the image is still
    // centred. It becomes the typed position, so switching centring off leaves the image where it
    // was.
    if (!centre) m_layout.m_singleImagePosition = m_layout.GetCellRect(m_layout.m_currentPage).TopLeft();
    m_layout.m_centreImage = centre;
    m_layout.NotifyViews(CPrintLayoutDoc::HintSettings);
}

// Serves both the tiling tick and the overlap box, so both values are stored whichever one
// changed. Adding 0.5 before the cut rounds the overlap to the nearest unit.
void CSingleImagePrintLayoutDlg::OnTiling()
{
    m_settings.m_tiling = m_tiled->isChecked();
    const int overlap = int(m_overlap->GetLength() + 0.5);
    m_settings.m_tileOverlap = CSize(overlap, overlap);
    m_view.RefreshPrinterMetrics();
    m_view.RefreshLayout();
    // Tiling affects which controls apply, the overlap box among them, so the enabling is worked
    // out again.
    Enable();
}

// Reads the model rather than the widgets, so the settings have to be stored before this is
// called.
void CSingleImagePrintLayoutDlg::Enable()
{
    const SingleImageEnabling enabled = SingleImageEnablingFor(m_layout.m_placement, m_settings.m_tiling, m_layout.m_centreImage);
    m_edits.left->setEnabled(enabled.position);
    m_edits.top->setEnabled(enabled.position);
    m_edits.width->setEnabled(enabled.size);
    m_edits.height->setEnabled(enabled.size);
    m_centre->setEnabled(enabled.centre);
    m_aspect->setEnabled(enabled.aspect);
    m_tiled->setEnabled(enabled.tiled);
    m_overlap->setEnabled(enabled.overlap);
    m_overlapLabel->setEnabled(enabled.overlap);
}

void CSingleImagePrintLayoutDlg::Refresh(long)
{
    if (HasPicture()) {
        m_centre->setChecked(m_layout.m_centreImage);
        m_aspect->setChecked(m_layout.m_maintainAspectRatio);
        const CRect cell = m_layout.GetCellRect(m_layout.m_currentPage);
        {
            const QSignalBlocker block(m_edits.size);
            m_edits.size->setCurrentIndex(m_edits.size->findData(SingleImageSizeShown(m_layout, cell.Size())));
        }
        // The units come first, because SetLength converts with the factor that UpdateUnit sets.
        // The overlap box only changes its unit here and keeps its length.
        for (CStudioLengthEdit* edit : {m_edits.width, m_edits.height, m_edits.left, m_edits.top, m_overlap}) edit->UpdateUnit();
        m_edits.width->SetLength(cell.Width());
        m_edits.height->SetLength(cell.Height());
        m_edits.left->SetLength(cell.left);
        m_edits.top->SetLength(cell.top);
    }
    const QSignalBlocker block(m_tiled);
    m_tiled->setChecked(m_settings.m_tiling);
    Enable();
}
