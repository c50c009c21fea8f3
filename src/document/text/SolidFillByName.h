#pragma once
// Fills belong to the drawing engine, which builds on the document: text layers make and
// recognise its solid fill by class name, as the vector layer finds fills.
#include "platform/afx/Object.h"
#include "platform/win/WinTypes.h"

#include <memory>

// A solid fill of the colour (0x00BBGGRR), opaque; null when the class is not in the program.
std::unique_ptr<CObject> NewSolidFill(COLORREF colour);
bool IsSolidFill(const CObject* fill);
