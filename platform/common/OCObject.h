#pragma once
// OCObject: the common object base with a run-time class and a property list, whose
// property operations write and read nothing.
#include "platform/afx/Object.h"
#include "platform/kernel/PropertyList.h"

class OCObject : public CObject, public IPropHandler {
    DECLARE_DYNAMIC(OCObject)
public:
    bool GetProperties(IClassProperty&) const override { return true; }
    bool SetProperties(IClassProperty&) override { return true; }
};
