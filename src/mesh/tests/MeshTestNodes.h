#pragma once
// Finding nodes of a mesh in tests.
#include "src/mesh/Mesh.h"

#include <vector>

// The junction of a row and column of the grid.
inline CMesh_Node* Junction(CMesh& mesh, int row, int column)
{
    CMesh_Node* node = mesh.GetNet().GetHead();
    for (int i = 0; i < row; ++i) node = node->NextJunction(MeshDir::Down);
    for (int j = 0; j < column; ++j) node = node->NextJunction(MeshDir::Right);
    return node;
}

// Every node's position in the walk order.
inline std::vector<O2DDblPoint> Positions(const CMesh& mesh)
{
    std::vector<O2DDblPoint> points;
    for (const CMesh_Node* node : mesh.GetNet().AllNodes()) points.push_back(node->Pt);
    return points;
}
