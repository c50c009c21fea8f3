#pragma once
// Printer's marks around a printed or published page: crop marks, registration targets, a
// greyscale (tint) bar, a colour bar and the file-information text, in the band from 1/16 to
// 1/4 inch outside the page. Lengths are in the page source's units, of which there are
// `resolution` an inch.
#include "platform/gdi/render/RenderContext.h"
#include "platform/win/Geometry.h"

#include <string>

struct PrepressMarkOptions {
    bool fileInformation = false;
    bool cropMarks = false;
    bool registrationTargets = false;
    bool greyscaleBar = false;
    bool colourBar = false;
};

// What the marks read of the page: its size, units an inch and title.
struct MarkPageSource {
    CSize size;
    double resolution = 1440.0;
    std::string title;
};

// The band's offsets (1440ths of an inch) and where each mark lies for a page.
struct PageMarkGeometry {
    static constexpr int kInnerOffset = 90;
    static constexpr int kOuterOffset = 360;

    explicit PageMarkGeometry(const MarkPageSource& page);

    int inner = 0, outer = 0;     // dI and dO in the page's units
    CRect page, innerRect, outerRect; // P, and P grown by dI and by dO
    int targetHalfSize = 0;       // g
    int barWidth = 0;             // w
    CRect greyscaleBar, colourBar;
    int lineHeight = 0;           // h
};

// A length of 1440ths of an inch in units of that many an inch, halves away from zero.
int MarkLength(int length1440, double resolution);

// The selected marks: crop marks, registration targets, greyscale bar, colour bar, file information.
void DrawPageMarks(OndixGDI::CRenderContext& rc, const MarkPageSource& page, const PrepressMarkOptions& options);
// Eight marks continuing the rectangle's edges outwards, from `inner` to `outer` (1440ths).
void DrawCropMarks(OndixGDI::CRenderContext& rc, const CRect& rect, double resolution, int inner, int outer);
// A cross with a circle and a disc at its centre, in the registration colour.
void DrawRegistrationTarget(OndixGDI::CRenderContext& rc, int x, int y, int halfSize);
void DrawRegistrationTargets(OndixGDI::CRenderContext& rc, const MarkPageSource& page);
// Eleven patches of the registration colour from tint 0 down to 100, framed.
void DrawGreyscaleBar(OndixGDI::CRenderContext& rc, const CRect& rect);
// Eight patches of process colours: C, CM, M, MY, Y, CY, CMY, K.
void DrawColourBar(OndixGDI::CRenderContext& rc, const CRect& rect);
// The title and the local date and time above the page; on a plate its name and screen below.
void DrawFileInformation(OndixGDI::CRenderContext& rc, const MarkPageSource& page, const PrepressMarkOptions& options);
// The room a published page needs around the picture for the marks, in thousandths of a point.
CRect GetMarkMargins(const PrepressMarkOptions& options);
