#pragma once
// CFrameSelection: the animation frames selected in the frame strip, each once, with one of
// them (or none) current. It points at frames its document owns.
#include "platform/afx/Object.h"

#include <vector>

class CFrame;
class IFrameDocument;

class CFrameSelection : public CObject {
    DECLARE_DYNAMIC(CFrameSelection)
public:
    explicit CFrameSelection(IFrameDocument* document) : m_document(document) {}
    CFrameSelection(const CFrameSelection& other) : CObject() { Assign(other); }
    CFrameSelection& operator=(const CFrameSelection&) = delete;

    // Empties this selection, takes the other's document and current frame, then its frames.
    void Assign(const CFrameSelection& other);
    // Appends a frame not yet selected (null is ignored); makeCurrent makes it current either way.
    void AddFrame(CFrame* frame, bool makeCurrent);
    // Removes the frame; the selection has no current frame when it was the current one.
    void RemoveFrame(const CFrame* frame);
    void Clear();

    int GetCount() const { return int(m_frames.size()); }
    // The selected frame at an index, or null.
    CFrame* GetFrame(int index) const;
    CFrame* GetFirstFrame() const { return GetFrame(0); }
    CFrame* GetLastFrame() const { return GetFrame(GetCount() - 1); }
    CFrame* GetCurrentFrame() const { return m_current; }
    int IndexOf(const CFrame* frame) const;

    // Puts the frames in the document's order and drops those the document no longer has.
    void SortInDocumentOrder();
    // Sorts, then answers whether the frames follow one another in the document.
    bool IsContiguous();

private:
    IFrameDocument* m_document = nullptr;
    std::vector<CFrame*> m_frames;
    CFrame* m_current = nullptr;
};
