/*
 * Runs the strip whose drop-down button picks the session's current mask group and whose small
 * button passes saving on to the panel stack. The button's text is kept in m_text; ShowText sets
 * it, and a resize draws the button's picture again from it at the new width. A press on the
 * chooser puts the stack into its modal state, runs the replaceable menu runner, ends the modal
 * state and then acts on the number that came back: positive for a group, negative for the two
 * extra entries, 0 for none. Ground, frame and label are drawn by Render into a picture that
 * paintEvent copies to the window.
 */
#include "src/corvane/workspace/MaskComboDialog.h"

#include "platform/ui/dialog/DialogTemplate.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PaneStrings.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/engine/UISettings.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/RoundedFrame.h"
#include "src/corvane/workspace/StackHeaders.h"
#include "src/corvane/workspace/Theme.h"

#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QTimer>

namespace OndixCorvane {

namespace {

// Style of the label's template item. The item just reserves a rectangle; Render draws the text
// there itself.
constexpr DWORD kHidden = 0;
// Theme ids the strip paints with.
constexpr int kGradientTop = 33;
constexpr int kGradientBottom = 34;
constexpr int kLabelColour = 23;
constexpr int kLabelFont = 1;
constexpr int kFrameDiameter = 6;
// The ground starts this far in from the left; the frame reaches this far below the strip,
// so that only its upper corners show.
constexpr int kGroundInset = 2;
constexpr int kFrameOverhang = 20;

// Null without a theme manager or a current theme; callers then keep the painter's own font.
const QFont* ThemeFont(int id)
{
    const ThemeManager* manager = ThemeManager::GetInstance();
    return manager && manager->GetCurrentTheme() ? manager->GetCurrentTheme()->GetFont(id) : nullptr;
}

// The chooser's face: the group's name and a drop-down arrow at the right.
QImage ChooserArt(const QSize& size, const std::string& text)
{
    // A button without an area still gets one pixel, as QPainter cannot paint on a null image.
    QImage art(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    QPainter painter(&art);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = QColorFromRef(CurrentThemeColour(kLabelColour));
    if (const QFont* font = ThemeFont(kLabelFont)) painter.setFont(*font);
    painter.setPen(ink);
    // The right margin keeps the text clear of the arrow. In a button 100 wide the text gets x 4
    // to 86, and the arrow, centred on 91, spans 87 to 95.
    const QRect textArea = art.rect().adjusted(4, 0, -14, 0);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(QString::fromStdString(text), Qt::ElideRight, textArea.width()));
    painter.setBrush(ink);
    painter.setPen(Qt::NoPen);
    const double x = art.width() - 9, y = art.height() / 2.0;
    const QPointF arrow[] = {{x - 4, y - 2}, {x + 4, y - 2}, {x, y + 2.5}};
    painter.drawPolygon(arrow, 3);
    return art;
}

// Blocks until the menu closes. A dismissed menu gives 0, which is why group commands start at 1.
int RunGroupMenu(QMenu& menu, const QPoint& at)
{
    const QAction* chosen = menu.exec(at);
    return chosen ? chosen->data().toInt() : 0;
}

} // namespace

BEGIN_MESSAGE_MAP(MaskComboDialog, CColourDialog)
    ON_COMMAND(MaskComboDialog::IDC_CHOOSER, &MaskComboDialog::OnChooser)
    ON_COMMAND(MaskComboDialog::IDC_SAVE, &MaskComboDialog::OnSave)
END_MESSAGE_MAP()

MaskComboDialog::MaskComboDialog(Corvane& session, CvnControlDialog& stack, QWidget* parent)
    : CColourDialog(IDD, parent, kThemeBackground), m_session(session), m_stack(stack)
{
}

void MaskComboDialog::InstallTemplate()
{
    InstallDialogTemplate(IDD,
                          {{},
                           {172, 21},
                           {{IDC_CHOOSER, DlgItemKind::PushButton, {36, 1, 149, 19}, ""},
                            {IDC_SAVE, DlgItemKind::PushButton, {150, 1, 168, 19}, ""},
                            {IDC_LABEL, DlgItemKind::Placeholder, {5, 2, 35, 18}, {}, kHidden}}},
                          GetResourceModule());
}

// One runner serves all strips: assigning through the returned reference replaces it for later
// presses everywhere.
MaskComboDialog::MenuRunner& MaskComboDialog::GroupMenu()
{
    static MenuRunner runner = RunGroupMenu;
    return runner;
}

bool MaskComboDialog::Create(QWidget* parent)
{
    if (!CDialog::Create(IDD, parent)) return false;
    // Lifts the size limits, so that SetPos can give the strip whatever rectangle the column has
    // for it.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    RzInit(this, false);
    // The chooser stretches with the strip, the save button keeps to the right.
    RzAddControl(IDC_CHOOSER, kRzStretch, 0);
    RzAddControl(IDC_SAVE, kRzRight, 0);
    // The button members are attached before their pictures are set: ShowText below takes the
    // picture's size from m_chooser.
    SubclassDlgItem(IDC_CHOOSER, m_chooser);
    SubclassDlgItem(IDC_SAVE, m_save);
    m_save.SetImages(SaveToFavouritesArt(), 0);
    m_save.setToolTip(QString::fromStdString(LoadResourceString(IDS_TIP_SAVE)));
    m_save.setVisible(m_session.GetUISettings().m_bFavouriteButton);
    ShowText(m_session.GetCurrentGroupName());
    return true;
}

void MaskComboDialog::SetPos(const CRect& rect)
{
    // The early return skips show() as well: a strip hidden in the meantime stays hidden until a
    // different rectangle comes.
    if (rect == m_placement) return;
    m_placement = rect;
    setGeometry(int(rect.left), int(rect.top), int(rect.Width()), int(rect.Height()));
    show();
    update();
}

void MaskComboDialog::ShowText(std::string text)
{
    m_text = std::move(text);
    m_chooser.SetImages(ChooserArt(m_chooser.size(), m_text), 0);
    update();
}

// Puts the group's name in place of the first %s of the resource text: "A %s" with the group Sky
// becomes "A Sky". A text without %s is shown as it is. Create and OnChooser show the bare name
// instead.
void MaskComboDialog::OnGroupChanged()
{
    std::string text = LoadResourceString(IDS_FILTERS_OF_GROUP);
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, m_session.GetCurrentGroupName());
    ShowText(std::move(text));
}

void MaskComboDialog::OnChooser()
{
    // While a render request still waits the stack refuses: the press does nothing.
    if (!m_stack.SetModal(true, false)) return;
    const Profile* profile = m_stack.GetShownProfile();
    const std::vector<std::string> names = profile ? profile->GetGroupNames() : std::vector<std::string>();
    if (names.empty()) {
        // The modal state taken above has to be given back on this way out too.
        m_stack.SetModal(false, true);
        return;
    }
    // A group's command is its index plus one, so group 2 is command 3. Group -1 marks the first
    // entry, just as group 0 does.
    const int marked = m_session.GetCurrentGroup() == -1 ? 1 : m_session.GetCurrentGroup() + 1;
    QMenu menu(this);
    const auto add = [&](const std::string& text, int command) {
        QAction* action = menu.addAction(QString::fromStdString(text));
        action->setData(command);
        // Just the marked entry is made checkable; the others show no check box.
        action->setCheckable(command == marked);
        action->setChecked(command == marked);
    };
    add(names.front(), 1);
    menu.addSeparator();
    for (size_t i = 1; i < names.size(); ++i) add(names[i], int(i) + 1);
    // With a single name the separator after it already divides it from the entries below; a
    // second one would double it.
    if (names.size() > 1) menu.addSeparator();
    add(LoadResourceString(IDS_NEW_MASK_ENTRY), kNewMask);
    add(LoadResourceString(IDS_MANAGE_MASKS_ENTRY), kManageMasks);
    // Right-aligned under the strip's bottom-right corner.
    const QPoint corner = mapToGlobal(rect().bottomRight());
    // The entries must be in the menu by now, since its width sets the left edge: a corner at x
    // 500 and a menu 180 wide open it at 320.
    const int chosen = GroupMenu()(menu, QPoint(corner.x() - menu.sizeHint().width(), corner.y()));
    // Ended before the choice is carried out, so that the area manager or the group change does
    // not run inside the modal state.
    m_stack.SetModal(false, true);
    if (chosen == kManageMasks) {
        m_session.ManageMasks();
    } else if (chosen == kNewMask) {
        // The mask mode takes the chooser away: it starts once this press has returned.
        CvnControlDialog* stack = &m_stack;
        // The stack is the timer's context object, so Qt drops the call if the stack is destroyed
        // first; the lambda uses nothing of the strip.
        QTimer::singleShot(0, stack, [stack] { stack->OnMask(true); });
    } else if (chosen > 0) {
        // Turns the command back into an index: 1 is group 0. The name is then read from the
        // session, so the button shows the group the session really has.
        m_session.SetCurrentGroup(chosen - 1, false);
        ShowText(m_session.GetCurrentGroupName());
    }
}

void MaskComboDialog::OnSave() { m_stack.OnSave(); }

// Draws from back to front: background, gradient, frame, bottom line, label. A later step covers
// the earlier ones, so the order matters.
QImage MaskComboDialog::Render() const
{
    QImage picture(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&picture);
    const COLORREF background = CurrentThemeColour(kThemeBackground);
    const COLORREF line = CurrentThemeColour(kThemeFrameLine);
    painter.fillRect(picture.rect(), QColorFromRef(background));
    const QRect ground = picture.rect().adjusted(kGroundInset, 0, 0, 0);
    QLinearGradient gradient(ground.topLeft(), ground.bottomLeft());
    gradient.setColorAt(0, QColorFromRef(CurrentThemeColour(kGradientTop)));
    gradient.setColorAt(1, QColorFromRef(CurrentThemeColour(kGradientBottom)));
    painter.fillRect(ground, gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawRoundedFrame(painter, picture.rect().adjusted(0, 0, 0, kFrameOverhang), line, background, kFrameDiameter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColorFromRef(line));
    // The frame's lower edge falls outside the picture, so the bottom line is drawn separately on
    // the last row, row 29 of a strip 30 high.
    painter.drawLine(kGroundInset, picture.height() - 1, picture.width() - 1, picture.height() - 1);
    if (const CWnd* label = GetDlgItem(IDC_LABEL)) {
        if (const QFont* font = ThemeFont(kLabelFont)) painter.setFont(*font);
        painter.setPen(QColorFromRef(CurrentThemeColour(kLabelColour)));
        painter.drawText(label->GetWidget()->geometry(), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(LoadResourceString(IDS_FILTERS_LABEL)));
    }
    return picture;
}

void MaskComboDialog::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Render()); }

void MaskComboDialog::resizeEvent(QResizeEvent* event)
{
    // The controls are laid out before the picture is made; the other way round it would have the
    // chooser's old width.
    CColourDialog::resizeEvent(event);
    RzManageCtrl(width(), height());
    m_chooser.SetImages(ChooserArt(m_chooser.size(), m_text), 0);
}

} // namespace OndixCorvane
