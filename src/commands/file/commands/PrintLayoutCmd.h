#pragma once
// File > Print: the print preview on the current system printer with the pictures laid out one
// to a page: the files it was given (a print request handed over by another instance), or
// else every open document, flattened, in the order the program keeps them. Run directly.
#include "src/undo/core/Cmd.h"

#include <filesystem>
#include <vector>

class QImage;
class QPagedPaintDevice;

class CPrintLayoutCmd : public CCmd {
    DECLARE_SERIAL(CPrintLayoutCmd)
public:
    CPrintLayoutCmd() = default;
    explicit CPrintLayoutCmd(std::vector<std::filesystem::path> files) : m_files(std::move(files)) {}

    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // NothingDone without a printer or a print preview; Done once the preview has run.
    int Do() override;

private:
    std::vector<std::filesystem::path> m_files; // not stored
};

// Draws each picture on a page of its own, as large as the page's printable area allows,
// centred and in proportion. False when the device cannot be painted on.
bool PaintPicturePages(QPagedPaintDevice& device, const std::vector<QImage>& pictures);
