#pragma once
// Records of the document's pixel selection:
//   CUndoSelectionPos (type 24) puts the selection back where it was (the top-left corner of
//   its bounds);
//   CUndoSelectionEdit (25) gives the selection back its content. Made, it holds a copy of
//   the selection; once SetRegion has the new selection, it holds only the pixels in which
//   the two differ (the exclusive or of their values), which undo XORs back in.
// Each undo answers a record of its own type; hint 7 goes out before the change, hint 8 with
// the record after a change made in place.
#include "src/undo/core/UndoEvent.h"

#include "platform/win/Geometry.h"

#include <memory>

class CRegion;

class CUndoSelectionPos : public CUndoEvent {
    DECLARE_SERIAL(CUndoSelectionPos)
public:
    CUndoSelectionPos() = default;
    // Takes the top-left corner of the selection's bounds.
    explicit CUndoSelectionPos(CTavrinDoc* document);
    CPoint GetPosition() const { return m_position; }
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 48; }
    // The base part, schema 10, the position (8 bytes).
    void Serialize(CArchive& ar) override;

private:
    CPoint m_position;
};

class CUndoSelectionEdit : public CUndoEvent {
    DECLARE_SERIAL(CUndoSelectionEdit)
public:
    CUndoSelectionEdit();
    // Takes a copy of the selection (none without one).
    explicit CUndoSelectionEdit(CTavrinDoc* document);
    ~CUndoSelectionEdit() override;

    // Called once the selection has its new content: the record keeps the difference.
    void SetRegion(const CRegion& newSelection);
    const CRegion* GetRegion() const { return m_region.get(); }
    bool IsDifference() const { return m_isDifference; }
    // A difference is XORed into the selection in place; a whole selection replaces it.
    void Restore();

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override;
    // The base part, schema 10, the region, the difference flag (one byte).
    void Serialize(CArchive& ar) override;

protected:
    // Restores the selection and has the inverse record (when there is one) hold the way back.
    void RestoreWithInverse(CUndoSelectionEdit* inverse);

private:
    std::unique_ptr<CRegion> m_region;
    bool m_isDifference = false;
};
