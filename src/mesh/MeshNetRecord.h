#pragma once
// A mesh net as read from a stored record, before any node exists: nodes by index with their
// links as indexes. Building checks that the record describes a grid net, so that no walk over
// the built net can loop or stray.
#include "src/mesh/MeshNet.h"

#include <optional>

struct CMeshNetRecord {
    static constexpr int kNone = -1;
    struct Node {
        DWORD id = 0;
        bool junction = true;
        O2DDblPoint pt;
        int data = 0;
        DWORD state = 0;
        std::array<DWORD, 4> neighbourIds{}; // by direction
    };
    std::vector<Node> nodes;
    DWORD headId = 0;

    // Links the nodes into the net: identifiers that name no node leave the link null, nodes
    // the head does not reach are dropped. False for repeated identifiers, an unknown head or
    // links that do not form a grid of junctions with straight or cubic curves.
    bool BuildInto(CMesh_Net& net) const;
};
