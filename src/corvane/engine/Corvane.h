#pragma once
// Corvane: the photo-workspace session. For now its keyboard context: the host builds one
// context per kind of session at start-up and selects it while such a session runs.
#include "platform/ui/core/AcceleratorDefs.h"

#include <memory>

namespace OndixCorvane {

struct UISettings;

class Corvane {
public:
    // Remembers id as the session's keyboard context and builds that context from the
    // library's commands: all of them without settings, else only those whose features the
    // settings switch on. Named "Corvane" until the host renames it; texts and default keys
    // come from the library's resource module.
    static std::unique_ptr<OndixACC::ContextDef> InitAcceleratorContext(int id, const UISettings* settings);
    // The id last given to InitAcceleratorContext.
    static int GetAcceleratorContext() { return m_nAccelCtx; }

private:
    static inline int m_nAccelCtx = -1; // none given yet
};

} // namespace OndixCorvane
