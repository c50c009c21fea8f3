#pragma once
// CFramesListCtrl: the Animation tab's horizontal strip of frame cells: a thumbnail of the
// document as each frame shows it, labelled "Frame n, d ms". Clicks select frames (with Ctrl
// and Shift), a drag moves one, the right button opens the frame menu. The strip changes the
// document only through the frame commands, run in a session; it redraws from the updates
// that the frame target passes on.
#include "platform/ui/Wnd.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CFrame;
class CLayer;
class CTavrinDoc;
class QScrollBar;

class CFramesListCtrl : public QWidget, public CWnd {
public:
    static constexpr int kCellSize = 80;
    static constexpr int kAutoScrollMs = 200;
    // Shows the frame menu at a point of the strip (client coordinates).
    using MenuShower = std::function<void(CPoint)>;

    explicit CFramesListCtrl(QWidget* parent);
    ~CFramesListCtrl() override;

    // The document's update, as the frame target passes it on.
    void OnDocumentUpdate(CTavrinDoc* document, int hint, CObject* hintObject);
    void Rebuild();

    int GetEntryCount() const { return int(m_entries.size()); }
    // The cell's frame, its label and whether its thumbnail is made.
    CFrame* GetEntryFrame(int index) const;
    std::string GetLabel(int index) const;
    bool HasThumbnail(int index) const;
    // The index of the cell under a client point, or -1.
    int HitTest(QPoint point) const;
    int GetScrollPosition() const;
    QScrollBar* GetScrollBar() const { return m_scrollBar; }
    bool IsDragging() const { return m_dragging; }
    QTimer& GetAutoScrollTimer() { return m_autoScroll; }
    // Tests show no real menu.
    void SetMenuShower(MenuShower shower) { m_menuShower = std::move(shower); }
    // During a drag with the pointer outside the strip: one cell towards it.
    void AutoScroll();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Entry {
        CFrame* frame = nullptr;
        QImage thumbnail; // null: the next paint makes one
    };

    void SelectFrameAt(int index, Qt::KeyboardModifiers keys);
    void ShowContextMenu(QPoint point);
    void BeginDrag();
    void DragOver(QPoint point);
    void EndDrag();
    void DrawCell(QPainter& painter, Entry& entry, const QRect& cell);
    QRect CellRect(int index) const;
    void UpdateScrollBar();
    void RefreshFrame(const CFrame* frame);
    void RefreshAll();
    void RefreshFramesOf(const std::vector<CLayer*>& layers);
    void AddFrames(const std::vector<CFrame*>& frames);
    void RemoveFrames(const std::vector<CFrame*>& frames);

    std::vector<Entry> m_entries;
    CTavrinDoc* m_document = nullptr;
    QScrollBar* m_scrollBar;
    QTimer m_autoScroll;
    MenuShower m_menuShower;
    int m_pressed = -1;
    int m_dragSource = -1;
    int m_dropTarget = -1;
    int m_dropSide = 0;
    bool m_buttonDown = false;
    bool m_dragging = false;
    QPoint m_downPoint;
    QPoint m_lastPoint;
};
