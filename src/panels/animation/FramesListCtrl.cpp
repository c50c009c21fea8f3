/*
 * Shows an animation's frames as a scrolling row of cells and turns clicks and drags into frame
 * commands. OnDocumentUpdate keeps m_entries in document order, one entry per frame, and empties
 * the thumbnails a change has made stale; DrawCell makes an empty one again when its cell is
 * painted. Clicks select through SelectFrameAt, while a drag runs from BeginDrag over DragOver and
 * AutoScroll to EndDrag, which runs the move. The strip does not reorder its own entries; the
 * document's hints do that.
 */
#include "src/panels/animation/FramesListCtrl.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/CommandMenu.h"
#include "platform/ui/core/MenuResource.h"
#include "src/commands/animation/AnimationCommandIds.h"
#include "src/commands/animation/frames/FrameListCmds.h"
#include "src/commands/animation/frames/FrameSelectCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/panels/animation/AnimationTabStrings.h"
#include "src/panels/animation/FrameStripRules.h"
#include "src/panels/thumbnails/PanelThumbnails.h"
#include "src/undo/core/CmdSession.h"

#include "platform/common/OCFormatString.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr UINT kFrameManagerMenu = 333;
constexpr int kScrollBarHeight = 16;
// In pixels along either axis; the pointer must go beyond it, so 3 is still a click and 4 starts a
// drag.
constexpr int kDragThreshold = 3;
constexpr int kCellInset = 6;
constexpr int kLabelHeight = 14;

void InstallFrameManagerMenu()
{
    // The entries use the same command ids as the tab's buttons, so both share handlers and
    // availability.
    InstallMenuResource(kFrameManagerMenu,
                        {MenuItemDef::Popup("Frame Manager",
                                            {MenuItemDef::Command(ID_FRAME_NEW, "&New Frame"),
                                             MenuItemDef::Command(ID_FRAME_DELETE, "&Delete"), MenuItemDef::Separator(),
                                             MenuItemDef::Command(ID_FRAME_SELECT_ALL, "&Select All"),
                                             MenuItemDef::Separator(),
                                             MenuItemDef::Command(ID_FRAME_REVERSE, "Reverse Frames"),
                                             MenuItemDef::Command(ID_FRAME_FLATTEN, "Flatten Frames"),
                                             MenuItemDef::Command(ID_FRAME_UNIFY_LAYER, "Unify Layer Across Frames..."),
                                             MenuItemDef::Command(ID_FRAME_ADD_LAYER_TO_NEW, "Add Layer to Each New Frame"),
                                             MenuItemDef::Command(ID_FRAME_TWEEN, "Tween...")})});
}

// The frame menu at a global point; its choices go through the main window's routing.
void ShowFrameManagerMenu(QWidget* owner, QPoint global)
{
    // A menu that is missing or has no popup shows nothing; the test also protects front() below.
    const std::vector<MenuItemDef>* menu = LoadMenuResource(kFrameManagerMenu);
    if (!menu || menu->empty()) return;
    TrackCommandMenu(menu->front().items, owner, global);
}

// Takes over a command made with new. The document is set before the session executes it, and it
// is the strip's own document, not whichever is active.
void RunOn(CTavrinDoc& document, CCmd* command)
{
    command->SetDocument(&document);
    CmdSession session(&document);
    session.Execute(Kernel::CPtr<CCmd>(command));
}
} // namespace

CFramesListCtrl::CFramesListCtrl(QWidget* parent)
    : QWidget(parent), CWnd(this), m_scrollBar(new QScrollBar(Qt::Horizontal, this))
{
    InstallFrameManagerMenu();
    // Qt does not clear the background with this attribute, so paintEvent has to cover the whole
    // widget; its filled buffer does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Held in a member that ShowContextMenu calls if set, so the way the menu is shown can be
    // exchanged.
    m_menuShower = [this](CPoint point) { ShowFrameManagerMenu(this, mapToGlobal(QPoint(point.x, point.y))); };
    m_autoScroll.setInterval(kAutoScrollMs);
    QObject::connect(&m_autoScroll, &QTimer::timeout, this, [this] { AutoScroll(); });
    // Cells are placed by the scroll position at paint time, so a new value needs just a repaint.
    QObject::connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { update(); });
    m_scrollBar->setSingleStep(kCellSize);
    UpdateScrollBar();
}

CFramesListCtrl::~CFramesListCtrl() = default;

CFrame* CFramesListCtrl::GetEntryFrame(int index) const
{
    // An index out of range gives null, which GetLabel turns into an empty text.
    return index >= 0 && index < GetEntryCount() ? m_entries[size_t(index)].frame : nullptr;
}

std::string CFramesListCtrl::GetLabel(int index) const
{
    const CFrame* frame = GetEntryFrame(index);
    if (!frame) return {};
    const OCResString format(AnimationTabStrings::IDS_FRAME_LABEL, AnimationTabStrings::Module());
    // Frames count from 0 inside and from 1 on screen: index 0 is labelled as frame 1.
    return OCFormatString(format.c_str(), index + 1, int(frame->GetDelay())).str();
}

bool CFramesListCtrl::HasThumbnail(int index) const
{
    return index >= 0 && index < GetEntryCount() && !m_entries[size_t(index)].thumbnail.isNull();
}

int CFramesListCtrl::GetScrollPosition() const { return m_scrollBar->value(); }

QRect CFramesListCtrl::CellRect(int index) const
{
    // In widget coordinates: the left edge is negative for cells scrolled off to the left.
    return QRect(index * kCellSize - GetScrollPosition(), 0, kCellSize, kCellSize);
}

int CFramesListCtrl::HitTest(QPoint point) const
{
    // The scroll bar's band at the bottom belongs to no cell.
    if (point.y() < 0 || point.y() >= height() - kScrollBarHeight) return -1;
    const int x = point.x() + GetScrollPosition();
    // Needed before the division, which rounds towards zero: -5 would otherwise land in cell 0.
    if (x < 0) return -1;
    // Scrolled by one cell, a click at x 5 gives kCellSize + 5 and so cell 1.
    const int index = x / kCellSize;
    return index < GetEntryCount() ? index : -1;
}

// --- Updates ---

void CFramesListCtrl::OnDocumentUpdate(CTavrinDoc* document, int hint, CObject* hintObject)
{
    if (!document) return;
    // Entries hold frames of one document, so another document replaces them before its hint is
    // handled.
    if (document != m_document) {
        m_document = document;
        Rebuild();
    }
    // A missing hint object, or one of another class, gives null here, and most cases below then
    // fall back to a full rebuild.
    auto* frames = dynamic_cast<CDocumentFrame*>(hintObject);
    auto* layers = dynamic_cast<CDocumentLayer*>(hintObject);
    switch (hint) {
    case Hint::PixelsChanged:
    case Hint::LayerChanged:
        // The narrowest information wins: named frames lose their thumbnails, otherwise the frames
        // that show one of the named layers do.
        if (layers && hint == Hint::LayerChanged) {
            if (!layers->m_frames.empty())
                for (CFrame* frame : layers->m_frames) RefreshFrame(frame);
            else
                RefreshFramesOf(layers->m_layers);
        } else if (dynamic_cast<CDocumentRect*>(hintObject)) {
            // A changed rectangle names no layer, so the active one is taken as the layer that
            // changed.
            if (CLayer* active = document->GetActiveLayer()) RefreshFramesOf({active});
        } else {
            Rebuild();
        }
        break;
    case Hint::FramesChanged:
    case Hint::LayersAddedOrRemoved:
        if (frames)
            for (CFrame* frame : frames->m_frames) RefreshFrame(frame);
        else
            Rebuild();
        break;
    case Hint::LayersShown:
    case Hint::MaskEnabled:
    case Hint::HeightMapEnabled:
    case Hint::VectorMaskEnabled:
        if (layers)
            RefreshFramesOf(layers->m_layers);
        else
            Rebuild();
        break;
    case Hint::CurrentFrameChanged: {
        const int current = document->GetCurrentFrameIndex();
        if (current >= 0) {
            // Scrolls no further than needed: a cell cut off on the left is put at the left edge,
            // one on the right at the right edge. In a strip three cells wide, cell 4 gives 4 + 1
            // - 3, so the position is two cells and cells 2 to 4 show.
            const QRect cell = CellRect(current);
            if (cell.left() < 0)
                m_scrollBar->setValue(current * kCellSize);
            else if (cell.right() >= width())
                m_scrollBar->setValue(current * kCellSize + kCellSize - width());
        }
        update();
        break;
    }
    case Hint::FramesAdded:
        if (frames)
            AddFrames(frames->m_frames);
        else
            Rebuild();
        break;
    case Hint::FramesDeleted:
        if (frames)
            RemoveFrames(frames->m_frames);
        else
            Rebuild();
        break;
    case Hint::FrameDelaySet:
        // Labels read the delay from the frame while painting, so the thumbnails can stay.
        update();
        break;
    default:
        // A hint not listed above is taken to affect everything.
        Rebuild();
        break;
    }
    // RefreshFrame, RefreshFramesOf, AddFrames and RemoveFrames do not ask for a repaint
    // themselves; this does it for them.
    update();
}

void CFramesListCtrl::Rebuild()
{
    // Drops the thumbnails too, so the visible ones are made again at the next paint.
    m_entries.clear();
    if (m_document)
        for (int i = 0; i < m_document->GetFrameCount(); ++i) m_entries.push_back({m_document->GetFrame(i), {}});
    UpdateScrollBar();
    update();
}

void CFramesListCtrl::RefreshFrame(const CFrame* frame)
{
    for (Entry& entry : m_entries)
        if (entry.frame == frame) entry.thumbnail = QImage();
}

void CFramesListCtrl::RefreshFramesOf(const std::vector<CLayer*>& layers)
{
    // Frames in which none of the layers is visible keep their thumbnails, as their picture has
    // not changed.
    for (Entry& entry : m_entries)
        if (std::any_of(layers.begin(), layers.end(),
                        [&](const CLayer* layer) { return layer && entry.frame->IsLayerVisible(*layer); }))
            entry.thumbnail = QImage();
}

void CFramesListCtrl::AddFrames(const std::vector<CFrame*>& frames)
{
    if (!m_document) return;
    // Borrowed as a local list for its sort into document order; the document's own selection is
    // not touched.
    CFrameSelection added(m_document);
    for (CFrame* frame : frames) added.AddFrame(frame, false);
    added.SortInDocumentOrder();
    for (int i = 0; i < added.GetCount(); ++i) {
        CFrame* frame = added.GetFrame(i);
        // Works because the frames come in document order: with new frames at 1 and 3, inserting
        // the first makes the second's index right. The limit keeps the insertion from going past
        // the end.
        const int index = std::min(m_document->GetFrameIndex(frame), GetEntryCount());
        m_entries.insert(m_entries.begin() + index, Entry{frame, {}});
    }
    UpdateScrollBar();
}

void CFramesListCtrl::RemoveFrames(const std::vector<CFrame*>& frames)
{
    // Compares pointers without reading through them, so the frames' contents do not matter here.
    std::erase_if(m_entries, [&](const Entry& entry) {
        return std::find(frames.begin(), frames.end(), entry.frame) != frames.end();
    });
    UpdateScrollBar();
}

void CFramesListCtrl::UpdateScrollBar()
{
    const int total = GetEntryCount() * kCellSize;
    const int page = width();
    m_scrollBar->setPageStep(std::max(1, page));
    // Ten cells in a strip four wide scroll from 0 to six cells; when they fit, the range shrinks
    // to 0, which also brings the position back to the start.
    m_scrollBar->setRange(0, std::max(0, total - page));
    m_scrollBar->setEnabled(total > page);
}

void CFramesListCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scrollBar->setGeometry(0, height() - kScrollBarHeight, width(), kScrollBarHeight);
    // The page is the widget's width, so a new size changes the range.
    UpdateScrollBar();
}

// --- Painting ---

void CFramesListCtrl::paintEvent(QPaintEvent*)
{
    QImage buffer(size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before the cells are drawn.
    buffer.fill(palette().color(QPalette::Button));
    {
        // The inner scope ends this painter before the buffer is copied to the widget.
        QPainter painter(&buffer);
        for (int i = 0; i < GetEntryCount(); ++i) {
            const QRect cell = CellRect(i);
            // Cells out of view are skipped, which also puts off making their thumbnails until
            // they are scrolled in.
            if (cell.right() < 0 || cell.left() >= width()) continue;
            DrawCell(painter, m_entries[size_t(i)], cell);
        }
        if (m_dragging && m_dropTarget >= 0 && m_dropSide != 0) {
            const QRect cell = CellRect(m_dropTarget);
            // QRect's right() is the last pixel inside, hence the + 1: both sides then name the
            // same border between two cells, and the two-pixel bar straddles it.
            const int x = m_dropSide == 1 ? cell.left() : cell.right() + 1;
            painter.fillRect(x - 1, 0, 2, kCellSize, Qt::black);
        }
    }
    QPainter(this).drawImage(0, 0, buffer);
}

void CFramesListCtrl::DrawCell(QPainter& painter, Entry& entry, const QRect& cell)
{
    // The entry is taken by reference because its thumbnail is filled in here and its address
    // gives its index. Selected and current are separate states: a highlight fills the cell, a
    // white outline marks the current frame.
    const CFrameSelection* selection = m_document ? &m_document->GetFrameSelection() : nullptr;
    const bool selected = selection && selection->IndexOf(entry.frame) >= 0;
    const bool current = selection && selection->GetCurrentFrame() == entry.frame;
    if (selected) painter.fillRect(cell, palette().color(QPalette::Highlight));
    const QRect frameRect = cell.adjusted(kCellInset, kCellInset, -kCellInset, -kCellInset - kLabelHeight);
    if (current) {
        painter.setPen(Qt::white);
        painter.drawRect(frameRect.adjusted(-2, -2, 1, 1));
    }
    painter.fillRect(frameRect, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(frameRect.topLeft(), frameRect.topRight());
    painter.drawLine(frameRect.topLeft(), frameRect.bottomLeft());
    const QRect imageArea = frameRect.adjusted(2, 2, -2, -2);
    if (entry.thumbnail.isNull() && m_document) {
        const CSize canvas = m_document->GetSize();
        // Keeps the canvas proportions: a canvas twice as wide as high gets a thumbnail half as
        // high as the space is wide, if that fits.
        const QSize fit = QSize(canvas.cx, canvas.cy).scaled(imageArea.size() - QSize(4, 4), Qt::KeepAspectRatio);
        // A very long, thin canvas could scale to a side of 0, so each side is kept at 1 or more.
        entry.thumbnail = FrameThumbnail(*m_document, entry.frame, CSize(std::max(1, fit.width()), std::max(1, fit.height())));
    }
    if (!entry.thumbnail.isNull()) {
        const QRect target(QPoint(0, 0), entry.thumbnail.size());
        painter.drawImage(target.translated(imageArea.center() - target.center()), entry.thumbnail);
    }
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    painter.setFont(font);
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::WindowText));
    // Right only for an element of m_entries itself; a copy passed to DrawCell would give a
    // meaningless index.
    const int index = int(&entry - m_entries.data());
    const QRect labelRect(cell.left(), frameRect.bottom(), cell.width(), cell.bottom() - 5 - frameRect.bottom());
    painter.drawText(labelRect, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(GetLabel(index)));
}

// --- Mouse ---

void CFramesListCtrl::SelectFrameAt(int index, Qt::KeyboardModifiers keys)
{
    if (!m_document) return;
    CFrame* frame = GetEntryFrame(index);
    // Ctrl needs this: it removes a selected frame and adds another.
    const bool selected = frame && m_document->GetFrameSelection().IndexOf(frame) >= 0;
    RunOn(*m_document, new CSelectFrameCmd(index, FrameStrip::ClickMode(keys & Qt::ShiftModifier,
                                                                         keys & Qt::ControlModifier, selected)));
}

void CFramesListCtrl::mousePressEvent(QMouseEvent* event)
{
    const int index = HitTest(event->pos());
    if (event->button() == Qt::RightButton) {
        // A right click on a selected frame leaves the selection alone, so the menu can act on
        // several frames; on another cell it selects first.
        if (index >= 0 && m_document && m_document->GetFrameSelection().IndexOf(GetEntryFrame(index)) < 0)
            SelectFrameAt(index, event->modifiers());
        ShowContextMenu(event->pos());
        return;
    }
    // A left click beside the cells changes nothing and arms no drag.
    if (event->button() != Qt::LeftButton || index < 0) return;
    SelectFrameAt(index, event->modifiers());
    // Arms a drag that starts once the pointer has moved far enough; until then this is a plain
    // click.
    m_buttonDown = true;
    m_downPoint = event->pos();
    m_pressed = index;
}

void CFramesListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // Stored for AutoScroll, which runs from a timer and has no mouse event of its own.
    m_lastPoint = event->pos();
    if (m_pressed < 0) return;
    if (m_buttonDown && !m_dragging &&
        (std::abs(m_lastPoint.x() - m_downPoint.x()) > kDragThreshold ||
         std::abs(m_lastPoint.y() - m_downPoint.y()) > kDragThreshold))
        BeginDrag();
    // Tested anew, so the move that starts the drag also sets its first target.
    if (m_dragging) DragOver(m_lastPoint);
}

void CFramesListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_buttonDown) return;
    m_buttonDown = false;
    // Cleared for plain clicks too, so later moves without a button start nothing.
    m_pressed = -1;
    if (m_dragging) EndDrag();
}

void CFramesListCtrl::ShowContextMenu(QPoint point)
{
    // The menu edits frames, so it stays closed during playback.
    if (!m_document || (m_document->IsAnimated() && m_document->IsAnimationPlaying())) return;
    if (m_menuShower) m_menuShower(CPoint(point.x(), point.y()));
}

void CFramesListCtrl::BeginDrag()
{
    m_dragging = true;
    // A copy, because mouseReleaseEvent clears m_pressed before EndDrag needs the source.
    m_dragSource = m_pressed;
    // With the grab, moves and the release reach the strip even outside its bounds; EndDrag must
    // give it back.
    grabMouse();
    m_autoScroll.start();
}

void CFramesListCtrl::DragOver(QPoint point)
{
    // The height is limited to the cell row, so a pointer that strays above or below still finds
    // the cell in its column.
    const int target = HitTest(QPoint(point.x(), std::clamp(point.y(), 0, kCellSize - 1)));
    int side = 0;
    // The half of the cell under the pointer decides: left means before, right after. Over the
    // dragged frame itself the side stays 0, which DropIndex answers with -1.
    if (target >= 0 && target != m_dragSource) side = point.x() < CellRect(target).center().x() ? 1 : 2;
    if (target != m_dropTarget || side != m_dropSide) {
        m_dropTarget = target;
        m_dropSide = side;
        update();
    }
}

void CFramesListCtrl::AutoScroll()
{
    // The timer runs for the whole drag, but scrolls just while the pointer is outside the strip.
    if (!m_dragging || rect().contains(m_lastPoint)) return;
    if (m_lastPoint.x() < 0)
        m_scrollBar->setValue(m_scrollBar->value() - kCellSize);
    else if (m_lastPoint.x() >= width())
        m_scrollBar->setValue(m_scrollBar->value() + kCellSize);
    // Scrolling moves the cells under a pointer that may be still, so the target is worked out
    // again without a mouse move.
    DragOver(m_lastPoint);
    update();
}

// Copies the drag state and resets it before the command runs, so repaints that follow the move
// show no drop mark.
void CFramesListCtrl::EndDrag()
{
    m_dragging = false;
    releaseMouse();
    m_autoScroll.stop();
    const int from = m_dragSource;
    const int target = m_dropTarget;
    const int side = m_dropSide;
    m_dragSource = m_dropTarget = -1;
    m_dropSide = 0;
    update();
    const int to = FrameStrip::DropIndex(from, target, side);
    // A drop that would move nothing gives -1 and runs no command; the upper bound is checked
    // against the document's frames, not the strip's entries.
    if (m_document && to >= 0 && to < m_document->GetFrameCount()) RunOn(*m_document, new CMoveFrameCmd(from, to));
}
