#pragma once
// The rules of the Image Size dialog without its window: the new pixel size, print size and
// resolution, each shown in a unit of its own, and how an edit of one changes the others.
// The dialog writes what the user typed into the shown fields, calls the step for the edited
// value and shows the shown fields again.
#include "platform/win/Geometry.h"

#include <string>

struct ImageSizeModel {
    static constexpr int kPixels = 7;
    static constexpr int kInches = 1;
    static constexpr int kPercent = 10;
    static constexpr int kBilinear = 2;

    // Starts from a document's pixel size and dots per inch; the print-size unit is the
    // preferred unit, with pixels taken as inches.
    void Start(CSize size, double resolution, int preferredUnit);

    // Steps run on an edit: each reads the shown values, changes the internal ones and shows
    // them again.
    void PixelWidthChanged();
    void PixelHeightChanged();
    void PrintWidthChanged();
    void PrintHeightChanged();
    void ResolutionChanged();
    void SetPixelUnit(int unit);
    void SetPrintUnit(int unit);
    void SetResolutionUnit(int unit);
    // Ticking the box puts the starting size and resolution back.
    void SetKeepAspect(bool on);
    // Turning it off puts the starting pixel size back; the resolution stays.
    void SetResizeLayers(bool on);
    // Slider positions 0 to 3: nearest pixel, bilinear, bicubic, Lanczos3.
    void SetSliderPosition(int position);
    int SliderPosition() const;
    std::string MethodName() const;
    // Everything as it was at Start.
    void Reset();

    void ShownToInternal();
    void InternalToShown();

    int oldWidth = 0, oldHeight = 0;
    double oldResolution = 96;
    int newWidth = 0, newHeight = 0;
    double newResolution = 96;
    double oldPrintWidth = 0, oldPrintHeight = 0;
    double newPrintWidth = 0, newPrintHeight = 0;
    int pixelUnit = kPixels;
    int shownPixelWidth = 0, shownPixelHeight = 0;
    int printUnit = kInches;
    double shownPrintWidth = 0, shownPrintHeight = 0;
    int resolutionUnit = kInches;
    double shownResolution = 96;
    bool resizeLayers = true;
    bool keepAspect = true;
    bool widthEditedLast = true;
    int method = kBilinear;

private:
    int m_preferredUnit = kInches;
};
