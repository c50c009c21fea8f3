#pragma once
// CFilterParamsMask: a named mask that limits where filter parameters act. Masks are shared
// by reference count: the panels of a photo-workspace group and the profile's list of masks
// hold the same object, so a change made through one is seen by all.
#include "platform/kernel/RefCount.h"

#include <string>

class CFilterParamsMask : public Kernel::CRefCount {
public:
    explicit CFilterParamsMask(std::string name = {}) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

private:
    std::string m_name;
};
