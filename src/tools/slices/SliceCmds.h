#pragma once
// The slice tool's commands: add, move and delete slice lines and set a cell's link. Each is
// one undo step whose record keeps the whole slice grid as it was. Each line keeps its cells
// (the row below, the column to the right) when lines are added, moved or deleted, so links
// stay with the cells the user gave them to. The line commands store nothing, so a recorded
// step runs with no line and does nothing; the link command stores the URL and text.
#include "src/undo/core/Cmd.h"
#include "src/undo/core/CommandRegistry.h"

#include <cstdint>
#include <functional>
#include <string>

class CTavrinDoc;

class CreateImageSliceCmd : public CCmd {
    DECLARE_SERIAL(CreateImageSliceCmd)
public:
    CreateImageSliceCmd() = default;
    CreateImageSliceCmd(std::int32_t position, bool vertical) : m_position(position), m_vertical(vertical) {}

    // "New Image Slice".
    std::string GetDescription(int) const override;
    // NothingDone without a document or for a line outside the canvas (its cells would have
    // no area).
    int Do() override;

private:
    std::int32_t m_position = -1;
    bool m_vertical = false;
};

class DeleteImageSliceCmd : public CCmd {
    DECLARE_SERIAL(DeleteImageSliceCmd)
public:
    DeleteImageSliceCmd() = default;
    DeleteImageSliceCmd(int index, bool vertical) : m_index(index), m_vertical(vertical) {}

    // "Delete Image Slice".
    std::string GetDescription(int) const override;
    // The line's cells merge into those before it; NothingDone for an index outside the list.
    int Do() override;

private:
    int m_index = -1;
    bool m_vertical = false;
};

class MoveImageSliceCmd : public CCmd {
    DECLARE_SERIAL(MoveImageSliceCmd)
public:
    MoveImageSliceCmd() = default;
    MoveImageSliceCmd(int index, bool vertical, std::int32_t position) : m_index(index), m_position(position), m_vertical(vertical) {}

    // "New Image Slice", as the program has always named it.
    std::string GetDescription(int) const override;
    // NothingDone for an index outside the list.
    int Do() override;

private:
    int m_index = -1;
    std::int32_t m_position = 0;
    bool m_vertical = false;
};

// The slice link dialog: filled with URL and text, confirmed with the new ones; false when
// cancelled. Unset, it counts as confirmed with the values it was given.
using ImageSlicePropertiesDialog = std::function<bool(std::string& url, std::string& altText)>;
ImageSlicePropertiesDialog& GetImageSlicePropertiesDialog();

class SetImageSlicePropertiesCmd : public CCmd {
    DECLARE_SERIAL(SetImageSlicePropertiesCmd)
public:
    SetImageSlicePropertiesCmd() = default;
    SetImageSlicePropertiesCmd(int row, int column) : m_row(row), m_column(column) {}

    // Schema 10, the CCmd part, URL, alternative text.
    void Serialize(CArchive& ar) override;
    // Carries the cell and the link.
    void CopyFrom(const CCmd& other) override;
    // "Edit Image Slice".
    std::string GetDescription(int) const override;
    // Interactive, the link dialog first (Cancelled when it is); NothingDone for a cell outside
    // the grid.
    int Do() override;

    const std::string& GetUrl() const { return m_url; }
    const std::string& GetAltText() const { return m_altText; }
    void SetLink(std::string url, std::string altText);

private:
    int m_row = -1;
    int m_column = -1;
    std::string m_url;
    std::string m_altText;
};

// Files the slice commands under their class names, for macros.
void RegisterImageSliceCommands(CommandRegistry& registry);
