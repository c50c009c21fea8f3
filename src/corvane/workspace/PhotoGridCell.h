#pragma once
// PhotoGridCell: the media list's cell of one image: its thumbnail centred in the cell over a
// framed ground, the current image's cell outlined in the highlight colour. Choosing the cell
// makes its image the session's current one.
#include <QImage>

class LockedBitmap;
class QPainter;
class QRect;

namespace OndixCorvane {

class Corvane;
class PhotoResource;

class PhotoGridCell {
public:
    // Cells and thumbnails, pixels.
    static constexpr int kCellSide = 90;
    static constexpr int kThumbnailSide = 80;

    PhotoGridCell(Corvane& session, PhotoResource& image) : m_session(session), m_image(image) {}

    PhotoResource& GetImage() const { return m_image; }
    void Draw(QPainter& painter, const QRect& cell, bool current);
    // The image becomes current.
    void Choose();

private:
    // The image's thumbnail as a Qt image, converted again only when the image has a new one.
    const QImage& Thumbnail();

    Corvane& m_session;
    PhotoResource& m_image;
    const LockedBitmap* m_converted = nullptr;
    QImage m_thumbnail;
};

} // namespace OndixCorvane
