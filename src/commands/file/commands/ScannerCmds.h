#pragma once
// File > Import: the main window's scanner through FileCommandHooks. CAcquireCmd starts
// acquiring one picture (it arrives as a new document through the main window);
// CSelectSourceCmd lets the user choose the source and tells when there is none.
#include "src/undo/core/Cmd.h"

class CAcquireCmd : public CCmd {
    DECLARE_SERIAL(CAcquireCmd)
public:
    // "Acquire Import".
    std::string GetDescription(int) const override;
    // NothingDone when the scanner cannot start (no hook, no device, a transfer running).
    int Do() override;
};

class CSelectSourceCmd : public CCmd {
    DECLARE_SERIAL(CSelectSourceCmd)
public:
    // "Select Import Source".
    std::string GetDescription(int) const override;
    // "There are no TWAIN devices available." and NothingDone without a source.
    int Do() override;
};
