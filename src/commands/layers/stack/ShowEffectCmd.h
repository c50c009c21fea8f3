#pragma once
// CShowEffectCmd: switches one effect of the active layer's set on or off (the effect of the
// kind given by its index, 0 to 10). Its fields are not stored, so a macro step switches the
// first effect on. One undo step.
#include "src/undo/core/Cmd.h"

class CShowEffectCmd : public CCmd {
    DECLARE_SERIAL(CShowEffectCmd)
public:
    CShowEffectCmd() = default;
    CShowEffectCmd(int effectIndex, bool show) : m_effectIndex(effectIndex), m_show(show) {}

    void CopyFrom(const CCmd& other) override;
    // "Add Depth Map", the name this step has always shown.
    std::string GetDescription(int) const override;
    // NothingDone without a document, an active layer or an effect of the index's kind.
    int Do() override;

private:
    int m_effectIndex = 0;
    bool m_show = true;
};
