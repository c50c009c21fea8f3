/*
 * Keeps no cell size of its own: the side goes to the preferences, and the window scrolls and
 * repaints afterwards.
 */
#include "src/dialogs/galleries/SwatchesGalleryWnd.h"

#include "src/galleries/presets/SwatchGallery.h"
#include "src/settings/Preferences.h"

CSwatchesGalleryWnd::CSwatchesGalleryWnd(QWidget* parent) : CGalleryWnd(GetSwatchesManager(), true, parent) {}

void CSwatchesGalleryWnd::SetCellSize(int side)
{
    GetPreferences().SetDocumentsTabItemHeight(side);
    ScrollToCell(0, 0, false);
    update();
}
