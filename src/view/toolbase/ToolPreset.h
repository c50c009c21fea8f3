#pragma once
// CToolPreset: a named snapshot of one mouse tool's options, kept in the Tool Presets tab. A
// preset knows the tool it belongs to by command id and stores itself in two forms: an
// archive form (each class level writes its schema number, the base's part, then its own
// members) and a property form. The tool checks the preset's class before taking its
// settings; the preset classes of the tools derive from this one.
#include "platform/afx/Object.h"
#include "platform/kernel/PropertyList.h"

class CArchive;

class CToolPreset : public CObject, public IPropHandler {
    DECLARE_SERIAL(CToolPreset)
public:
    static constexpr int kSchema = 10;

    ~CToolPreset() override = default;
    // The command id of the preset's tool; -1 for the levels that stand for no single tool.
    virtual int GetToolId() const { return -1; }
    // The schema number 10.
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty&) const override { return true; }
    bool SetProperties(IClassProperty&) override { return true; }
};
