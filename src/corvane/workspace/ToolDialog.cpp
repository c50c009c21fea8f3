/*
 * Builds the look and the exits of the tool panels. A panel takes its colours and fonts from the
 * current theme, lets its subclass fill the grid, then adds Accept and Cancel, whose clicks leave
 * through the m_onEnd hook. The header paints the title of the panel it is pointed at and passes
 * its reset click to it. The scrolling host borrows a panel for one tool session and hands it back
 * unharmed in its destructor.
 */
#include "src/corvane/workspace/ToolDialog.h"

#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/workspace/RoundedFrame.h"
#include "src/corvane/workspace/Theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace OndixCorvane {

namespace {

// Ids into the theme's tables, then sizes in pixels. Colours and fonts are numbered apart, so the
// same number may stand in both.
constexpr int kBackground = 0;
constexpr int kFrameLine = 22;
constexpr int kText = 23;
constexpr int kHeaderTop = 33;
constexpr int kHeaderBottom = 34;
constexpr int kTitleFont = 1;
constexpr int kHelpFont = 9;
constexpr int kEmphasisFont = 12;
constexpr int kHeaderHeight = 30;
constexpr int kResetSide = 24;

// Null without a manager, a current theme or a font under the id; callers then keep the font they
// have.
const QFont* ThemeFont(int id)
{
    const ThemeManager* manager = ThemeManager::GetInstance();
    return manager && manager->GetCurrentTheme() ? manager->GetCurrentTheme()->GetFont(id) : nullptr;
}

void FillWithTheme(QWidget& widget, int colour)
{
    // Qt leaves a child widget's background unpainted unless this is set, and the palette colour
    // would not show. The colour is read once here, so a later change of theme does not reach the
    // widget.
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColorFromRef(CurrentThemeColour(colour)));
    widget.setPalette(palette);
}

} // namespace

// --- ToolDialog ---

ToolDialog::ToolDialog(Corvane& session, std::string title, QWidget* parent)
    : QWidget(parent), CWnd(this), m_session(session), m_title(std::move(title)), m_grid(new QGridLayout(this))
{
    FillWithTheme(*this, kBackground);
    setWindowTitle(QString::fromStdString(m_title));
}

ToolDialog::~ToolDialog() = default;

QLabel* ToolDialog::AddText(const char* text, bool emphasis, int row, int column, int columnSpan)
{
    auto* label = new QLabel(QString::fromUtf8(text), this);
    label->setWordWrap(true);
    if (const QFont* font = ThemeFont(emphasis ? kEmphasisFont : kHelpFont)) label->setFont(*font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColorFromRef(CurrentThemeColour(kText)));
    label->setPalette(palette);
    m_grid->addWidget(label, row, column, 1, columnSpan);
    return label;
}

QPushButton* ToolDialog::MakeButton(const char* text, const char* tip, UINT id)
{
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    button->setToolTip(QString::fromUtf8(tip));
    // The name is the id in decimal: Accept is found as "1064".
    button->setObjectName(QString::number(id));
    return button;
}

void ToolDialog::FinishLayout()
{
    m_accept = MakeButton("Accept", "End tool session and keep changes", IDC_TOOL_ACCEPT);
    m_cancel = MakeButton("Cancel", "End tool session and discard changes", IDC_TOOL_CANCEL);
    QObject::connect(m_accept, &QPushButton::clicked, [this] { End(Keep); });
    QObject::connect(m_cancel, &QPushButton::clicked, [this] { End(Discard); });
    // Counted after the subclass has added its rows, which is why this call comes last. With rows
    // 0 to 4 filled, row 5 stays empty and takes the spare height, and the buttons sit at the
    // bottom in row 6.
    const int row = m_grid->rowCount();
    m_grid->setRowStretch(row, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    m_grid->addLayout(buttons, row + 1, 0, 1, m_grid->columnCount());
}

void ToolDialog::End(Ending ending)
{
    // Without a hook the click does nothing. The hook runs inside the button's click and may drop
    // the scrolling host there; the panel and its buttons outlive the host.
    if (m_onEnd) m_onEnd(ending);
}

// --- CToolHeader ---

CToolHeader::CToolHeader(QWidget* parent) : QWidget(parent), m_reset(new QPushButton(QStringLiteral("\u21BA"), this))
{
    setFixedHeight(kHeaderHeight);
    m_reset->setObjectName(QString::number(IDC_TOOL_RESET));
    m_reset->setToolTip(QStringLiteral("Resets the tool to default settings"));
    m_reset->setFixedSize(kResetSide, kResetSide);
    QObject::connect(m_reset, &QPushButton::clicked, [this] {
        if (m_dialog) m_dialog->Reset();
    });
}

void CToolHeader::SetToolDialog(ToolDialog* dialog)
{
    // Not owned. Null leaves the band without a title and makes the reset button do nothing.
    m_dialog = dialog;
    update();
}

void CToolHeader::resizeEvent(QResizeEvent*)
{
    // Four pixels from the right edge and centred in height: in a header of 300 by 30 the button
    // lands at 272, 3.
    m_reset->move(width() - kResetSide - 4, (height() - kResetSide) / 2);
}

void CToolHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColorFromRef(CurrentThemeColour(kHeaderTop)));
    gradient.setColorAt(1, QColorFromRef(CurrentThemeColour(kHeaderBottom)));
    painter.fillRect(rect(), gradient);
    // Rounded at the top only: the frame reaches below the band.
    DrawRoundedFrame(painter, rect().adjusted(0, 0, 0, 20), CurrentThemeColour(kFrameLine), CurrentThemeColour(kBackground), 6);
    // The frame's lower edge falls outside the widget, so this line closes the band on its last
    // pixel row.
    painter.setPen(QColorFromRef(CurrentThemeColour(kFrameLine)));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    if (!m_dialog) return;
    if (const QFont* font = ThemeFont(kTitleFont)) painter.setFont(*font);
    painter.setPen(QColorFromRef(CurrentThemeColour(kText)));
    // At width 300 the title has x 6 to 266 and ends 6 pixels short of the reset button at 272.
    painter.drawText(QRect(6, 0, width() - kResetSide - 16, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(m_dialog->GetTitle()));
}

// --- ToolWrapper ---

ToolWrapper::ToolWrapper(ToolDialog& dialog, QWidget* parent) : QScrollArea(parent), m_dialog(dialog)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel follows the host's width, as there is no horizontal scroll bar to reach what lies
    // beyond it.
    setWidgetResizable(true);
    FillWithTheme(*this, kBackground);
    // Makes the scroll area the panel's parent, which would delete the panel with itself; the
    // destructor takes it back in time.
    setWidget(&m_dialog);
    m_dialog.show();
}

ToolWrapper::~ToolWrapper()
{
    // The panel is kept for the next tool session.
    takeWidget();
    // Without a parent the panel counts as a window of its own, so it stays hidden until the next
    // host shows it.
    m_dialog.hide();
    m_dialog.setParent(nullptr);
}

} // namespace OndixCorvane
