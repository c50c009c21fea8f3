/*
 * Ties the image options to the settings in the layout document: each handler writes its choice to
 * m_layout and then calls Changed, which notifies the layout's views. Refresh goes the other way
 * and loads the controls from the document. The base page can also hand choices to the pictures of
 * the first spread, when m_freePictures is set. The contact-sheet page builds on the same
 * controls, puts its distribution rows above them and extends Refresh. Handlers store first and
 * notify last, so views that react read the new values.
 */
#include "src/dialogs/printstudio/ImageOptionsPage.h"

#include "src/dialogs/filenameformat/FileNameFormatDlg.h"
#include "src/dialogs/preferences/ColourWellButton.h"
#include "src/dialogs/printstudio/OptionPageRules.h"
#include "src/dialogs/printstudio/StudioLengthEdit.h"
#include "src/print/PrintLayoutDoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Counterpart of StoreFont: the sign of lfHeight is dropped, so a stored -16 becomes a font of 16
// pixels.
QFont FontOf(const LOGFONTW& logFont)
{
    QFont font(QString::fromUtf16(logFont.lfFaceName));
    // Qt refuses pixel sizes of zero or less, so a height of 0 becomes 1.
    font.setPixelSize(std::max(1, int(std::abs(logFont.lfHeight))));
    font.setItalic(logFont.lfItalic != 0);
    // A weight of 0 means "don't care" in a LOGFONT and leaves Qt's default; others are held to
    // 100 to 900, so 1000 becomes 900.
    if (logFont.lfWeight > 0) font.setWeight(QFont::Weight(std::clamp(int(logFont.lfWeight), 100, 900)));
    return font;
}

// The chosen font in the layout's terms: character height in pixels at 96 dpi, negative.
void StoreFont(const QFont& font, LOGFONTW& logFont)
{
    // A QFont holds its size either in pixels or in points and reports -1 for the other. A 12
    // point font gives 12 * 96 / 72 + 0.5 = 16.5, cut to 16 and stored as -16.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : int(font.pointSizeF() * 96 / 72 + 0.5);
    logFont.lfHeight = -pixels;
    logFont.lfWeight = font.weight();
    logFont.lfItalic = font.italic() ? 1 : 0;
    // One place stays free for the terminating null, which FontOf needs to find the end of the
    // name.
    const std::u16string face = font.family().toStdU16String().substr(0, LF_FACESIZE - 1);
    // Clears the old name first, since the copy writes no terminator: "Arial" over "Segoe UI"
    // would otherwise read "Arial UI".
    std::fill(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), u'\0');
    std::copy(face.begin(), face.end(), logFont.lfFaceName);
}

// Visits the pictures of spread 0 only; a layout without spreads has none to visit.
template <class Each>
void ForEachFreePicture(CPrintLayoutDoc& layout, Each each)
{
    if (layout.GetSpreadCount() == 0) return;
    const CLayoutSpread& first = *layout.GetSpread(0);
    for (int i = 0; i < first.GetCount(); ++i) each(*first.GetAt(i));
}

} // namespace

CPrintStudioImageOptionsDlg::CPrintStudioImageOptionsDlg(CPrintLayoutDoc& layout) : CPrintStudioImageOptionsDlg(layout, true) {}

// The pages share this constructor; m_freePictures decides whether the handlers reach past the
// settings into the pictures.
CPrintStudioImageOptionsDlg::CPrintStudioImageOptionsDlg(CPrintLayoutDoc& layout, bool freePictures)
    : m_layout(layout), m_freePictures(freePictures), m_column(new QVBoxLayout(this)), m_fit(new QRadioButton("Fit image to cell")),
      m_fill(new QRadioButton("Fill cell with image")), m_rotate(new QCheckBox("Rotate for best fit")),
      m_border(new QCheckBox("Border:")), m_borderWidth(new CStudioLengthEdit(0, 720, 45)),
      m_borderColour(new CColourWellButton(layout.m_borderColour)), m_label(new QCheckBox("Label:")), m_format(new QComboBox),
      m_modify(new QPushButton("Modify...")), m_font(new QPushButton("Font..."))
{
    // Shown sorted by name, as the list sorts them.
    m_format->addItem("Custom", LabelCustom);
    // The item data carries the LabelChoice value, so the order of the rows does not matter to the
    // code.
    m_format->addItem("Date", LabelDate);
    m_format->addItem("Filename", LabelFilename);
    m_format->addItem("Sequence", LabelSequence);

    auto* grid = new QGridLayout;
    grid->addWidget(m_fit, 0, 0, 1, 2);
    grid->addWidget(m_fill, 1, 0, 1, 2);
    grid->addWidget(m_rotate, 2, 0, 1, 2);
    grid->addWidget(m_border, 3, 0);
    grid->addWidget(m_borderWidth, 3, 1);
    grid->addWidget(new QLabel("Colour:"), 4, 0);
    grid->addWidget(m_borderColour, 4, 1);
    grid->addWidget(m_label, 5, 0);
    grid->addWidget(m_format, 5, 1);
    grid->addWidget(m_modify, 6, 0);
    grid->addWidget(m_font, 6, 1);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->addLayout(grid);

    // The buttons report through clicked, which setChecked does not emit, so LoadImageControls can
    // set them without running the handlers.
    connect(m_fit, &QRadioButton::clicked, this, &CPrintStudioImageOptionsDlg::OnFitChanged);
    connect(m_fill, &QRadioButton::clicked, this, &CPrintStudioImageOptionsDlg::OnFitChanged);
    connect(m_rotate, &QCheckBox::clicked, this, &CPrintStudioImageOptionsDlg::OnFitChanged);
    connect(m_border, &QCheckBox::clicked, this, [this](bool on) {
        m_layout.m_border = on;
        Changed();
    });
    connect(m_borderWidth, &QDoubleSpinBox::valueChanged, this, [this] {
        // Adding 0.5 rounds to the nearest whole unit, so 44.6 is stored as 45, not 44.
        m_layout.m_borderWidth = int(m_borderWidth->GetLength() + 0.5);
        Changed();
    });
    m_borderColour->onChanged = [this](COLORREF colour) {
        m_layout.m_borderColour = colour;
        Changed();
    };
    connect(m_label, &QCheckBox::clicked, this, [this](bool on) {
        m_layout.m_label = on;
        Changed();
    });
    connect(m_format, &QComboBox::activated, this, &CPrintStudioImageOptionsDlg::OnFormatChosen);
    connect(m_modify, &QPushButton::clicked, this, &CPrintStudioImageOptionsDlg::OnModify);
    connect(m_font, &QPushButton::clicked, this, &CPrintStudioImageOptionsDlg::OnFont);
    // Named in full because a virtual call made here would not reach a derived class anyway. The
    // contact-sheet page passes false and loads itself once its own controls exist.
    if (m_freePictures) CPrintStudioImageOptionsDlg::Refresh(0);
}

void CPrintStudioImageOptionsDlg::Changed() { m_layout.NotifyViews(CPrintLayoutDoc::HintSettings); }

void CPrintStudioImageOptionsDlg::Refresh(long)
{
    // At the image's own print size there is nothing to fit, so the fit, fill and rotate controls
    // are greyed.
    LoadImageControls(m_layout.m_placement != PrintLayoutSettings::ImagePrintSize);
}

void CPrintStudioImageOptionsDlg::LoadImageControls(bool fitEnabled)
{
    // The working copy follows the document at each reload; OnFormatChosen takes it for "Custom".
    m_working = m_layout.m_labelFormat;
    const QSignalBlocker blockFormat(m_format);
    m_format->setCurrentIndex(m_format->findData(int(LabelChoiceOf(m_working))));
    // Both buttons are set because Qt ignores clearing the checked button of an exclusive group:
    // switching from fit to fill takes effect only when m_fill is checked.
    m_fit->setChecked(!m_layout.m_fillCells);
    m_fill->setChecked(m_layout.m_fillCells);
    m_rotate->setChecked(m_layout.m_rotateForBestFit);
    for (QWidget* fit : {static_cast<QWidget*>(m_fit), static_cast<QWidget*>(m_fill), static_cast<QWidget*>(m_rotate)})
        fit->setEnabled(fitEnabled);
    m_border->setChecked(m_layout.m_border);
    m_borderWidth->UpdateUnit();
    m_borderWidth->SetLength(m_layout.m_borderWidth);
    m_borderColour->SetColour(m_layout.m_borderColour);
    m_label->setChecked(m_layout.m_label);
}

void CPrintStudioImageOptionsDlg::OnFitChanged()
{
    // Both states are read before anything is written, so one handler serves all three controls
    // and stores a consistent pair.
    const bool fill = m_fill->isChecked(), rotate = m_rotate->isChecked();
    if (m_freePictures) {
        ForEachFreePicture(m_layout, [fill, rotate](CLayoutPicture& picture) {
            picture.SetFill(fill);
            picture.SetAutoRotate(rotate);
        });
    }
    m_layout.m_fillCells = fill;
    m_layout.m_rotateForBestFit = rotate;
    Changed();
}

void CPrintStudioImageOptionsDlg::OnFormatChosen()
{
    // The presets build a fresh format with a single token; "Custom" takes m_working as it stands.
    m_layout.m_labelFormat = LabelFormatFor(LabelChoice(m_format->currentData().toInt()), m_working);
    Changed();
}

void CPrintStudioImageOptionsDlg::OnModify()
{
    CFileNameFormatDlg editor(m_layout.m_labelFormat, this);
    editor.SetTitle("Label Format");
    // The editor works from the layout's format, and unless it ends with OK neither m_working nor
    // the layout changes.
    if (editor.DoModal() != IDOK) return;
    m_working = editor.GetFormat();
    m_layout.m_labelFormat = m_working;
    if (m_freePictures) ForEachFreePicture(m_layout, [this](CLayoutPicture& picture) { picture.SetLabelFormat(m_working); });
    Changed();
}

void CPrintStudioImageOptionsDlg::OnFont()
{
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, FontOf(m_layout.m_labelFont), this, "Font");
    // On Cancel getFont still returns a font, so the flag decides whether it is stored.
    if (!chosen) return;
    StoreFont(font, m_layout.m_labelFont);
    Changed();
}

CContactSheetImageOptionsDlg::CContactSheetImageOptionsDlg(CPrintLayoutDoc& layout)
    : CPrintStudioImageOptionsDlg(layout, false), m_distribution(new QComboBox), m_repeat(new QSpinBox), m_skip(new QSpinBox),
      m_repeatLabel(new QLabel("N times:")), m_skipLabel(new QLabel("Skip:"))
{
    m_distribution->addItem("One Image Per Cell", PrintLayoutSettings::OneImagePerCell);
    m_distribution->addItem("One Image Per Page", PrintLayoutSettings::OneImagePerPage);
    m_distribution->addItem("Repeat each image N times", PrintLayoutSettings::RepeatEachImage);
    m_repeat->setRange(1, 99);
    m_skip->setRange(0, 99);
    // Without keyboard tracking valueChanged waits for Enter, a step or loss of focus, so typing
    // 12 does not first lay out the sheet for 1.
    for (QSpinBox* count : {m_repeat, m_skip}) count->setKeyboardTracking(false);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Distribution:"), 0, 0);
    grid->addWidget(m_distribution, 0, 1, 1, 3);
    grid->addWidget(m_repeatLabel, 1, 0);
    grid->addWidget(m_repeat, 1, 1);
    grid->addWidget(m_skipLabel, 1, 2);
    grid->addWidget(m_skip, 1, 3);
    // Index 0 puts these rows above the shared controls that the base constructor has already
    // added.
    Column().insertLayout(0, grid);

    connect(m_distribution, &QComboBox::activated, this, [this] {
        m_layout.SetDistribution(m_distribution->currentData().toInt());
        Changed();
    });
    connect(m_repeat, &QSpinBox::valueChanged, this, &CContactSheetImageOptionsDlg::OnCountChanged);
    connect(m_skip, &QSpinBox::valueChanged, this, &CContactSheetImageOptionsDlg::OnCountChanged);
    // Runs this class's own Refresh, so it must come after the controls it loads have been created
    // and filled.
    Refresh(0);
}

void CContactSheetImageOptionsDlg::OnCountChanged()
{
    m_layout.m_repeatCount = m_repeat->value();
    m_layout.m_skip = m_skip->value();
    // Other counts can mean fewer pages. If five pages become three while the last is current,
    // index 4 is pulled back to 2 and the page change is announced before the settings.
    if (ClampCurrentPage(m_layout)) m_layout.NotifyViews(CPrintLayoutDoc::HintPage);
    Changed();
}

void CContactSheetImageOptionsDlg::Refresh(long)
{
    // The fit controls stay enabled here whatever the layout's placement, which the base page
    // would check.
    LoadImageControls(true);
    // setValue emits valueChanged, and OnCountChanged stores both boxes at once. Unblocked,
    // loading a repeat count of 3 would write the skip box's old value over the layout's skip
    // before that was loaded.
    const QSignalBlocker blockDistribution(m_distribution), blockRepeat(m_repeat), blockSkip(m_skip);
    m_distribution->setCurrentIndex(m_distribution->findData(m_layout.m_distribution));
    m_repeat->setValue(m_layout.m_repeatCount);
    m_skip->setValue(m_layout.m_skip);
    // The counts and their captions are enabled only while images are repeated; their values are
    // shown in any case.
    const bool repeating = m_layout.m_distribution == PrintLayoutSettings::RepeatEachImage;
    for (QWidget* control : {static_cast<QWidget*>(m_repeat), static_cast<QWidget*>(m_skip),
                             static_cast<QWidget*>(m_repeatLabel), static_cast<QWidget*>(m_skipLabel)})
        control->setEnabled(repeating);
}
