#pragma once
// The handle kinds of junctions: sharp (handles independent), smooth (handles on one line
// through the junction, each keeping its length) and symmetric (mirrored). Making a junction
// stricter re-places the handles of each axis where both neighbours are control points;
// loosening moves nothing.
#include "src/mesh/Mesh.h"

// The handles a and b (on opposite sides of junction j) on one line through j, each keeping
// its length.
void MakeSmooth(CMesh& mesh, const CMesh_Node& j, CMesh_Node& a, CMesh_Node& b);
// The handles a and b mirrored about j, keeping the vector between them.
void MakeSymmetric(CMesh& mesh, const CMesh_Node& j, CMesh_Node& a, CMesh_Node& b);
void SetNodeKind(CMesh& mesh, CMesh_Node& node, DWORD kind);
// Every selected junction takes the kind; OnChanged follows when a handle moved.
void SetSelectedKind(CMesh& mesh, DWORD kind);
// Whether every selected node has the kind (false without a selected node).
bool AllSelectedOfKind(const CMesh& mesh, DWORD kind);
