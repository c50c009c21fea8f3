#pragma once
// The rules of the Canvas Size dialog without its window: the new size shown in a chosen unit
// (pixels, a length at the document's resolution, or percent of the current size), absolute
// or as the amount added, and the labels of the current size.
#include "platform/win/Geometry.h"

#include <string>

struct CanvasSizeModel {
    static constexpr int kPixels = 7;
    static constexpr int kPercent = 10;

    void Start(CSize current, double resolution, int unit, bool relative);

    // The shown values as typed: the new size follows, truncated to whole pixels.
    void ShownChanged();
    // Shows the new size in another unit and relabels the current size.
    void SetUnit(int unit);
    // On: the new size becomes the amount added (at least 0); off: the current size is added back.
    void SetRelative(bool on);

    // Decimals the edits show: none for pixels and percent.
    int Decimals() const { return unit == kPixels || unit == kPercent ? 0 : 3; }
    // The edits' smallest value: 0 while relative, else 1.
    double Minimum() const { return relative ? 0 : 1; }

    int currentWidth = 0, currentHeight = 0;
    int newWidth = 0, newHeight = 0;
    double resolution = 96;
    int unit = kPixels;
    bool relative = false;
    double shownWidth = 0, shownHeight = 0;
    // The texts beside "Current width" and "Current height".
    std::string widthLabel, heightLabel;

private:
    void Show();
    int ToPixels(double shown, int current) const;

    int m_labelUnit = kPixels;
};
