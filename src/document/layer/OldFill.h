#pragma once
// The fill of vector and quick-shape records before schema 12: an old fill descriptor and an
// old transparency descriptor of the drawing engine, read to keep the archive in step. The
// fill becomes one of the current fills where one matches (solid, linear, radial, conical,
// square); the transparency is not used.
#include <memory>

class CArchive;
class CObject;

// Reads both descriptors; answers the converted fill, or none. A damaged descriptor, or a fill
// point too far out to convert, raises the archive exception.
std::unique_ptr<CObject> ReadOldFill(CArchive& ar);
