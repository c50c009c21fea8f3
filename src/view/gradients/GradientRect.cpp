/*
 * Shows a clickable gradient swatch and keeps it in step with the dialog opened from it. A left
 * click passes the swatch to the installed runner; while that runs, OnGradientChanged copies the
 * editor's gradient into the swatch's own clone, which paintEvent draws.
 */
#include "src/view/gradients/GradientRect.h"

#include "platform/kernel/Gradient.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/view/gradients/GradientStrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <utility>

bool GradientDialogOpen = false;

namespace {

CGradientRect::DialogRunner& Runner()
{
    // Built on first use, so another file's static initialiser can already install a runner.
    static CGradientRect::DialogRunner runner;
    return runner;
}

} // namespace

BEGIN_MESSAGE_MAP(CGradientRect, CWnd)
    ON_MESSAGE(WM_GRADIENT_CHANGED, &CGradientRect::OnGradientChanged)
END_MESSAGE_MAP()

CGradientRect::DialogRunner CGradientRect::SetDialogRunner(DialogRunner runner) { return std::exchange(Runner(), std::move(runner)); }

CGradientRect::CGradientRect(QWidget* parent) : QWidget(parent), CWnd(this) { setCursor(Qt::PointingHandCursor); }

CGradientRect::~CGradientRect() = default;

void CGradientRect::SetGradient(const Kernel::CGradient* gradient)
{
    m_gradient = gradient ? gradient->Clone() : nullptr;
    update();
}

void CGradientRect::SetReversed(bool reversed)
{
    if (reversed == m_reversed) return;
    m_reversed = reversed;
    update();
}

void CGradientRect::SetShowTransparency(bool show)
{
    if (show == m_showTransparency) return;
    m_showTransparency = show;
    update();
}

void CGradientRect::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !Runner()) return;
    GradientDialogOpen = true;
    Runner()(*this);
    // The swatch does not own the editor, so the pointer is dropped once the run ends; a later
    // message then returns early.
    m_editor = nullptr;
    GradientDialogOpen = false;
}

LRESULT CGradientRect::OnGradientChanged(WPARAM, LPARAM)
{
    if (!m_editor) return 0;
    SetGradient(m_editor->GetGradient());
    // The update() in SetGradient only schedules a paint; repaint() draws before the parent is
    // told.
    repaint();
    NotifyParent(*this, EN_CHANGE);
    return 0;
}

void CGradientRect::paintEvent(QPaintEvent* event)
{
    const QRect r = event->rect();
    if (r.isEmpty()) return;
    QPainter painter(this);
    // QRect's right() and bottom() are inclusive, CRect's edges exclusive: columns 0 to 9 have
    // right() 9 and become 0..10.
    PaintGradientStrip(painter, CRect(0, 0, width(), height()), CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1),
                       m_gradient.get(), m_reversed, m_showTransparency);
}
