/*
 * Supplies the macros that declare and define a preset class, so that each level has the same set
 * of overrides. A level with fields uses TOOL_PRESET_LEVEL and writes its own method bodies, while
 * one without fields uses the LEAF pair, the first macro in a header and the second in one source
 * file. The second calls PresetFields::SerializeSchema, so that source file must also include
 * PresetFields.h.
 */
#pragma once
// The declarations every preset level repeats: run-time class with dynamic creation, and the
// archive and property forms, each handling the base's part first.
#include "src/view/toolbase/ToolPreset.h"

// Goes first in the class body and leaves public access in force, so the fields declared after it
// are public. GetToolId is not among the declarations: a class that stands for a tool adds it by
// hand, while shared levels such as CLassoToolPreset do without it.
#define TOOL_PRESET_LEVEL(cls)                                                                                         \
    DECLARE_SERIAL(cls)                                                                                                \
public:                                                                                                                \
    void Serialize(CArchive& ar) override;                                                                             \
    bool GetProperties(IClassProperty& list) const override;                                                          \
    bool SetProperties(IClassProperty& list) override;

// A level that adds nothing but its schema number and its tool.
#define TOOL_PRESET_LEAF(cls, base)                                                                                    \
    class cls : public base {                                                                                          \
        DECLARE_SERIAL(cls)                                                                                            \
    public:                                                                                                            \
        int GetToolId() const override;                                                                                \
        void Serialize(CArchive& ar) override;                                                                         \
    };

// Its definitions.
#define IMPLEMENT_TOOL_PRESET_LEAF(cls, base, toolId)                                                                  \
    IMPLEMENT_SERIAL(cls, base, 1)                                                                                     \
    int cls::GetToolId() const { return int(toolId); }                                                                 \
    void cls::Serialize(CArchive& ar)                                                                                  \
    {                                                                                                                  \
        PresetFields::SerializeSchema(ar, kSchema);                                                                    \
        base::Serialize(ar);                                                                                           \
    }
