#pragma once
// The zoom steps of a document view: the preset levels the wheel and the zoom commands step
// through, and the zoom a view first shows a document at after its format changed.
#include "platform/win/Geometry.h"

// The next preset level in per mille above (zoomIn) or below the zoom; 32000 above the top
// level and 50 below the bottom one.
int GetNextZoomLevel(int perMille, bool zoomIn);

// The Navigator's zoom slider, steps 0 to 34: step s shows preset level s (17 is 100 %); a zoom
// z in per mille puts the slider at 17 - 1000 / z below 100 % and 17 + z / 1000 above,
// within the steps.
constexpr int kNavigatorSteps = 35;
int ZoomOfNavigatorStep(int step);
int NavigatorStepOfZoom(int perMille);

struct FormatZoom {
    int perMille = 1000;
    bool refitFrame = true; // the frame is sized around the zoomed document
};

// The zoom after a change of format: 100 %, or the zoom kept; the fitting zoom of the larger
// axis when fitting the window; otherwise reduced to 1/2, 1/3, ... of the size until the
// canvas fits the area. The frame is refitted unless the zoom is kept while part of the
// document was hidden. Clamped to 4 % .. 3200 %.
FormatZoom ChooseFormatZoom(CSize canvas, CSize area, bool keepZoom, int currentPerMille, bool wholeWasVisible,
                            bool fitWindow);
