#pragma once
// Every registered run-time class, for callers that look a class up by what its objects are
// rather than by its name.
#include "platform/afx/Object.h"

#include <functional>

// Calls fn with every registered class, in name order.
void ForEachRuntimeClass(const std::function<void(const CRuntimeClass&)>& fn);
