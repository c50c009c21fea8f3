#pragma once
// CSwatchesGalleryWnd: the gallery window of the colour swatches, with the category commands.
#include "src/dialogs/galleries/GalleryWnd.h"

class CSwatchesGalleryWnd : public CGalleryWnd {
public:
    explicit CSwatchesGalleryWnd(QWidget* parent = nullptr);

    // Sets the cell side of the swatch, adjustment and document-size galleries (the
    // preference they share), scrolls back to the first cell and repaints.
    void SetCellSize(int side);
};
