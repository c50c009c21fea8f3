#pragma once
// The path commands the vector tools run, each one undo step:
//   CAddToPathCmd adds an item (or a copy) to the document's active path with a combine mode;
//   CCreatePathCmd adds a new document path, named "Path N", holding a copy of an item; run
//     interactively (the Paths tab's New Path) it asks for the name first;
//   EditPathCmd gives a path owner a new path, keeping the old one for undo.
#include "src/undo/core/Cmd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CPath;
class CPathItem;
class CPathOwner;

class CAddToPathCmd : public CCmd {
public:
    CAddToPathCmd(std::unique_ptr<CPathItem> item, std::uint32_t combineMode, bool addCopy);
    ~CAddToPathCmd() override;
    std::string GetDescription(int) const override;
    bool IsRecordable() const override { return false; }
    // The item goes in through the inverse of the path's world transform followed by the
    // scale to document units, so that its coordinates stay document units. Nothing done
    // without a document, an active path or an invertible transform.
    int Do() override;
    // The item put into the path (after Do).
    CPathItem* GetAddedItem() const { return m_added; }

private:
    std::unique_ptr<CPathItem> m_item;
    std::uint32_t m_combineMode;
    bool m_addCopy;
    CPathItem* m_added = nullptr;
};

class CCreatePathCmd : public CCmd {
public:
    // Without an item the path is empty; selectItem makes the copy the active path item.
    explicit CCreatePathCmd(std::unique_ptr<CPathItem> item = nullptr, bool selectItem = false);
    ~CCreatePathCmd() override;
    std::string GetDescription(int) const override;
    bool IsRecordable() const override { return false; }
    // Interactive (the tools clear the flag), the name dialog edits the generated name first:
    // Cancelled when it is cancelled, and a name left empty keeps the generated one.
    int Do() override;

    // The path name dialog, given the name to edit; false when cancelled. The dialogs
    // install it; unset, the generated name is taken.
    using NameDialog = std::function<bool(std::string& name)>;
    static void SetNameDialog(NameDialog dialog);

private:
    std::unique_ptr<CPathItem> m_item;
    bool m_selectItem;
};

class EditPathCmd : public CCmd {
public:
    // The owner is not owned; the command takes the new path.
    EditPathCmd(CPathOwner* owner, std::unique_ptr<CPath> path);
    ~EditPathCmd() override;
    bool IsRecordable() const override { return false; }
    // Nothing done without a document or when the owner has no path.
    int Do() override;

private:
    CPathOwner* m_owner;
    std::unique_ptr<CPath> m_path;
};
