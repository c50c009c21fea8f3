/*
 * Shows a frameless box that a left click ends with IDOK. The constructor makes sure the dialog
 * template is installed; OnInitDialog then loads the picture, takes its size from it and centres
 * the box. Painting uses the picture when it loaded and a gradient otherwise, and puts the version
 * line over either one.
 */
#include "src/dialogs/about/AboutDlg.h"

#include "platform/common/OCVersionString.h"
#include "platform/ui/WinApp.h"
#include "src/dialogs/about/AboutStrings.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

constexpr UINT kAboutPicture = 1227;
constexpr UINT kHiddenStatic = 1341;
constexpr int kVersionBand = 25;

void InstallAboutTemplate()
{
    if (!FindDialogTemplate(CAboutDlg::IDD, AboutStrings::Module()))
        InstallDialogTemplate(CAboutDlg::IDD, {"", {400, 208}, {{kHiddenStatic, DlgItemKind::Static, {0, 0, 10, 10}, ""}}},
                              AboutStrings::Module());
}

// The version line's template fills its two text fields with the date and the time.
std::string AboutFormat(std::string text, const std::string& date, const std::string& time)
{
    // Each pass fills the first field still open, so the date goes in before the time; a text with
    // fewer fields ends the loop early.
    for (const std::string* value : {&date, &time}) {
        const size_t at = text.find("%s");
        if (at == std::string::npos) break;
        text.replace(at, 2, *value);
    }
    return text;
}

} // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD, nullptr, AboutStrings::Module())
{
    InstallAboutTemplate();
    setWindowFlag(Qt::FramelessWindowHint);
}

std::string CAboutDlg::GetVersionLine()
{
    const std::string date = __DATE__;
    // __DATE__ has the form "Mmm dd yyyy", so cutting at the last space leaves "Mmm dd". Searching
    // from the end matters because a one-digit day is padded with a second space.
    return AboutFormat(OCVersionString(16433, AboutStrings::Module()).str(), date.substr(0, date.rfind(' ')), __TIME__);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_background.load(QString(":/bitmaps/%1.png").arg(kAboutPicture));
    if (!m_background.isNull()) setFixedSize(m_background.size());
    CWnd* main = AfxGetMainWnd();
    QScreen* screen = main ? main->GetWidget()->screen() : QGuiApplication::primaryScreen();
    // Must follow setFixedSize, as half of the final size is subtracted: at 400 pixels wide on a
    // 1920 pixel screen starting at 0, the left edge is 959 - 199 = 760.
    if (screen) move(screen->availableGeometry().center() - rect().center());
    if (CWnd* hidden = GetDlgItem(kHiddenStatic)) hidden->GetWidget()->hide();
    return 1;
}

void CAboutDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_background.isNull()) {
        painter.drawPixmap(0, 0, m_background);
    } else {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(0x30, 0x40, 0x60));
        gradient.setColorAt(1, QColor(0x10, 0x18, 0x28));
        painter.fillRect(rect(), gradient);
    }
    painter.setPen(Qt::white);
    painter.setFont(QGuiApplication::font());
    painter.drawText(QRect(0, height() - kVersionBand, width(), kVersionBand), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromStdString(GetVersionLine()));
}

void CAboutDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        EndDialog(IDOK);
        return;
    }
    CDialog::mousePressEvent(event);
}
