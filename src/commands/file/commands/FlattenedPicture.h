#pragma once
// The visible layers of a document flattened on white in 8-bit RGB, as a Qt image to print or
// publish.
#include <QImage>

class CTavrinDoc;

// A null image when the document cannot be flattened.
QImage FlattenedPicture(CTavrinDoc& document);
