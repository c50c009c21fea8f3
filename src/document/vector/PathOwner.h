#pragma once
// CPathOwner: the side of an object that owns a vector path (a layer's vector mask, a vector
// layer's shape). The owner hears of every change of its path through OnPathChanged.
#include <memory>

class CPath;

class CPathOwner {
public:
    virtual ~CPathOwner() = default;
    // The owner's path (still owned by the owner), or null.
    virtual CPath* GetPath() = 0;
    // Replaces the path by the given one (or none), taking it over.
    virtual void SetPath(std::unique_ptr<CPath> path) = 0;
    virtual const CPath* GetPath() const = 0;
    virtual void OnPathChanged() = 0;
};
