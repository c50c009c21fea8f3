#pragma once
// The undo records of animation frames, which name frames by their index in the document's
// frame list: CUndoFrameAdd (27) takes out frames a command added, CUndoFrameRemove (28) puts
// back frames a command removed and owns them meanwhile; each is the other's inverse.
// CUndoFrameChange (29) gives frames back their former delay and items.
#include "src/undo/core/UndoEvent.h"

#include <memory>
#include <vector>

class CFrame;

class CUndoFrameAdd : public CUndoEvent {
    DECLARE_SERIAL(CUndoFrameAdd)
public:
    CUndoFrameAdd() = default;
    explicit CUndoFrameAdd(CTavrinDoc* document) : CUndoEvent(document, 0) {}

    // A frame that is in the document: its index.
    void AddFrame(const CFrame& frame);

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 72 + 4 * std::int64_t(m_indices.size()); }
    // The base part, the count, then the indices.
    void Serialize(CArchive& ar) override;

private:
    std::vector<int> m_indices;
};

class CUndoFrameRemove : public CUndoEvent {
    DECLARE_SERIAL(CUndoFrameRemove)
public:
    CUndoFrameRemove() = default;
    explicit CUndoFrameRemove(CTavrinDoc* document) : CUndoEvent(document, 0) {}
    ~CUndoFrameRemove() override;

    // A frame about to be taken out of the document, with its present index; the record
    // owns it from then on. Commands record the highest index first.
    void AddFrame(std::unique_ptr<CFrame> frame, int index);

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override;
    // The base part, the count, then each frame as an object and its index.
    void Serialize(CArchive& ar) override;

private:
    std::vector<std::unique_ptr<CFrame>> m_frames;
    std::vector<int> m_indices;
};

class CUndoFrameChange : public CUndoEvent {
    DECLARE_SERIAL(CUndoFrameChange)
public:
    CUndoFrameChange() = default;
    explicit CUndoFrameChange(CTavrinDoc* document) : CUndoEvent(document, 0) {}
    ~CUndoFrameChange() override;

    // A frame about to change: its index and a copy of it.
    void AddFrame(const CFrame& frame);

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override;
    // As CUndoFrameRemove's: the count, then each copy and its index.
    void Serialize(CArchive& ar) override;

private:
    std::vector<std::unique_ptr<CFrame>> m_copies;
    std::vector<int> m_indices;
};
