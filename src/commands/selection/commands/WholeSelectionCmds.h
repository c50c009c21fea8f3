#pragma once
// The commands that act on the selection as a whole: Select All, Deselect (which remembers
// what was selected) and Reselect (which brings it back once). Each is one undo step.
#include "src/undo/core/Cmd.h"

class CSelectAllCmd : public CCmd {
    DECLARE_SERIAL(CSelectAllCmd)
public:
    std::string GetDescription(int) const override;
    // The whole canvas; the remembered selection is dropped.
    int Do() override;
};

class CDeselectSelectionCmd : public CCmd {
    DECLARE_SERIAL(CDeselectSelectionCmd)
public:
    std::string GetDescription(int) const override;
    // NothingNeeded when nothing is selected: no change, no record, nothing recorded.
    int Do() override;
};

class CReselectSelectionCmd : public CCmd {
    DECLARE_SERIAL(CReselectSelectionCmd)
public:
    std::string GetDescription(int) const override;
    // NothingDone when nothing is remembered; afterwards nothing is.
    int Do() override;
};
