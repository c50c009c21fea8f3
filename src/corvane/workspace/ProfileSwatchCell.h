#pragma once
// ProfileSwatchCell: one profile of a palette, drawn as its picture over (tiles) or beside
// (list rows) its name. The picture is the profile's live preview when the gallery worker made
// one, else its fixed thumbnail; a profile with neither shows a framed empty box. Names too
// long for their line end with an ellipsis. SwatchMetrics gives the two layouts' geometry.
#include <QImage>
#include <QRect>

#include <string>

class QColor;
class QPainter;

namespace OndixCorvane {

class Profile;

// Cell size and the picture's and name's rectangles, in the cell's own coordinates.
struct SwatchLayout {
    QSize cell;
    QRect image;
    QRect label;
};

// The tile and list layouts, measured once per process from their dialog-unit designs.
struct SwatchMetrics {
    SwatchLayout tile;
    SwatchLayout list;
    static const SwatchMetrics& Get();
};

// The picture's size fitted into the box, keeping its aspect, centred in it.
QRect FitThumbnail(const QSize& picture, const QRect& box);

class ProfileSwatchCell {
public:
    // Tiles for layout 1, list rows for any other.
    ProfileSwatchCell(const Profile& profile, int layout) : m_profile(&profile), m_layout(layout) {}

    const Profile& GetProfile() const { return *m_profile; }
    bool IsTile() const { return m_layout == 1; }
    const SwatchLayout& GetLayout() const;
    std::string GetToolTip() const;

    // Draws into the cell rectangle (a pressed cell shifted 2 pixels right and down) and keeps
    // the rectangle. fixedPicture is the profile's fixed thumbnail (null image for none); a
    // blocked profile (one the current image cannot take) carries BlockedMark in the picture's
    // bottom-right corner.
    void Draw(QPainter& painter, const QRect& cell, bool pressed, const QImage& fixedPicture, const QColor& text,
              bool blocked = false);
    // The mark of a profile the current image cannot take: a red no-entry sign.
    static const QImage& BlockedMark();
    const QRect& GetRect() const { return m_rect; }
    void SetRect(const QRect& rect) { m_rect = rect; }

private:
    // The live preview as an image, converted again only when the profile has a new one.
    const QImage& LivePicture();

    const Profile* m_profile;
    int m_layout;
    QRect m_rect;
    const void* m_converted = nullptr;
    QImage m_live;
};

} // namespace OndixCorvane
