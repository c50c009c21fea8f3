/*
 * Lets the user tick printer's marks and set the print resolution. A tick flipped in the list
 * calls Apply, which copies the ticks to the print settings and, when there is a layout, passes
 * the crop marks on and notifies its views. Refresh goes the other way, from settings to ticks.
 * The resolution bypasses both and goes straight to the preferences. The names, the icons and the
 * tick array in Refresh all rely on the order of the Entry values.
 */
#include "src/dialogs/printstudio/PrepressPage.h"

#include "platform/gdi/render/RenderContext.h"
#include "src/print/KPrintInfo.h"
#include "src/print/PrepressMarks.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/settings/Preferences.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include <iterator>

QString PrepressMarkName(int entry)
{
    static const char* const names[] = {"File Information", "Crop marks", "Registration targets", "Greyscale bar", "Colour bar"};
    return entry >= 0 && entry < int(std::size(names)) ? names[entry] : QString();
}

// An entry outside the list gets the colour bar's picture, whereas PrepressMarkName gives it an
// empty name.
QIcon PrepressMarkIcon(int entry)
{
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    OndixGDI::CRenderContext rc(painter, OndixGDI::CRenderContext::Printer);
    switch (entry) {
    case CSingleImagePrintPrepressPage::FileInformation:
        for (int y : {8, 14, 20}) rc.DrawLine(CPoint(4, y), CPoint(y == 20 ? 18 : 28, y), OndixGDI::CInkColour::Registration());
        break;
    case CSingleImagePrintPrepressPage::CropMarks: DrawCropMarks(rc, CRect(9, 9, 23, 23), 32, 90, 360); break;
    case CSingleImagePrintPrepressPage::RegistrationTargets: DrawRegistrationTarget(rc, 16, 16, 12); break;
    case CSingleImagePrintPrepressPage::GreyscaleBar: DrawGreyscaleBar(rc, CRect(11, 5, 21, 27)); break;
    default: DrawColourBar(rc, CRect(11, 4, 21, 28)); break;
    }
    return QIcon(QPixmap::fromImage(picture));
}

CPrepressLb::CPrepressLb(QWidget* parent) : QListWidget(parent)
{
    setIconSize(QSize(32, 32));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CPrepressLb::AddItem(const QString& text, const QIcon& icon, bool ticked)
{
    auto* item = new QListWidgetItem(icon, text, this);
    // Leaving out Qt::ItemIsUserCheckable keeps Qt from flipping the tick itself; otherwise a
    // click would be handled twice, here and in mousePressEvent.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool CPrepressLb::IsTicked(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry && entry->checkState() == Qt::Checked;
}

void CPrepressLb::mousePressEvent(QMouseEvent* event)
{
    // The base class runs first so that the clicked entry is already the current one, and a single
    // click can both select it and flip its tick.
    QListWidget::mousePressEvent(event);
    QListWidgetItem* selected = currentItem();
    if (event->button() != Qt::LeftButton || !selected) return;
    const QRect entry = visualItemRect(selected);
    const QPoint at = event->position().toPoint();
    // A click in the empty space below the entries leaves the current one selected, so its
    // rectangle is tested too. Offset 23 flips the tick, 24 does not.
    if (!entry.contains(at) || at.x() - entry.left() >= kTickColumn) return;
    selected->setCheckState(selected->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    if (onTicksChanged) onTicksChanged();
}

CSingleImagePrintPrepressPage::CSingleImagePrintPrepressPage(CKPrintInfo& settings, QWidget* parent)
    : CPrintOptionsListCtrlItemDlg(parent), m_settings(settings), m_list(new CPrepressLb), m_resolution(new QSpinBox)
{
    for (int entry = FileInformation; entry <= ColourBar; ++entry)
        m_list->AddItem(PrepressMarkName(entry), PrepressMarkIcon(entry), false);
    // The ticks and the current row are set before the handlers are connected, so filling the list
    // does not trigger Apply.
    Refresh(0);
    m_list->setCurrentRow(0);
    // ColourBar is the last index, 4, so the two products add up to five rows. The entries must
    // exist by now, as sizeHintForRow has no row to measure in an empty list.
    m_list->setFixedHeight(ColourBar * m_list->sizeHintForRow(0) + m_list->sizeHintForRow(0) + 2 * m_list->frameWidth() + 2);
    m_list->onTicksChanged = [this] { Apply(); };
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { Apply(); });

    // The range comes before the value, because a new spin box stops at 99. A stored resolution
    // outside 96 to 600 is shown clamped, but the preference keeps its value until the box
    // changes.
    m_resolution->setRange(96, 600);
    m_resolution->setValue(GetPreferences().GetPrintResolution());
    connect(m_resolution, &QSpinBox::valueChanged, this, [](int dpi) { GetPreferences().SetPrintResolution(dpi); });

    auto* resolution = new QHBoxLayout;
    resolution->addWidget(new QLabel("Print Resolution:"));
    resolution->addWidget(m_resolution);
    resolution->addWidget(new QLabel("dpi"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel("Printer Marks:"));
    column->addWidget(m_list);
    column->addLayout(resolution);
}

void CSingleImagePrintPrepressPage::Refresh(long)
{
    const bool ticks[] = {m_settings.m_fileInformation, m_settings.m_cropMarks, m_settings.m_registrationTargets,
                          m_settings.m_greyscaleBar, m_settings.m_colourBar};
    for (int entry = FileInformation; entry <= ColourBar; ++entry)
        m_list->item(entry)->setCheckState(ticks[entry] ? Qt::Checked : Qt::Unchecked);
}

void CSingleImagePrintPrepressPage::Apply()
{
    m_settings.m_fileInformation = m_list->IsTicked(FileInformation);
    m_settings.m_cropMarks = m_list->IsTicked(CropMarks);
    m_settings.m_registrationTargets = m_list->IsTicked(RegistrationTargets);
    m_settings.m_greyscaleBar = m_list->IsTicked(GreyscaleBar);
    m_settings.m_colourBar = m_list->IsTicked(ColourBar);
    // The settings are complete before the views are notified, so a Refresh that follows reads the
    // new ticks.
    if (CPrintLayoutDoc* layout = m_settings.GetLayout()) {
        layout->m_cropMarksPerImage = m_settings.m_cropMarks;
        layout->NotifyViews(CPrintLayoutDoc::HintSettings);
    }
}
