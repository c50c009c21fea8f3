#pragma once
// IFrameDocument: the frame list a document keeps, as the frame selection reads it.
class CFrame;

class IFrameDocument {
public:
    virtual ~IFrameDocument() = default;
    virtual int GetFrameCount() const = 0;
    // The frame at an index, or null.
    virtual CFrame* GetFrame(int index) const = 0;
    // The index of the frame, or -1.
    virtual int GetFrameIndex(const CFrame* frame) const = 0;
};
