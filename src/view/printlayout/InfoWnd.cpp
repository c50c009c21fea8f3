/*
 * Shows the layout's current page in a bar and lets the user step through the pages. The buttons
 * change nothing here: a click sends a command to the view, and the label and buttons follow only
 * when UpdatePageText is called. RecalcLayout takes its width and position from the view's client
 * area, so it has to run again when that area changes.
 */
#include "src/view/printlayout/InfoWnd.h"

#include "platform/ui/core/WinMessages.h"
#include "src/view/printlayout/PrintLayoutView.h"

#include <QLabel>
#include <QPalette>
#include <QToolButton>

CInfoWnd::CInfoWnd(CPrintLayoutView& view)
    : QWidget(&view), CWnd(this), m_view(view), m_text(new QLabel(this)), m_previous(new QToolButton(this)),
      m_next(new QToolButton(this))
{
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0x9F, 0x9F, 0x9F));
    setPalette(ground);
    QPalette white = m_text->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_text->setPalette(white);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setText("Page 1 of 1");
    m_previous->setArrowType(Qt::LeftArrow);
    m_previous->setToolTip("Previous Page");
    m_next->setArrowType(Qt::RightArrow);
    m_next->setToolTip("Next Page");
    for (QToolButton* button : {m_previous, m_next}) button->setFixedSize(26, 23);
    QObject::connect(m_previous, &QToolButton::clicked, this,
                     [this] { m_view.SendMessage(WM_COMMAND, CPrintLayoutView::kPreviousPage); });
    QObject::connect(m_next, &QToolButton::clicked, this,
                     [this] { m_view.SendMessage(WM_COMMAND, CPrintLayoutView::kNextPage); });
    RecalcLayout();
}

void CInfoWnd::UpdatePageText()
{
    const CPrintLayoutDoc* layout = m_view.GetLayout();
    // The stored page counts from 0. Without a layout this gives page 0 of 1, so the text reads
    // "Page 1 of 1" and both buttons are disabled.
    const int page = layout ? layout->m_currentPage : 0, count = layout ? layout->GetPageCount() : 1;
    m_text->setText(QString("Page %1 of %2").arg(page + 1).arg(count));
    m_previous->setEnabled(page > 0);
    m_next->setEnabled(page < count - 1);
}

void CInfoWnd::RecalcLayout()
{
    CRect client;
    m_view.GetClientRect(&client);
    setGeometry(0, client.Height() - kHeight, client.Width(), kHeight);
    // In a client area 500 wide, x is 200: the text spans 200 to 300, and the 26-wide buttons
    // start at 170 and 307.
    const int x = (client.Width() - 100) / 2;
    m_text->setGeometry(x, 10, 100, 20);
    m_previous->move(x - 30, 7);
    m_next->move(x + 107, 7);
}
