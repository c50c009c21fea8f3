#pragma once
// The guide commands of the ruler tool and the guides dialog: AddGuideCmd, DeleteGuideCmd and
// MoveGuideCmd change one of the document's guide sets as one undo step (the guides' record
// keeps both sets as they were). Only the position, or the index, is stored; a recorded step
// acts on the horizontal guides, and a recorded move names no guide, so it does nothing.
#include "src/undo/core/Cmd.h"
#include "src/undo/core/CommandRegistry.h"

class CGuides;
class CTavrinDoc;

class AddGuideCmd : public CCmd {
    DECLARE_SERIAL(AddGuideCmd)
public:
    AddGuideCmd() = default;
    AddGuideCmd(double position, bool vertical);

    // Schema 11, the base part, the position (schema 10 held it as a whole number).
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // "Add Guide".
    std::string GetDescription(int) const override;
    // NothingDone without a document.
    int Do() override;

private:
    double m_position = 0;
    bool m_vertical = false;
};

class DeleteGuideCmd : public CCmd {
    DECLARE_SERIAL(DeleteGuideCmd)
public:
    DeleteGuideCmd() = default;
    DeleteGuideCmd(int index, bool vertical);

    // Schema 10, the base part, the index.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // "Delete Guide".
    std::string GetDescription(int) const override;
    // NothingDone without a document or for an index outside the set.
    int Do() override;

private:
    DWORD m_index = 0;
    bool m_vertical = false;
};

class MoveGuideCmd : public CCmd {
    DECLARE_SERIAL(MoveGuideCmd)
public:
    MoveGuideCmd() = default;
    MoveGuideCmd(int index, bool vertical, double position);

    // Schema 11, the base part, the new position (schema 10 held it as a whole number).
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // "Move Guide".
    std::string GetDescription(int) const override;
    // NothingDone without a document or for an index outside the set. A view, when there is
    // one, redraws the guide; the move needs none.
    int Do() override;

private:
    int m_index = -1;
    double m_position = 0;
    bool m_vertical = false;
};

// Files the guide commands under their class names, for macros.
void RegisterGuideCommands(CommandRegistry& registry);
