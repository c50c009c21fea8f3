#pragma once
// CBrushGalleryWnd: the Brushes tab's window on the brush gallery. Besides the gallery's own
// item and category commands it runs "Define Brush...", which cuts a tip from the active
// document's selection and adds it to the group shown here.
#include "src/dialogs/galleries/GalleryWnd.h"

class CBrushGalleryWnd : public CGalleryWnd {
public:
    CBrushGalleryWnd();

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
};
