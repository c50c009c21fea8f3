#pragma once
// CLabelFontDlg: the labels' font and colour, as "Font..." on the "Image Options" pages offers
// them: the toolkit's font chooser with a colour well beside it; both are taken back on OK only.
#include "platform/win/LogFont.h"
#include "platform/win/WinTypes.h"

#include <QDialog>

class CColourWellButton;
class QFontDialog;

class CLabelFontDlg : public QDialog {
public:
    CLabelFontDlg(const LOGFONTW& font, COLORREF colour, QWidget* parent = nullptr);

    QFontDialog& GetFontChooser() const { return *m_chooser; }
    CColourWellButton& GetColour() const { return *m_colour; }
    // The chosen font in the layout's terms (character height in pixels at 96 dpi, negative).
    LOGFONTW GetFont() const;
    COLORREF GetChosenColour() const;

private:
    LOGFONTW m_font;
    QFontDialog* m_chooser;
    CColourWellButton* m_colour;
};
