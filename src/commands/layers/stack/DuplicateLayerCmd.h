#pragma once
// CDuplicateLayerCmd: copies the selected layers into the same document, another open one,
// or a new document made for them. A group selected with some of its children is copied
// once. Into a document the copies enter through CAddLayerCmd (its records are the step);
// into a new document they are its only layers and that document's history stays empty.
#include "src/undo/core/Cmd.h"

#include <memory>
#include <vector>

class CLayer;

class CDuplicateLayerCmd : public CCmd {
    DECLARE_SERIAL(CDuplicateLayerCmd)
public:
    CDuplicateLayerCmd() = default;
    // The name of the copy of a single layer; empty: generated.
    explicit CDuplicateLayerCmd(std::string name) : m_name(std::move(name)) {}

    // The base part only: a stored or copied step always generates the name.
    std::string GetDescription(int) const override;
    // NothingDone without a document, a selected layer or a new document; Cancelled when the
    // dialog is.
    int Do() override;

    // Opens a new document of the source's size and mode, with the title when it is not empty,
    // holding the copies as its layers and marked modified; NothingDone when none could open.
    static int AddToNewDocument(CTavrinDoc& source, const std::string& title, std::vector<std::unique_ptr<CLayer>> copies);

private:
    std::vector<std::unique_ptr<CLayer>> MakeCopies(CTavrinDoc& source, const std::string& name, bool intoDocument) const;
    static int AddToDocument(CTavrinDoc& source, CTavrinDoc& target, std::vector<std::unique_ptr<CLayer>> copies);

    std::string m_name;
};
