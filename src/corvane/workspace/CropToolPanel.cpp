/*
 * Stacks a themed title, the crop dialog and a row with the two buttons, and reports either button
 * through the one leave callback. The panel keeps no crop state of its own; the bool it passes is
 * all that tells Accept from Cancel. Its background is painted from the current theme at each
 * paint, while the title's font and colour are read once, at construction.
 */
#include "src/corvane/workspace/CropToolPanel.h"

#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/workspace/CropDialog.h"
#include "src/corvane/workspace/Theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace OndixCorvane {

namespace {

constexpr int kPanelBackground = 0;
constexpr int kPanelTitleColour = 23;
constexpr int kPanelTitleFont = 12;

} // namespace

CropToolPanel::CropToolPanel(Corvane& session, std::function<void(bool)> leave, QWidget* parent)
    : QWidget(parent), m_dialog(new CropDialog(session, this)), m_accept(new QPushButton("Accept", this)),
      m_cancel(new QPushButton("Cancel", this))
{
    auto* title = new QLabel(QString::fromStdString(LoadResourceString(IDS_CROP_TITLE)), this);
    // Without a theme manager, or a font in the theme, the title keeps the label's default font.
    if (const ThemeManager* manager = ThemeManager::GetInstance())
        if (const QFont* font = manager->GetCurrentTheme()->GetFont(kPanelTitleFont)) title->setFont(*font);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, QColorFromRef(CurrentThemeColour(kPanelTitleColour)));
    title->setPalette(palette);
    setObjectName(kName);
    m_accept->setObjectName(QString::number(IDC_ACCEPT));
    m_cancel->setObjectName(QString::number(IDC_CANCEL));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_dialog);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // Each lambda holds its own copy of leave, which must not be empty, since calling an empty
    // std::function throws.
    QObject::connect(m_accept, &QPushButton::clicked, this, [leave] { leave(true); });
    QObject::connect(m_cancel, &QPushButton::clicked, this, [leave] { leave(false); });
}

void CropToolPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColorFromRef(CurrentThemeColour(kPanelBackground)));
}

} // namespace OndixCorvane
