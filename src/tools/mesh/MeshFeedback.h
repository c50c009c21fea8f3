#pragma once
// The exclusive-or drawing of a mesh over the view rectangle its unit square covers: every
// curve, every junction (selected ones marked), the selected control points with their
// handle lines, the item under the pointer in its hot look, the insertion target and the band
// being dragged.
#include "platform/win/Geometry.h"

class CDC;
class CMesh;

void DrawMeshFeedback(CDC* dc, const CMesh& mesh, const CRect& view);
