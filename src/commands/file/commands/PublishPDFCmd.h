#pragma once
// File > Publish as PDF: the active document, flattened on white, as a one-page PDF of the
// document's print size, written to the file chosen in the save dialog. A file that cannot be
// written shows "Error" and leaves any earlier file there as it was.
#include "src/undo/core/Cmd.h"

#include <filesystem>

class CTavrinDoc;

class CPublishPDFCmd : public CCmd {
    DECLARE_SERIAL(CPublishPDFCmd)
public:
    // "Publish PDF".
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // Done; NothingDone without a document or when the file cannot be written; Cancelled when
    // the save dialog was.
    int Do() override;
};

// The page: the document's size in pixels at its resolution; false when the file cannot be
// written (the target is replaced only by a whole file).
bool WriteDocumentPdf(CTavrinDoc& document, const std::filesystem::path& path);
