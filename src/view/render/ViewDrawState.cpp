#include "src/view/render/ViewDrawState.h"

#include "src/app/settings/PreferenceSettings.h"
#include "src/document/doc/TavrinDoc.h"

#include <cmath>

ViewDrawPreferences ViewDrawPreferences::Read(OCRegistry* registry)
{
    ViewDrawPreferences p;
    p.channelsInColour = ReadSetting(registry, kShowChannelsInColour);
    p.checkerSize = ReadSetting(registry, kCheckerSize);
    if (p.checkerSize < 1) {
        p.checkerSize = kCheckerSize.defaultValue;
        WriteSetting(registry, kCheckerSize, p.checkerSize);
    }
    p.checkerColour1 = COLORREF(ReadSetting(registry, kCheckerColour1));
    p.checkerColour2 = COLORREF(ReadSetting(registry, kCheckerColour2));
    p.quickMaskColour = COLORREF(ReadSetting(registry, kPaintToSelectColour));
    p.quickMaskOpacity = ReadSetting(registry, kPaintToSelectOpacity);
    p.quickMaskInverted = ReadSetting(registry, kPaintToSelectMode) != 0;
    p.pixelGridColour = COLORREF(ReadSetting(registry, kPixelGridColour));
    p.pixelGridOpacity = ReadSetting(registry, kPixelGridOpacity);
    return p;
}

CRect ShownDocumentRect(const ViewDrawState& state)
{
    if (!state.document) return CRect();
    return state.showLayersExtent ? state.document->GetLayersExtent() : state.document->GetCanvasRect();
}

CRect DocRectToViewRect(const CRect& rect, const O2DLtBase& docToView)
{
    O2DDblPoint topLeft(rect.TopLeft()), bottomRight(rect.BottomRight());
    docToView.ApplyTo(topLeft);
    docToView.ApplyTo(bottomRight);
    return CRect(LONG(std::ceil(std::min(topLeft.x, bottomRight.x))), LONG(std::ceil(std::min(topLeft.y, bottomRight.y))),
                 LONG(std::floor(std::max(topLeft.x, bottomRight.x))),
                 LONG(std::floor(std::max(topLeft.y, bottomRight.y))));
}
