#pragma once
// The engine's editing commands. Each runs on a selection, keeps the flow's content before and
// after, and undoes by restoring it. Typing at the end of the text just typed merges into the
// command before, so a word typed is one step.
#include "platform/prosel/Prosel.h"

#include <string>

namespace Prosel {

class OCCmd : public Kernel::CRefCount {
public:
    virtual ~OCCmd() = default;
    virtual bool Do() = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // Whether the command changes the text or its attributes.
    virtual bool IsEdit() const { return true; }
    virtual bool CanMerge(const OCCmd&) const { return false; }
    // Takes the later command's result over; it must have passed CanMerge.
    virtual void Merge(const OCCmd&) {}
};

class CCmdWithSelection : public OCCmd {
public:
    explicit CCmdWithSelection(CSelection* selection) : m_selection(selection) {}
    // Runs the change on the selection; false when there is nothing to change.
    bool Do() override;
    void Undo() override;
    void Redo() override;
    CSelection* GetSelection() const { return m_selection; }

protected:
    virtual bool Apply(CProsel& prosel) = 0;
    CSelection* m_selection;
    CProsel::State m_before, m_after;
    int m_selectionBefore[2] = {0, 0};
    int m_selectionAfter[2] = {0, 0};
};

// Replaces the selected text with new text (line feeds start paragraphs) and puts the caret
// after it.
class CCmdInsertText : public CCmdWithSelection {
public:
    CCmdInsertText(CSelection* selection, std::u32string text) : CCmdWithSelection(selection), m_text(std::move(text)) {}
    bool CanMerge(const OCCmd& next) const override;
    void Merge(const OCCmd& next) override;

private:
    bool Apply(CProsel& prosel) override;
    std::u32string m_text;
    int m_end = -1;
};

// Deletes the selection, or with an empty one the character before the caret (after it when
// forward).
class CCmdDeleteText : public CCmdWithSelection {
public:
    CCmdDeleteText(CSelection* selection, bool forward) : CCmdWithSelection(selection), m_forward(forward) {}

private:
    bool Apply(CProsel& prosel) override;
    bool m_forward;
};

class CCmdApplyGlyphDelta : public CCmdWithSelection {
public:
    CCmdApplyGlyphDelta(CSelection* selection, CGlyphAttsDelta delta) : CCmdWithSelection(selection), m_delta(std::move(delta)) {}

private:
    bool Apply(CProsel& prosel) override;
    CGlyphAttsDelta m_delta;
};

// Changes the paragraphs the selection touches; with the flag, every paragraph of the flow.
class CCmdApplyParaDelta : public CCmdWithSelection {
public:
    CCmdApplyParaDelta(CSelection* selection, CParaAttsDelta delta, bool whole)
        : CCmdWithSelection(selection), m_delta(std::move(delta)), m_whole(whole) {}

private:
    bool Apply(CProsel& prosel) override;
    CParaAttsDelta m_delta;
    bool m_whole;
};

// Sets the layout's alignment (0 left, 1 centre, 2 right, 3 justified).
class CCmdFormatLayout : public CCmdWithSelection {
public:
    CCmdFormatLayout(CSelection* selection, int alignment, bool) : CCmdWithSelection(selection), m_alignment(alignment) {}
    void Undo() override;
    void Redo() override;

private:
    bool Apply(CProsel& prosel) override;
    int m_alignment;
    int m_previous = 0;
};

} // namespace Prosel
