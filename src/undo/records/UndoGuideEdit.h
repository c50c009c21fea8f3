#pragma once
// CUndoGuideEdit (type 47): gives both of the document's guide sets back their lines. A record
// made for a document copies both sets at once; its undo answers a record of its own type.
#include "src/undo/core/UndoEvent.h"

#include "src/document/guides/Guides.h"

class CUndoGuideEdit : public CUndoEvent {
    DECLARE_SERIAL(CUndoGuideEdit)
public:
    CUndoGuideEdit() = default;
    explicit CUndoGuideEdit(CTavrinDoc* document);

    // The copies: horizontal guides first, vertical second, as the document orders them.
    const CGuides& GetGuides(bool vertical) const { return vertical ? m_vertical : m_horizontal; }

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 4 * std::int64_t(m_horizontal.GetCount() + m_vertical.GetCount()); }
    // The base part, schema 10, then each set's archive form followed by its positions (which
    // that form leaves out).
    void Serialize(CArchive& ar) override;

private:
    CGuides m_horizontal{false};
    CGuides m_vertical{true};
};
