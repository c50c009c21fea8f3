#pragma once
// CLayoutPicture: one placed picture of a print layout. It shows the crop of an editor
// document inside a cell (its frame), fitted or filled, optionally turned by a quarter turn,
// with an optional border and a label under it.
//
// Three spaces: source pixels; picture coordinates (source pixels through the scale); page
// coordinates at 1440 units an inch (picture coordinates through the transform, which holds
// rotation and translation only).
#include "platform/afx/Object.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"
#include "platform/win/LogFont.h"
#include "src/importexport/filenames/BatchConvertFileNameFormat.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <cstdint>

class CTavrinDoc;

// The label font every picture and layout starts with: 12 points at 96 dpi, "Times New Roman".
LOGFONTW DefaultLabelFont();
// A label template of the document name alone.
CBatchConvertFileNameFormat DefaultLabelFormat();

// Composes a transform into an object's transform and scale: the applied transform's scale
// goes into the scale (and the frame), its rotation and translation into the transform;
// shears are dropped. The old translation is scaled per axis by the applied scale.
void ComposeLayoutTransform(O2DLtGeneral& transform, O2DLtGeneral& scale, CRect* frame, const O2DLtBase& applied);

class CLayoutPicture : public CObject {
    DECLARE_SERIAL(CLayoutPicture)
public:
    static constexpr int kSchema = 11;

    CLayoutPicture();
    // The whole canvas of the source as crop, image and frame (1440 × 1440 without a source).
    explicit CLayoutPicture(CTavrinDoc* source);
    // Copies placement, crop, flags, border and label switches; not the label font and format
    // (drawing in a layout sets them) nor the raster.
    CLayoutPicture(const CLayoutPicture& other);
    CLayoutPicture& operator=(const CLayoutPicture&) = delete;

    CTavrinDoc* GetSource() const { return m_source; }
    // Drops the raster; a new source becomes the crop's whole canvas and the picture refits.
    void SetSource(CTavrinDoc* source);

    CRect GetFrame(bool normalise) const;
    void SetFrame(const CRect& frame) { m_frame = frame; }
    // The scaled crop (0, 0, crop width, crop height), normalised; the frame without a source.
    CRect GetImageRect() const;
    // The frame in page coordinates, left to right and top to bottom.
    CRect GetPageFrame() const;
    CSize GetCropSize() const;
    // The source's pixels at its resolution, in 1440ths of an inch; 1440 × 1440 without one.
    CSize GetPrintSize() const;
    const CRect& GetCropRect() const { return m_crop; }
    void SetCropRect(const CRect& crop);

    const O2DLtGeneral& GetTransform() const { return m_transform; }
    void SetTransform(const O2DLtGeneral& transform) { m_transform = transform; }
    const O2DLtGeneral& GetScale() const { return m_scale; }
    // Puts back a placement taken before (transform, scale, frame) without refitting.
    void RestorePlacement(const O2DLtGeneral& transform, const O2DLtGeneral& scale, const CRect& frame);
    void ApplyTransform(const O2DLtBase& transform);
    // Identity placement with the crop as frame, then stretched onto the page rectangle.
    void PlaceImage(const CRect& pageRect);

    bool GetFill() const { return m_fill; }
    void SetFill(bool fill);
    bool GetAutoRotate() const { return m_autoRotate; }
    void SetAutoRotate(bool on);
    bool GetShowOutline() const { return m_showOutline; }
    void SetShowOutline(bool on) { m_showOutline = on; }
    bool GetBorder() const { return m_border; }
    void SetBorder(bool on);
    int GetBorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    COLORREF GetBorderColour() const { return m_borderColour; }
    void SetBorderColour(COLORREF colour) { m_borderColour = colour; }
    bool GetLabel() const { return m_label; }
    void SetLabel(bool on);
    const LOGFONTW& GetLabelFont() const { return m_labelFont; }
    void SetLabelFont(const LOGFONTW& font);
    COLORREF GetLabelColour() const { return m_labelColour; }
    void SetLabelColour(COLORREF colour) { m_labelColour = colour; }
    const CBatchConvertFileNameFormat& GetLabelFormat() const { return m_labelFormat; }
    void SetLabelFormat(const CBatchConvertFileNameFormat& format) { m_labelFormat = format; }
    // The height of the label band in page units: |font height| points.
    int GetLabelBand() const { return LabelBandOf(m_labelFont); }
    static int LabelBandOf(const LOGFONTW& font);

    // Fits the image into the cell by the fill and auto-rotate flags.
    void Refit();
    // Fits (or, with fill, covers) the cell minus border and label band, turned when asked.
    void FitImage(bool fill, bool turn);
    void FitWithAutoRotate() { FitImage(false, TurnsForBestFit()); }
    void FillWithAutoRotate() { FitImage(true, TurnsForBestFit()); }

    // The most pixels a picture's raster holds: a full page at 600 dots an inch. A larger crop
    // is sampled down to it, so that a huge source costs the layout no more than this.
    static constexpr std::int64_t kMaxRasterPixels = 36'000'000;
    // The crop's size, or the largest size of its proportions within the pixel limit.
    static CSize RasterSize(CSize crop, std::int64_t pixelLimit);

    // The crop of the source flattened on white in 8-bit RGB (at most kMaxRasterPixels), made
    // once and kept until the source or the crop changes; none without a source or when it
    // cannot be made.
    Kernel::CPtr<LockedBitmap> GetBitmap();

    void Serialize(CArchive& ar) override;

private:
    bool TurnsForBestFit() const;
    void DropBitmap() { m_bitmap = nullptr; }

    CTavrinDoc* m_source = nullptr;
    O2DLtGeneral m_transform;
    O2DLtGeneral m_scale;
    CRect m_imageBounds;
    CRect m_frame;
    CRect m_crop;
    bool m_fill = false;
    bool m_autoRotate = false;
    bool m_showOutline = true;
    bool m_border = false;
    bool m_label = false;
    int m_borderWidth = 180;
    COLORREF m_borderColour = 0;
    LOGFONTW m_labelFont;
    COLORREF m_labelColour = 0;
    CBatchConvertFileNameFormat m_labelFormat;
    Kernel::CPtr<LockedBitmap> m_bitmap;
};

// An object of a layout with the same transform and scale as a picture; made by class name only.
class CPrintLayoutObject : public CObject {
    DECLARE_DYNCREATE(CPrintLayoutObject)
public:
    void ApplyTransform(const O2DLtBase& transform) { ComposeLayoutTransform(m_transform, m_scale, nullptr, transform); }

private:
    O2DLtGeneral m_transform;
    O2DLtGeneral m_scale;
};
