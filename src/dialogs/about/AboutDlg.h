#pragma once
// CAboutDlg: the About box (template 100): a captionless picture, centred on the main
// window's screen, with the version line at the bottom in white; a left click closes it.
#include "platform/ui/dialog/Dialog.h"

#include <QPixmap>

#include <string>

class CAboutDlg : public CDialog {
public:
    static constexpr UINT IDD = 100;

    CAboutDlg();

    // The product line with the build date (without its year) and time.
    static std::string GetVersionLine();

protected:
    BOOL OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap m_background;
};
