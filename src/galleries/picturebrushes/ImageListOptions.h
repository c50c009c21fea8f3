#pragma once
// CImageListOptions: what the picture-brush options dialog edits (the layout, spacing, order
// and name of one picture brush) and the ranges it allows.
#include <string>

class VirUVPictureBrushTip;

class CImageListOptions {
public:
    static constexpr int kMaxSpacing = 10000;

    int rows = 5;
    int columns = 5;
    int maxRows = 100;
    int maxColumns = 100;
    int spacing = 1; // percent
    int order = 0;   // the tip's selection mode
    std::string name;
    bool saveAsDefault = false;
    bool allowSave = true;

    // Rows and columns from 1 to their maxima, spacing from 1 to 10000, a known order.
    bool IsValid() const;
    // The tip's values; the maxima are the picture's size.
    void ReadFrom(const VirUVPictureBrushTip& tip);
    // Writes rows, columns, spacing, order and name back into the tip; a new layout recuts its
    // picture, and the cell width becomes the tip's size.
    void WriteTo(VirUVPictureBrushTip& tip) const;
};
