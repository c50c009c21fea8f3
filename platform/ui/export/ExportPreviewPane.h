#pragma once
// OndixUiGdi::ExportPreviewPane: one pane of the export optimiser: the encoded picture decoded
// again and drawn at the zoom, centred, with the format's name and the encoded size in a strip
// beneath, framed in the highlight colour while it is the current pane.
#include <QImage>
#include <QWidget>

#include <functional>

namespace OndixUiGdi {

class ExportPreviewPane : public QWidget {
public:
    explicit ExportPreviewPane(QWidget* parent = nullptr);

    // The decoded picture (null when the encoding failed or cannot be shown) and the caption.
    void SetPreview(const QImage& picture, const QString& caption);
    void SetZoom(double zoom);
    void SetCurrent(bool current);
    void SetClickHandler(std::function<void()> handler) { m_clicked = std::move(handler); }
    const QString& GetCaption() const { return m_caption; }
    bool HasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QImage m_picture;
    QString m_caption;
    double m_zoom = 1.0;
    bool m_current = false;
    std::function<void()> m_clicked;
};

} // namespace OndixUiGdi
