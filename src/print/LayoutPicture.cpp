/*
 * Places a document's crop in a cell on the page and makes the raster that shows it. The placement
 * is split between m_scale, m_transform and m_frame, which change together through
 * ComposeLayoutTransform. Setters that affect the fit end in Refit, which reads the cell from the
 * present page frame, computes a new crop-to-page transform and splits it again, so the cell stays
 * put while the image moves within it. GetBitmap builds the raster on demand and keeps it until
 * DropBitmap.
 */
#include "src/print/LayoutPicture.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/print/LayoutGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using LayoutGeometry::MapRect;

// The schema number equals kSchema; the two must change together.
IMPLEMENT_SERIAL(CLayoutPicture, CObject, VERSIONABLE_SCHEMA | 11)
IMPLEMENT_DYNCREATE(CPrintLayoutObject, CObject)

LOGFONTW DefaultLabelFont()
{
    LOGFONTW font{};
    font.lfHeight = -16;
    const char16_t face[] = u"Times New Roman";
    // The size of the array includes the closing zero, so the face name is terminated.
    std::memcpy(font.lfFaceName, face, sizeof face);
    return font;
}

CBatchConvertFileNameFormat DefaultLabelFormat()
{
    CBatchConvertFileNameFormat format;
    format.InsertAt(0, std::make_unique<CDocumentNameToken>());
    return format;
}

namespace {

// A transform's parts: the linear part as a turn after a per-axis scale, and the translation.
struct LayoutTransformParts {
    double scaleX = 1, scaleY = 1, angle = 0, dx = 0, dy = 0;
};

LayoutTransformParts Decompose(const O2DLtBase& t)
{
    LayoutTransformParts parts;
    parts.dx = t.GetM13();
    parts.dy = t.GetM23();
    // The first column's length gives the x scale and its direction the angle. The y scale comes
    // from the determinant and so carries the sign of a mirroring: a flip in x reads as a half
    // turn with scales 1 and -1.
    parts.scaleX = std::hypot(t.GetM11(), t.GetM21());
    // A collapsed x axis has no direction and would divide by zero below, so the angle stays 0.
    if (parts.scaleX == 0) {
        parts.scaleY = std::hypot(t.GetM12(), t.GetM22());
        return parts;
    }
    parts.angle = std::atan2(t.GetM21(), t.GetM11());
    parts.scaleY = t.GetDeterminant() / parts.scaleX;
    return parts;
}

// A turn by an angle, exact at quarter turns so that turned rectangles keep whole units.
O2DLtGeneral Turn(double angle)
{
    const double quarter = angle / (M_PI / 2);
    if (std::abs(quarter - std::round(quarter)) < 1e-12) {
        static constexpr double kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
        // The added 4 brings negative turns into the table's range: a quarter turn back is -1,
        // which becomes 3, with cosine 0 and sine -1.
        const int q = ((int(std::lround(quarter)) % 4) + 4) % 4;
        return O2DLtGeneral(kCos[q], -kSin[q], kSin[q], kCos[q], 0, 0);
    }
    return O2DLtRotate(angle);
}

} // namespace

void ComposeLayoutTransform(O2DLtGeneral& transform, O2DLtGeneral& scale, CRect* frame, const O2DLtBase& applied)
{
    if (applied.IsIdentity()) return;
    // Only the angle and translation of the old transform are carried on, so a scale put into it
    // by SetTransform would be lost here.
    const LayoutTransformParts old = Decompose(transform), add = Decompose(applied);
    if (add.scaleX != 1 || add.scaleY != 1) {
        const O2DLtScale addScale(add.scaleX, add.scaleY);
        if (frame) *frame = MapRect(addScale, *frame);
        scale += addScale;
    }
    // Each += appends a step after those before it: old turn, old translation in the newly scaled
    // units, then the applied turn and translation. An old dx of 100 under a scale of 2 and a move
    // of 10 becomes 210.
    O2DLtGeneral result = Turn(old.angle);
    result += O2DLtTranslate(old.dx * add.scaleX, old.dy * add.scaleY);
    result += Turn(add.angle);
    result += O2DLtTranslate(add.dx, add.dy);
    transform = result;
}

CLayoutPicture::CLayoutPicture() : m_labelFont(DefaultLabelFont()), m_labelFormat(DefaultLabelFormat()) {}

CLayoutPicture::CLayoutPicture(CTavrinDoc* source) : CLayoutPicture()
{
    // The source must be set before GetCropSize, which answers 1440 by 1440 while there is none.
    m_source = source;
    m_crop = source ? source->GetCanvasRect() : CRect();
    const CSize size = GetCropSize();
    m_imageBounds = m_frame = CRect(0, 0, size.cx, size.cy);
}

// The copy shares the source pointer and starts without a raster. Its zeroed label font gives a
// label band of height 0 until SetLabelFont is called.
CLayoutPicture::CLayoutPicture(const CLayoutPicture& other)
    : CObject(other), m_source(other.m_source), m_transform(other.m_transform), m_scale(other.m_scale),
      m_imageBounds(other.m_imageBounds), m_frame(other.m_frame), m_crop(other.m_crop), m_fill(other.m_fill),
      m_autoRotate(other.m_autoRotate), m_showOutline(other.m_showOutline), m_border(other.m_border),
      m_label(other.m_label), m_borderWidth(other.m_borderWidth), m_borderColour(other.m_borderColour),
      m_labelFont{}, m_labelColour(other.m_labelColour)
{
}

void CLayoutPicture::SetSource(CTavrinDoc* source)
{
    DropBitmap();
    m_source = source;
    // Without a source the crop and placement stay, so the empty cell keeps its place on the page.
    if (!source) return;
    m_crop = source->GetCanvasRect();
    Refit();
}

CRect CLayoutPicture::GetFrame(bool normalise) const
{
    CRect frame = m_frame;
    if (normalise) frame.NormalizeRect();
    return frame;
}

CRect CLayoutPicture::GetImageRect() const
{
    if (!m_source) return GetFrame(true);
    const CSize size = GetCropSize();
    return MapRect(m_scale, CRect(0, 0, size.cx, size.cy));
}

CRect CLayoutPicture::GetPageFrame() const { return MapRect(m_transform, m_frame); }

CSize CLayoutPicture::GetCropSize() const { return m_source ? m_crop.Size() : CSize(1440, 1440); }

CSize CLayoutPicture::GetPrintSize() const
{
    if (!m_source) return CSize(1440, 1440);
    double resolution = m_source->GetResolution();
    // The negated test above also catches NaN. At 300 pixels an inch, 3000 pixels make 14400
    // units, ten inches.
    if (!(resolution > 0)) resolution = CTavrinDoc::kDefaultResolution;
    return CSize(LayoutGeometry::RoundToLong(m_source->GetWidth() * 1440.0 / resolution),
                 LayoutGeometry::RoundToLong(m_source->GetHeight() * 1440.0 / resolution));
}

void CLayoutPicture::SetCropRect(const CRect& crop)
{
    // The crop is stored as given; GetBitmap cuts it to the canvas. It has to be set before Refit,
    // which takes the proportions from it.
    m_crop = crop;
    DropBitmap();
    Refit();
}

void CLayoutPicture::RestorePlacement(const O2DLtGeneral& transform, const O2DLtGeneral& scale, const CRect& frame)
{
    m_transform = transform;
    m_scale = scale;
    m_frame = frame;
}

void CLayoutPicture::ApplyTransform(const O2DLtBase& transform)
{
    ComposeLayoutTransform(m_transform, m_scale, &m_frame, transform);
}

void CLayoutPicture::PlaceImage(const CRect& pageRect)
{
    m_transform = O2DLtGeneral();
    m_scale = O2DLtGeneral();
    const CSize size = GetCropSize();
    m_frame = CRect(0, 0, size.cx, size.cy);
    // The stretch lands in the scale and frame, the move in the transform. A 100 by 50 crop placed
    // on (200, 300, 1200, 1300) gets scales 10 and 20, a 1000 by 1000 frame and the translation
    // (200, 300).
    ApplyTransform(LayoutGeometry::RectToRect(m_frame, pageRect));
}

void CLayoutPicture::SetFill(bool fill)
{
    // Unlike the border and label setters, this refits even when the flag is unchanged, which
    // replaces a placement made by hand.
    m_fill = fill;
    Refit();
}

void CLayoutPicture::SetAutoRotate(bool on)
{
    m_autoRotate = on;
    Refit();
}

void CLayoutPicture::SetBorder(bool on)
{
    // Leaving early on an unchanged value keeps the present placement, which Refit would
    // recompute.
    if (m_border == on) return;
    m_border = on;
    Refit();
}

void CLayoutPicture::SetBorderWidth(int width)
{
    if (m_borderWidth == width) return;
    m_borderWidth = width;
    Refit();
}

void CLayoutPicture::SetLabel(bool on)
{
    if (m_label == on) return;
    m_label = on;
    Refit();
}

void CLayoutPicture::SetLabelFont(const LOGFONTW& font)
{
    if (std::memcmp(&m_labelFont, &font, sizeof font) == 0) return;
    m_labelFont = font;
    Refit();
}

// A height of -16 gives 16 * 1440 / 72 = 320 units. Widening first lets abs take even the lowest
// LONG.
int CLayoutPicture::LabelBandOf(const LOGFONTW& font) { return int(std::abs(std::int64_t(font.lfHeight)) * 1440 / 72); }

void CLayoutPicture::Refit()
{
    if (m_autoRotate)
        m_fill ? FillWithAutoRotate() : FitWithAutoRotate();
    else
        FitImage(m_fill, false);
}

bool CLayoutPicture::TurnsForBestFit() const
{
    const CRect cell = GetPageFrame();
    const CSize crop = GetCropSize();
    const CRect upright = LayoutGeometry::KeepAspectRatio(cell, crop);
    const CRect turned = LayoutGeometry::KeepAspectRatio(cell, CSize(crop.cy, crop.cx));
    // Turns only for a strictly larger area, so a tie stays upright. In a 2000 by 1000 cell a 300
    // by 600 crop covers 500 by 1000 upright but 2000 by 1000 turned. The whole cell is compared,
    // without taking off border or label.
    return std::int64_t(turned.Width()) * turned.Height() > std::int64_t(upright.Width()) * upright.Height();
}

void CLayoutPicture::FitImage(bool fill, bool turn)
{
    if (!m_source) return;
    const CRect cell = GetPageFrame();
    CRect target = cell;
    if (m_border) target.DeflateRect(m_borderWidth, m_borderWidth);
    // The label takes its band from what the border leaves: a cell 2880 high with a border of 180
    // and a band of 320 leaves 2200 for the image.
    if (m_label) target.bottom -= GetLabelBand();
    const CSize crop = GetCropSize();
    if (target.IsRectEmpty() || crop.cx <= 0 || crop.cy <= 0) return;

    O2DLtGeneral place;
    if (turn) {
        // Turning about the crop's centre swaps the sides of its bounds: 300 by 200 becomes 200 by
        // 300.
        place += O2DLtTranslate(-(crop.cx / 2), -(crop.cy / 2));
        place += Turn(M_PI / 2);
        place += O2DLtTranslate(crop.cx / 2, crop.cy / 2);
    }
    const CRect image = MapRect(place, CRect(0, 0, crop.cx, crop.cy));
    if (fill) {
        const double widthRatio = double(image.Width()) / target.Width();
        const double heightRatio = double(image.Height()) / target.Height();
        // Picks the larger of the two scales so that the target is covered. An image of 400 by 600
        // in a target of 800 by 600 takes k = 2 and, centred, overhangs by 300 above and below.
        const float k = heightRatio > widthRatio ? float(double(target.Width()) / image.Width())
                                                 : float(double(target.Height()) / image.Height());
        const CPoint from = LayoutGeometry::Centre(image), to = LayoutGeometry::Centre(target);
        place += O2DLtTranslate(-from.x, -from.y);
        place += O2DLtScale(k);
        place += O2DLtTranslate(to.x, to.y);
    } else {
        place += LayoutGeometry::RectToRect(image, LayoutGeometry::KeepAspectRatio(target, image.Size()));
    }
    O2DLtBase inverse;
    // Nothing has been written yet, so a transform that cannot be inverted leaves the old
    // placement whole.
    if (!place.GetInverse(inverse)) return;
    // The cell is taken back into crop pixels, so that ApplyTransform, which scales the frame
    // along with the image, brings it out at the same place on the page, apart from rounding.
    // Transform and scale are reset first because ApplyTransform adds to what they hold.
    m_frame = MapRect(inverse, cell);
    m_transform = O2DLtGeneral();
    m_scale = O2DLtGeneral();
    ApplyTransform(place);
}

CSize CLayoutPicture::RasterSize(CSize crop, std::int64_t pixelLimit)
{
    // The product is taken in 64 bits, since large sides overflow a LONG. The limit must be at
    // least 1 for the clamps below to have a valid range.
    const std::int64_t pixels = std::int64_t(crop.cx) * crop.cy;
    if (pixels <= pixelLimit) return crop;
    // The root spreads the reduction over both sides: 12000 by 12000 under a limit of 36,000,000
    // shrinks by 0.5 to 6000 by 6000.
    const double shrink = std::sqrt(double(pixelLimit) / double(pixels));
    // Each side shrinks by the same factor; a side kept at one pixel leaves the other the limit.
    const std::int64_t width = std::clamp<std::int64_t>(std::int64_t(crop.cx * shrink), 1, std::min<std::int64_t>(crop.cx, pixelLimit));
    const std::int64_t height = std::clamp<std::int64_t>(std::int64_t(crop.cy * shrink), 1,
                                                         std::max<std::int64_t>(1, std::min<std::int64_t>(crop.cy, pixelLimit / width)));
    return CSize(LONG(width), LONG(height));
}

Kernel::CPtr<LockedBitmap> CLayoutPicture::GetBitmap()
{
    // A raster already made is returned as it is, even if the document has been edited since. A
    // null result is not remembered, so the next call tries again.
    if (!m_source || m_bitmap) return m_bitmap;
    const CRect crop = m_crop & m_source->GetCanvasRect();
    if (crop.IsRectEmpty()) return nullptr;
    m_bitmap = CDocumentFlattener(m_source).FlattenAreaOnWhite(crop, RasterSize(crop.Size(), kMaxRasterPixels));
    return m_bitmap;
}
