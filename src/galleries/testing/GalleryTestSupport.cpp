/*
 * Supplies the runtime class data through which archives create CNumberItem objects.
 */
#include "src/galleries/testing/GalleryTestSupport.h"

IMPLEMENT_SERIAL(CNumberItem, CGalleryItem, 1)
