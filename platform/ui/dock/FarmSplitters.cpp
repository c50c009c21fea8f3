/*
 * Puts the renderer's drawing into the frame in two ways: a proxy style hands the dock separators
 * to it, and a child widget over each field's bar paints the fold button through it. Events of the
 * frame and of watched panes reach eventFilter, which queues one PlaceButtons call for when
 * control is back in the event loop. PlaceButtons then works out each bar from the geometry of the
 * field's panes and moves, shows or hides its button. The collapsed state stays in the farm and is
 * asked for at every paint and press. The farm, the frame and the renderer are held by reference
 * and must outlive this object.
 */
#include "platform/ui/dock/FarmSplitters.h"

#include "platform/ui/dock/DockFarm.h"
#include "platform/ui/dock/DockRenderer.h"

#include <QEvent>
#include <QMainWindow>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>

namespace OUI::Dock {

namespace {

// The length of a splitter button along its bar, and its least thickness: a theme's bar may be
// thinner than the button's arrow, and the button then stands out on both sides of it.
constexpr int kButtonLength = 40;
constexpr int kButtonThickness = 8;

// QRect::right() is the last pixel inside, while a CRect ends one past it, so the far edges are
// built from the width and height: 10 pixels from 0 end at 10, not 9.
CRect ToCRect(const QRect& r) { return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

// The frame's style with its dock separators drawn by the renderer.
class SplitterStyle : public QProxyStyle {
public:
    explicit SplitterStyle(Renderer& renderer) : m_renderer(renderer) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        // Everything but the dock separators keeps the look of the base style.
        if (element != PE_IndicatorDockWidgetResizeHandle) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QRect& r = option->rect;
        // The style option gives no direction for the renderer, so the shape decides: a bar taller
        // than wide is vertical.
        m_renderer.DrawSplitter(*painter, ToCRect(r), r.height() > r.width());
    }

private:
    Renderer& m_renderer;
};

} // namespace

// The fold button of one field, a child of the frame. It toggles the field through the farm and
// keeps only the hot flag itself.
class FieldButton : public QWidget {
public:
    FieldButton(Farm& farm, Renderer& renderer, int fieldId, QWidget* parent)
        : QWidget(parent), m_farm(farm), m_renderer(renderer), m_fieldId(fieldId)
    {
        // A child without a cursor of its own shows its parent's, and the main window changes its
        // cursor over separators.
        setCursor(Qt::ArrowCursor);
    }
    int GetFieldId() const { return m_fieldId; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The field id doubles as the renderer's side, so the field ids must match the kSide
        // constants.
        m_renderer.DrawSplitterButton(painter, CRect(0, 0, width(), height()), m_fieldId, m_farm.IsFieldCollapsed(m_fieldId),
                                      m_hot);
    }
    // The event is not passed to the base class, which would ignore it and let it travel on to the
    // frame as a press on the separator below.
    void mousePressEvent(QMouseEvent*) override
    {
        // Read once before the change, so that the farm is set to and told of the same new state.
        const bool collapse = !m_farm.IsFieldCollapsed(m_fieldId);
        m_farm.SetFieldCollapsed(m_fieldId, collapse);
        m_farm.OnFieldCollapsed(m_fieldId, collapse);
        update();
    }
    // The button is hot while the mouse is over it, as its own enter and leave events say.
    void enterEvent(QEnterEvent*) override { SetHot(true); }
    void leaveEvent(QEvent*) override { SetHot(false); }
    // A button hidden under the mouse would otherwise come back still drawn as hot.
    void hideEvent(QHideEvent*) override { m_hot = false; }

private:
    void SetHot(bool hot)
    {
        if (hot == m_hot) return;
        m_hot = hot;
        update();
    }

    Farm& m_farm;
    Renderer& m_renderer;
    int m_fieldId;
    bool m_hot = false;
};

FarmSplitters::FarmSplitters(Farm& farm, QMainWindow& frame, Renderer& renderer)
    : m_farm(farm), m_frame(frame), m_renderer(renderer), m_style(std::make_unique<SplitterStyle>(renderer))
{
    // setStyle does not take ownership, so m_style keeps the style alive for as long as the frame
    // uses it.
    m_frame.setStyle(m_style.get());
    m_frame.installEventFilter(this);
}

FarmSplitters::~FarmSplitters()
{
    m_frame.removeEventFilter(this);
    // The frame must let go of the style before m_style destroys it. The buttons go too, since as
    // children of the frame they would live on with references to the farm and renderer.
    m_frame.setStyle(nullptr);
    for (FieldButton* button : m_buttons) delete button;
}

QWidget* FarmSplitters::GetButton(int fieldId) const
{
    auto it = std::find_if(m_buttons.begin(), m_buttons.end(), [fieldId](const FieldButton* b) { return b->GetFieldId() == fieldId; });
    return it == m_buttons.end() ? nullptr : *it;
}

// Makes the button at the first request. Qt leaves a child added to a visible parent hidden, so it
// appears only when PlaceButtons shows it.
FieldButton* FarmSplitters::ButtonOf(int fieldId)
{
    if (QWidget* known = GetButton(fieldId)) return static_cast<FieldButton*>(known);
    m_buttons.push_back(new FieldButton(m_farm, m_renderer, fieldId, &m_frame));
    return m_buttons.back();
}

void FarmSplitters::Watch(QWidget& pane) { pane.installEventFilter(this); }

void FarmSplitters::PlaceButtons()
{
    const int extent = m_frame.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &m_frame);
    for (int fieldId : {kFieldLeft, kFieldRight, kFieldBottom}) {
        if (!m_farm.HasField(fieldId)) continue;
        // The field's docked panes, as one rectangle; panes behind another's tab are kept
        // outside the frame and left out.
        QRect field;
        // isHidden asks about the pane's own state, so panes count even while the frame itself is
        // not on screen.
        for (const Pane* pane : m_farm.GetPanes())
            if (!pane->isHidden() && !pane->isFloating() && m_farm.GetPaneField(pane) == fieldId &&
                pane->geometry().intersects(m_frame.rect()))
                field |= pane->geometry();
        FieldButton* button = ButtonOf(fieldId);
        // A field without a docked pane in view has no bar to sit on. The button is kept for
        // later, so GetButton still returns it.
        if (field.isEmpty()) {
            button->hide();
            continue;
        }
        QRect bar;
        switch (fieldId) {
        // QRect::right() is inclusive, hence the + 1: a field over x 0 to 249 with an extent of 4
        // gets the bar 250 to 253.
        case kFieldLeft: bar = QRect(field.right() + 1, field.top(), extent, field.height()); break;
        case kFieldRight: bar = QRect(field.left() - extent, field.top(), extent, field.height()); break;
        default: bar = QRect(field.left(), field.top() - extent, field.width(), extent); break;
        }
        const bool across = fieldId == kFieldBottom;
        // With the full bar on, a folded field's button runs along the frame's whole side.
        const bool fullBar = m_farm.GetExpandFullBar() && m_farm.IsFieldCollapsed(fieldId);
        if (fullBar && across) {
            bar.setLeft(0);
            bar.setRight(m_frame.width() - 1);
        } else if (fullBar) {
            bar.setTop(0);
            bar.setBottom(m_frame.height() - 1);
        }
        const int barLength = across ? bar.width() : bar.height();
        const int length = fullBar ? barLength : std::min(kButtonLength, barLength);
        const int thickness = std::max(extent, kButtonThickness);
        // Centred on the bar both ways. For a bar over x 250 to 253 and 400 high, center().x() is
        // 251, so a button 8 thick covers x 247 to 254 and starts 180 below the bar's top.
        const QRect place = across ? QRect(bar.left() + (bar.width() - length) / 2, bar.center().y() - thickness / 2, length, thickness)
                                   : QRect(bar.center().x() - thickness / 2, bar.top() + (bar.height() - length) / 2, thickness, length);
        button->setGeometry(place);
        button->show();
        // The button may be thicker than the bar and overlap the panes beside it, so it has to lie
        // above them. The update repaints the arrow even when the geometry stayed the same.
        button->raise();
        button->update();
    }
}

bool FarmSplitters::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Watched panes share this filter, so their presses are told apart from the frame's here.
        if (watched == &m_frame) m_farm.EndSettling();
        break;
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
        // After the frame has laid its docks out.
        if (!m_placing) {
            // A burst of events queues a single pass. The flag is cleared before placing, so an
            // event raised by the placing itself can queue another. With this object as context,
            // the timer's call is dropped if the object is destroyed first.
            m_placing = true;
            QTimer::singleShot(0, this, [this] {
                m_placing = false;
                PlaceButtons();
            });
        }
        break;
    default: break;
    }
    // Events are only observed here; each one goes on to its target.
    return false;
}

} // namespace OUI::Dock
