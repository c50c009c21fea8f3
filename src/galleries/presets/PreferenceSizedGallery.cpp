/*
 * Turns the documents tab's item height into a square cell size.
 */
#include "src/galleries/presets/PreferenceSizedGallery.h"

#include "src/settings/Preferences.h"

CSize CPreferenceSizedGallery::GetItemSize()
{
    const int side = GetPreferences().GetDocumentsTabItemHeight();
    return CSize(side, side);
}
