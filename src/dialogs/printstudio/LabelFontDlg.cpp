/*
 * Wraps Qt's font chooser and a colour well in one dialog and translates between LOGFONTW and
 * QFont on the way in and out. The constructor loads both from its arguments, and the getters read
 * the controls as they stand. Nothing is written back to the caller, who must check the dialog's
 * result before using them.
 */
#include "src/dialogs/printstudio/LabelFontDlg.h"

#include "platform/win/FaceName.h"
#include "src/dialogs/preferences/ColourWellButton.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

QFont LabelFontOf(const LOGFONTW& logFont)
{
    QFont font(QString::fromStdU16String(FaceNameOf(logFont)));
    // Height loses its sign, so -16 and 16 both give 16 pixels; 0 is raised to 1, as Qt refuses
    // smaller sizes.
    font.setPixelSize(std::max(1, int(std::abs(logFont.lfHeight))));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    // A weight of 0 leaves Qt's default weight in place.
    if (logFont.lfWeight > 0) font.setWeight(QFont::Weight(std::clamp(int(logFont.lfWeight), 100, 900)));
    return font;
}

} // namespace

CLabelFontDlg::CLabelFontDlg(const LOGFONTW& font, COLORREF colour, QWidget* parent)
    : QDialog(parent), m_font(font), m_chooser(new QFontDialog(this)), m_colour(new CColourWellButton(colour))
{
    setWindowTitle("Font");
    // The chooser is a part of this dialog, without buttons of its own.
    m_chooser->setWindowFlags(Qt::Widget);
    // A native font dialog is a window of its own and could not sit in this layout.
    m_chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_chooser->setCurrentFont(LabelFontOf(font));
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel("Colour:"));
    colourRow->addWidget(m_colour);
    colourRow->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_chooser);
    column->addLayout(colourRow);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

LOGFONTW CLabelFontDlg::GetFont() const
{
    const QFont font = m_chooser->currentFont();
    // Starts from the font passed in, so fields that are not set below keep their values.
    LOGFONTW logFont = m_font;
    // The pixel size is -1 for a font sized in points; 9 points then give 9 * 96 / 72 + 0.5 =
    // 12.5, cut to 12.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : int(font.pointSizeF() * 96 / 72 + 0.5);
    logFont.lfHeight = -pixels;
    logFont.lfWeight = font.weight();
    logFont.lfItalic = font.italic() ? 1 : 0;
    logFont.lfUnderline = font.underline() ? 1 : 0;
    logFont.lfStrikeOut = font.strikeOut() ? 1 : 0;
    SetFaceName(logFont, font.family().toStdU16String());
    return logFont;
}

COLORREF CLabelFontDlg::GetChosenColour() const { return m_colour->GetColour(); }
