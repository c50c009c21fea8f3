#pragma once
// Clones an object by its run-time class: a new object of the same class made by dynamic
// creation, given a copy of the original through its Copy. None when the class cannot be
// created or is not a T.
#include "platform/afx/Object.h"

#include <memory>

template <class T>
T* CloneByRuntimeClass(const T& original)
{
    std::unique_ptr<CObject> object(original.GetRuntimeClass()->CreateObject());
    auto* copy = dynamic_cast<T*>(object.get());
    if (!copy) return nullptr;
    object.release();
    copy->Copy(original);
    return copy;
}
