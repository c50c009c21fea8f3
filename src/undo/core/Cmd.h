#pragma once
// CCmd: the base of every command of the program. While Do runs, a command asks the undo
// factory for records before it changes anything and appends them with AddUndoEvent. After
// the command ran in a session, its records page out to a temporary file (records that must
// stay in memory excepted); Undo and Redo read them back, run them (last to first, or first
// to last), keep the inverse records they return and page those out again.
#include "platform/geom2d/O2DTypes.h"
#include "src/undo/core/OCCmd.h"
#include "src/undo/core/UndoEvent.h"

#include <filesystem>
#include <functional>
#include <vector>

class CTavrinDoc;
class CWnd;
template <class Owner>
class CParamSchema;

// What Do answers. A session treats MacroPause and NothingNeeded like NothingDone.
namespace CmdResult {
enum : int { Done = 0, NothingDone = 1, Cancelled = 2, MacroPause = 3, NothingNeeded = 4 };
} // namespace CmdResult

class CCmd : public OCCmd {
    DECLARE_SERIAL(CCmd)
public:
    static constexpr int kSchema = 10;
    static constexpr int kPixelUnit = 7;
    static constexpr int kPercentUnit = 22;
    // The most pixels a side of a document that the size dialogs and commands take.
    static constexpr int kLargestSide = 30000;

    CCmd();
    // Releases the records and deletes the paged-out file.
    ~CCmd() override;

    // The option flags: step enabled and interactive, both on by default.
    static const CParamSchema<CCmd>& Schema();
    // Schema 10 (any schema is accepted on reading), the step-enabled and interactive flags.
    // Records and the paged-out file are never part of it.
    void Serialize(CArchive& ar) override;
    std::string GetDescription(int) const override { return {}; }
    bool IsEdit() const override { return true; }
    bool CanUndo() const override { return true; }
    // Both throw the file exception, running no record, when paged-out records cannot be read
    // back (and the archive exception for a damaged file).
    void Undo() override;
    void Redo() override;

    // A new command of this one's run-time class, given this one's options and parameters
    // through CopyFrom; no records, no file, no document. Null when the class cannot be made.
    virtual Kernel::CPtr<CCmd> Clone() const;
    virtual bool HasEditableParams() const { return false; }
    virtual bool IsRecordable() const { return true; }
    virtual int Do() { return CmdResult::NothingDone; }
    // Shows the parameter dialog; false when the user cancels it.
    virtual bool EditParams() { return true; }
    // Copies the option flags; command classes add their parameters.
    virtual void CopyFrom(const CCmd& other);
    // The first parameter outside the range its schema gives, as a text naming it and its
    // value; empty when every parameter is in range. A session refuses to run such a command.
    virtual std::string ParamsOutOfRange() const { return {}; }

    // As a macro step: false makes playback skip the command.
    bool IsStepEnabled() const { return m_stepEnabled; }
    void SetStepEnabled(bool enabled) { m_stepEnabled = enabled; }
    // True: a command with a parameter dialog shows it at the start of Do.
    bool IsInteractive() const { return m_interactive; }
    void SetInteractive(bool interactive) { m_interactive = interactive; }
    // The document given to the command, else the active document (null without either).
    CTavrinDoc* GetDocument() const;
    void SetDocument(CTavrinDoc* document) { m_document = document; }
    // Where a command given no document finds the active one: the application sets it at
    // start-up and clears it (empty) at exit; the commands stay below the windows that know.
    static void SetActiveDocumentSource(std::function<CTavrinDoc*()> source);
    // The active document as that source answers it (null without one).
    static CTavrinDoc* GetActiveDocument();
    // The parent of every command dialog: the active document view, through a source the
    // application sets like the active document's; null without a view.
    CWnd* GetDialogParent() const;
    static void SetDialogParentSource(std::function<CWnd*()> source);

    // Appends a record (not null); the list takes its own reference.
    void AddUndoEvent(CUndoEvent* record);
    int GetUndoEventCount() const { return int(m_undoRecords.size()); }
    // The record at the index, or null while it is paged out.
    CUndoEvent* GetUndoEvent(int index) const;
    // Empty while nothing is paged out.
    const std::filesystem::path& GetPagedOutFile() const { return m_pagedOutFile; }

    // Writes every record that need not stay in memory to a new temporary file and empties
    // their entries. False, with every record still in the list, when there is nothing to
    // write, the records are already paged out, or the file cannot be made or written.
    bool PageOutUndoItems();
    // Reads the paged-out records back into the empty entries, in their former order, and
    // deletes the file. False, changing nothing, when nothing is paged out or the file cannot
    // be opened; a damaged file raises the archive's exception and changes nothing either.
    bool ReloadUndoItems();
    // Drops the records, deletes the paged-out file and forgets the document; the options and
    // parameters stay, so the command can still be cloned and played as a macro step.
    void ReleaseUndoData() override;

    // A length between units of the unit table: pixels stay as they are; per cent (22) of the
    // document's width, or height when vertical; other units through their factors.
    double ConvertLength(double value, int fromUnit, int toUnit, bool vertical) const;
    O2DDblRect ConvertRect(const O2DDblRect& rect, int fromUnit, int toUnit) const;
    O2DDblPoint ConvertPoint(const O2DDblPoint& point, int fromUnit, int toUnit) const;

private:
    void BringBackRecords();
    // Replaces each record by the inverse its Undo returns, last to first or first to last,
    // and drops entries left without a record.
    void RunRecords(bool lastFirst);
    void WritePageFile(const std::filesystem::path& path, CTavrinDoc* document);

    bool m_stepEnabled;
    bool m_interactive;
    CTavrinDoc* m_document = nullptr;
    std::vector<Kernel::CPtr<CUndoEvent>> m_undoRecords;
    std::filesystem::path m_pagedOutFile;
    // The document the paged-out records belong to; the file itself holds only its id.
    CTavrinDoc* m_pagedOutDocument = nullptr;
};
