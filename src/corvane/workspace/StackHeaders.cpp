/*
 * Builds, lays out and paints two dialog bars whose buttons report to a StackHeaderOwner.
 * InstallTemplate registers the controls' layout under the bar's IDD, which Create then uses.
 * Create places the bar, enters its controls with the resize helper and dresses the buttons; from
 * then on each resizeEvent lets the helper move them. Clicks reach private handlers through the
 * message maps, and what the owner has to do is passed on to it. Painting goes through Render,
 * which draws the whole bar into an image that paintEvent copies to the widget.
 */
#include "src/corvane/workspace/StackHeaders.h"

#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PaneStrings.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/workspace/RoundedFrame.h"
#include "src/corvane/workspace/Theme.h"

#include <QIcon>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>
#include <map>
#include <numbers>

namespace OndixCorvane {

namespace {

// The style of the title statics. Zero lacks WS_VISIBLE, so the control only reserves a rectangle,
// into which DrawBarTitle paints the text.
constexpr DWORD kBarHidden = 0;
// Theme ids the bars paint with.
constexpr int kGradientTop = 33;
constexpr int kHeaderGradientBottom = 34;
constexpr int kTrialGradientBottom = 35;
constexpr int kBarTitleColour = 23;
constexpr int kBarTitleFont = 1;
constexpr int kBarFrameDiameter = 6;
// How soon a quick-add request refused while the stack renders is tried again.
constexpr int kQuickAddRetryMs = 50;

enum class BarGlyph { Menu, Lock, Save, Add };

// Our artwork for the bars' buttons: a small dark glyph on a transparent ground.
QImage BarGlyphArt(BarGlyph glyph)
{
    QImage art(16, 16, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    QPainter painter(&art);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    painter.setPen(QPen(ink, 1.5));
    switch (glyph) {
    case BarGlyph::Menu: {
        painter.setBrush(ink);
        const QPointF arrow[] = {{4, 6}, {12, 6}, {8, 11}};
        painter.drawPolygon(arrow, 3);
        break;
    }
    case BarGlyph::Lock:
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the
        // ellipse, ending at (5, 6) and (11, 6), where the two straight legs of the shackle start.
        painter.drawArc(QRectF(5, 2.5, 6, 7), 0, 180 * 16);
        painter.drawLine(QPointF(5, 6), QPointF(5, 8));
        painter.drawLine(QPointF(11, 6), QPointF(11, 8));
        painter.setBrush(ink);
        painter.drawRect(QRectF(3.5, 8, 9, 6));
        break;
    case BarGlyph::Save: {
        painter.setBrush(ink);
        QPainterPath star;
        // Ten corners 36 degrees apart alternate between the outer radius 6.5 and the inner radius
        // 2.8. The start angle of minus 90 degrees points up because y grows downward, which puts
        // the first tip at (8, 2).
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 ? 2.8 : 6.5;
            const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const QPointF point(8 + radius * std::cos(angle), 8.5 + radius * std::sin(angle));
            if (i == 0) star.moveTo(point);
            else star.lineTo(point);
        }
        star.closeSubpath();
        painter.drawPath(star);
        break;
    }
    case BarGlyph::Add:
        painter.setPen(QPen(ink, 2));
        painter.drawLine(QPointF(8, 3), QPointF(8, 13));
        painter.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    }
    return art;
}

// Passes width and height rather than the right and bottom edges: a CRect's right edge is
// exclusive, while QRect::right() is left + width - 1.
QRect BarRect(const CRect& r) { return QRect(int(r.left), int(r.top), int(r.Width()), int(r.Height())); }

// The control's current place in the bar, read back after the resize helper has moved it. A
// control that does not exist gives an empty rectangle.
CRect BarControlRect(const CDialog& dialog, UINT id)
{
    const CWnd* control = dialog.GetDlgItem(id);
    if (!control || !control->GetWidget()) return {};
    const QRect r = control->GetWidget()->geometry();
    // Adds the width and height to the origin because QRect::right() and bottom() would each come
    // out one short of a CRect's exclusive edge.
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

// A bar's ground: a vertical gradient from theme colour 33 to bottom.
void FillBarGround(QPainter& painter, const QRect& area, int bottom)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, QColorFromRef(CurrentThemeColour(kGradientTop)));
    gradient.setColorAt(1, QColorFromRef(CurrentThemeColour(bottom)));
    painter.fillRect(area, gradient);
}

// A bar's title, vertically centred in the title static, left-aligned.
void DrawBarTitle(QPainter& painter, const CRect& place, UINT textId)
{
    const ThemeManager* manager = ThemeManager::GetInstance();
    // Without a manager, a current theme or that font, the painter keeps the font it has.
    if (const QFont* font = manager && manager->GetCurrentTheme() ? manager->GetCurrentTheme()->GetFont(kBarTitleFont) : nullptr)
        painter.setFont(*font);
    painter.setPen(QColorFromRef(CurrentThemeColour(kBarTitleColour)));
    painter.drawText(BarRect(place), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(LoadResourceString(textId)));
}

// The default menu runner. QMenu::exec returns null when the menu is dismissed, which becomes 0;
// OnQuickAdd numbers its actions from 1, so 0 matches none of them.
int RunQuickAddMenu(QMenu& menu, const QPoint& at)
{
    const QAction* chosen = menu.exec(at);
    return chosen ? chosen->data().toInt() : 0;
}

} // namespace

QImage SaveToFavouritesArt() { return BarGlyphArt(BarGlyph::Save); }

// The header bar.

BEGIN_MESSAGE_MAP(CPluginHeader, CColourDialog)
    ON_COMMAND(CPluginHeader::IDC_SAVE, &CPluginHeader::OnSave)
    ON_COMMAND(CPluginHeader::IDC_LOCK, &CPluginHeader::OnLock)
    ON_COMMAND(CPluginHeader::IDC_QUICK_ADD, &CPluginHeader::OnQuickAdd)
END_MESSAGE_MAP()

CPluginHeader::CPluginHeader(QWidget* parent) : CColourDialog(IDD, parent, 11) {}

// Rectangles are left, top, right, bottom. The three buttons are 18 wide and touch each other from
// 117 to 171, leaving the title the space to their left.
void CPluginHeader::InstallTemplate()
{
    InstallDialogTemplate(IDD,
                          {{},
                           {172, 20},
                           {{IDC_TITLE, DlgItemKind::Placeholder, {4, 1, 110, 18}, {}, kBarHidden},
                            {IDC_QUICK_ADD, DlgItemKind::PushButton, {117, 1, 135, 19}},
                            {IDC_LOCK, DlgItemKind::PushButton, {135, 1, 153, 19}},
                            {IDC_SAVE, DlgItemKind::PushButton, {153, 1, 171, 19}}}},
                          GetResourceModule());
}

// The runner is one object shared by all header bars and handed out by reference, so assigning to
// the result changes the menu for each of them.
CPluginHeader::MenuRunner& CPluginHeader::QuickAddMenu()
{
    static MenuRunner runner = RunQuickAddMenu;
    return runner;
}

// An id other than the lock's or the save button's gives the quick-add button.
FlexiDlgButton& CPluginHeader::GetButton(UINT id) { return id == IDC_LOCK ? m_lock : id == IDC_SAVE ? m_save : m_quickAdd; }

// Create and Resite both come through here. An unchanged rectangle returns before show(), so a bar
// hidden elsewhere is not brought back by placing it where it already is.
void CPluginHeader::Place(const CRect& rect, bool invalidate)
{
    if (rect == m_placement) return;
    if (invalidate && rect.Width() != m_placement.Width()) update();
    // Stored before the geometry changes, because Render reads the top from it to choose between
    // the rounded and the square frame.
    m_placement = rect;
    setGeometry(BarRect(rect));
    show();
}

bool CPluginHeader::Create(QWidget* parent, CPoint origin)
{
    if (!CDialog::Create(IDD, parent)) return false;
    // Lifts the size limits so that Place can give the bar whatever width the column has and even
    // a height of zero, which a minimum size would prevent.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    CRect rect(origin.x, origin.y, origin.x + width(), origin.y + height());
    // Panels grouped under masks show no header.
    if (m_session && m_session->GetUISettings().m_bMaskGroups) rect.bottom = rect.top;
    Place(rect, true);
    RzInit(this, false);
    // The title takes the spare width while the three buttons keep to the right edge.
    RzAddControl(IDC_TITLE, kRzStretch, 0);
    for (const UINT id : {IDC_QUICK_ADD, IDC_LOCK, IDC_SAVE}) RzAddControl(id, kRzRight, 0);
    const struct {
        UINT id;
        FlexiDlgButton& button;
        BarGlyph glyph;
        UINT tip;
    } buttons[] = {{IDC_QUICK_ADD, m_quickAdd, BarGlyph::Menu, IDS_TIP_QUICK_ADD},
                   {IDC_LOCK, m_lock, BarGlyph::Lock, IDS_TIP_LOCK},
                   {IDC_SAVE, m_save, BarGlyph::Save, IDS_TIP_SAVE}};
    for (const auto& b : buttons) {
        // The buttons are members of the bar, so each is first attached to the control made from
        // the template and then given its image and tip.
        SubclassDlgItem(b.id, b.button);
        b.button.SetImages(BarGlyphArt(b.glyph), 0);
        b.button.setToolTip(QString::fromStdString(LoadResourceString(b.tip)));
    }
    m_lock.SetPressed(m_locked);
    return true;
}

// A null owner leaves the bar unlocked. Without a session the lock state is still taken over, but
// the buttons' visibility stays as it was, so SetCvn has to come first for the settings to count.
void CPluginHeader::SetControlDialog(StackHeaderOwner* owner)
{
    m_owner = owner;
    m_locked = owner && owner->IsProfileLocked();
    m_lock.SetPressed(m_locked);
    if (!m_session) return;
    const UISettings& settings = m_session->GetUISettings();
    m_quickAdd.setVisible(settings.m_bQuickAddButton);
    m_lock.setVisible(settings.m_bLockButton);
    m_save.setVisible(settings.m_bFavouriteButton);
}

void CPluginHeader::Resite(const CRect& rect) { Place(rect, true); }

void CPluginHeader::UpdateSaveButton()
{
    if (m_owner) m_save.setEnabled(!m_owner->IsShownProfileEmpty());
}

void CPluginHeader::OnSave()
{
    if (m_owner) m_owner->OnSave();
}

void CPluginHeader::OnLock()
{
    // The new state is stored before the owner is told, so an owner that asks IsLocked during the
    // call gets the new answer.
    m_locked = !m_locked;
    if (m_owner) m_owner->OnLockProfile(m_locked);
    m_lock.SetPressed(m_locked);
}

// Holds the renders back, shows the menu, lets the renders go on and only then carries out the
// choice.
void CPluginHeader::OnQuickAdd()
{
    if (!m_owner) return;
    // When refused, the whole method runs again after the delay, for as long as the owner keeps
    // refusing. The bar is the timer's context object, so destroying it cancels a pending retry.
    if (!m_owner->SetModal(true, false)) {
        // The stack is still rendering: try again shortly rather than at once.
        QTimer::singleShot(kQuickAddRetryMs, this, [this] { OnQuickAdd(); });
        return;
    }
    QMenu menu(this);
    // Maps menu ids to profiles. The pointers are borrowed from the clan, which must keep its
    // profiles alive until the choice has been handed to the owner.
    std::map<int, const Profile*> chosenBy;
    int next = 1;
    // Without a session or a clan the menu holds only the save-as-default entry, which then has id
    // 1.
    if (const ProfileClan* clan = m_session ? m_session->GetQuickAddClan() : nullptr)
        for (const auto& family : clan->GetFamilies()) {
            QMenu* submenu = menu.addMenu(QString::fromStdString(family->GetName()));
            for (const auto& profile : family->GetProfiles()) {
                QAction* action = submenu->addAction(QString::fromStdString(profile->GetName()));
                action->setData(next);
                // Greyed: the current image cannot take it.
                action->setEnabled(!m_session->IsBlocked(*profile));
                chosenBy[next++] = profile.get();
            }
        }
    menu.addSeparator();
    // The first id after the profiles, so it cannot clash with one: families of two and one
    // profiles take ids 1 to 3, and this entry gets 4.
    const int saveDefault = next;
    menu.addAction(QString::fromStdString(LoadResourceString(IDS_SAVE_AS_DEFAULT)))->setData(saveDefault);
    const int chosen = QuickAddMenu()(menu, m_quickAdd.mapToGlobal(m_quickAdd.rect().bottomLeft()));
    // Runs whatever the menu answered, a dismissal included, since the renders would otherwise
    // stay held. It comes before the action so that the owner is no longer modal when the profile
    // is applied or saved.
    m_owner->SetModal(false, true);
    if (chosen == saveDefault)
        m_owner->SaveDefaultProfile();
    else if (const auto it = chosenBy.find(chosen); it != chosenBy.end())
        m_owner->OnQuickAddProfile(*it->second);
}

QImage CPluginHeader::Render() const
{
    QImage picture(size(), QImage::Format_RGB32);
    // A bar without width or height yields a null image, on which a painter could not be opened.
    if (picture.isNull()) return picture;
    QPainter painter(&picture);
    const QRect client = rect();
    FillBarGround(painter, client, kHeaderGradientBottom);
    const COLORREF line = CurrentThemeColour(kThemeFrameLine);
    painter.setPen(QColorFromRef(line));
    if (m_placement.top == 0) {
        // At the top of the stack only the two upper corners are rounded.
        DrawRoundedFrame(painter, client.adjusted(0, 0, 0, 20), line, CurrentThemeColour(kThemeBackground), kBarFrameDiameter);
        // The pen is set again because DrawRoundedFrame was given the same painter. The frame
        // reaches 20 pixels below the bar, so its lower edge falls outside the picture and this
        // line closes the bar instead.
        painter.setPen(QColorFromRef(line));
        painter.drawLine(0, client.bottom(), client.right() - 1, client.bottom());
    } else {
        // A one-pixel pen makes drawRect cover one pixel more than the rectangle's size; shrinking
        // it by one keeps the right and bottom lines inside the picture.
        painter.drawRect(client.adjusted(0, 0, -1, -1));
    }
    DrawBarTitle(painter, BarControlRect(*this, IDC_TITLE), IDS_FILTERS_TITLE);
    return picture;
}

void CPluginHeader::paintEvent(QPaintEvent*)
{
    // The height is zero while panels are grouped under masks, and there is nothing to draw then.
    if (height() == 0) return;
    QPainter(this).drawImage(0, 0, Render());
}

void CPluginHeader::resizeEvent(QResizeEvent* event)
{
    CColourDialog::resizeEvent(event);
    RzManageCtrl(width(), height());
}

// The trial zone bar.

BEGIN_MESSAGE_MAP(CTempPlugins, CColourDialog)
    ON_COMMAND(CTempPlugins::IDC_COMMIT, &CTempPlugins::OnCommit)
END_MESSAGE_MAP()

CTempPlugins::CTempPlugins(QWidget* parent) : CColourDialog(IDD, parent, 2) {}

void CTempPlugins::InstallTemplate()
{
    InstallDialogTemplate(IDD,
                          {{},
                           {172, 20},
                           {{IDC_TITLE, DlgItemKind::Placeholder, {3, 3, 74, 16}, {}, kBarHidden},
                            {IDC_COMMIT, DlgItemKind::PushButton, {118, 3, 170, 19}, "Commit"}}},
                          GetResourceModule());
}

// The commit button stays at the right edge while the title stretches. Its icon and tip are set
// only if the control really is a CButton.
bool CTempPlugins::Create(QWidget* parent, CPoint origin)
{
    if (!CDialog::Create(IDD, parent)) return false;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    Resite(CRect(origin.x, origin.y, origin.x + width(), origin.y + height()));
    RzInit(this, false);
    RzAddControl(IDC_TITLE, kRzStretch, 0);
    RzAddControl(IDC_COMMIT, kRzRight, 0);
    if (CButton* commit = GetCommitButton()) {
        commit->setIcon(QIcon(QPixmap::fromImage(BarGlyphArt(BarGlyph::Add))));
        commit->setToolTip(QString::fromStdString(LoadResourceString(IDS_TIP_COMMIT)));
    }
    return true;
}

CButton* CTempPlugins::GetCommitButton() const { return dynamic_cast<CButton*>(GetDlgItem(IDC_COMMIT)); }

void CTempPlugins::Resite(const CRect& rect)
{
    if (rect == m_placement) return;
    m_placement = rect;
    setGeometry(BarRect(rect));
    show();
}

void CTempPlugins::OnCommit()
{
    // Posted: making the panels permanent destroys this bar.
    if (m_owner) m_owner->GetCommandTarget()->PostMessage(WM_COMMAND, IDC_COMMIT, 0);
}

// Unlike the header bar, this one has a square frame wherever it stands, so its position plays no
// part in the picture.
QImage CTempPlugins::Render() const
{
    QImage picture(size(), QImage::Format_RGB32);
    if (picture.isNull()) return picture;
    QPainter painter(&picture);
    FillBarGround(painter, rect(), kTrialGradientBottom);
    painter.setPen(QColorFromRef(CurrentThemeColour(kThemeFrameLine)));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    DrawBarTitle(painter, BarControlRect(*this, IDC_TITLE), IDS_TRIAL_ZONE);
    return picture;
}

void CTempPlugins::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Render()); }

void CTempPlugins::resizeEvent(QResizeEvent* event)
{
    CColourDialog::resizeEvent(event);
    // Uses the size the widget has now, after the base class has handled the event.
    RzManageCtrl(width(), height());
}

} // namespace OndixCorvane
