#pragma once
// CFindLayersVisitor: collects layers of a document walk that pass one test.
#include "src/document/layer/Visitor.h"

#include <vector>

class CFindLayersVisitor : public CVisitor {
public:
    enum Kind {
        AllLayers = 0,
        VisibleTopLevel = 1,
        // Hidden layers all of whose enclosing groups are visible.
        HiddenInVisibleGroups = 2,
        // Layers of the link group given as the value whose outermost group is not in it.
        LinkGroupRoots = 3,
    };

    CFindLayersVisitor(std::vector<CLayer*>& found, Kind kind, int value = 0)
        : m_found(found), m_kind(kind), m_value(value)
    {
    }
    int VisitLayer(CLayer& layer) override;

private:
    bool Accepts(const CLayer& layer) const;

    std::vector<CLayer*>& m_found;
    Kind m_kind;
    int m_value;
};
