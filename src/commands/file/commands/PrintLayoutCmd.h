#pragma once
// File > Print: the print studio on the current system printer, or without one for printing
// to a file, laying out the files it was given (a print request handed over by another
// instance), or else every open document. Run directly.
#include "src/undo/core/Cmd.h"

#include <filesystem>
#include <vector>

class CPrintLayoutCmd : public CCmd {
    DECLARE_SERIAL(CPrintLayoutCmd)
public:
    CPrintLayoutCmd() = default;
    explicit CPrintLayoutCmd(std::vector<std::filesystem::path> files) : m_files(std::move(files)) {}

    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // NothingDone without a print studio; Done once the studio has closed.
    int Do() override;

private:
    std::vector<std::filesystem::path> m_files; // not stored
};
