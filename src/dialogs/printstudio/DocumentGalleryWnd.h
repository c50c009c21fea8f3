#pragma once
// CDocumentGalleryWnd: the print studio's strip of the layout's images, one 110-pixel square a
// thumbnail of the image's crop, in the layout's order; a click selects one, a right click
// selects it and offers to fill the free layout's cells with it and to crop it. While dragging is allowed (the
// free layout) an image dragged further than 3 pixels is dropped where the button is let go.
#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

class CImageResourceObject;
class CPrintLayoutDoc;

class CDocumentGalleryWnd : public QWidget {
public:
    static constexpr int kItemSize = 110;

    explicit CDocumentGalleryWnd(QWidget* parent = nullptr);

    void SetLayoutDocument(CPrintLayoutDoc* layout);
    // The layout's hints: images opened (3), added (6), removed (7) and cropped (9).
    void OnLayoutUpdate(long hint);

    int GetCount() const { return int(m_items.size()); }
    int GetSelectedIndex() const { return m_selected; }
    CImageResourceObject* GetSelectedImage() const;
    // Selects the item (none outside the strip) and tells the studio.
    void SelectIndex(int index);
    // Removes the item; a removed selection passes to the same index, or the new last item.
    void RemoveAt(int index);

    std::function<void()> onSelectionChanged;
    std::function<void()> onFillCells; // "Fill Layout with Image"
    std::function<void()> onCrop;      // "Crop Image..."
    // Whether a drag may end at the screen point (the cursor says so), and the drop there.
    std::function<bool(QPoint global)> canDropAt;
    std::function<void(QPoint global, CImageResourceObject& image)> onDrop;
    void SetDragAllowed(bool allowed) { m_dragAllowed = allowed; }


protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Item {
        CImageResourceObject* image;
        QImage thumbnail; // made when first drawn
    };
    void Rebuild();
    void Resize();
    QImage Thumbnail(CImageResourceObject& image) const;

    CPrintLayoutDoc* m_layout = nullptr;
    std::vector<Item> m_items;
    int m_selected = -1;
    enum class Drag { Idle, Armed, Dragging };
    bool m_dragAllowed = false;
    Drag m_drag = Drag::Idle;
    QPoint m_pressPoint;
    int m_pressed = -1;
};
