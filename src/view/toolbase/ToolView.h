#pragma once
// IToolView: what the tool base needs of the document view that the tools work in. The
// document view implements it; tools of the higher layers reach the view itself through
// GetTavrinView.
#include <string>

class CBaseScrollView;
class CTavrinDoc;
class CTavrinView;

class IToolView {
public:
    // Bits of UpdateCursor.
    static constexpr int kCursor = 1;
    static constexpr int kPrompt = 2;

    virtual ~IToolView() = default;
    virtual CTavrinView* GetTavrinView() = 0;
    // Transforms, scrolling, zoom, timers, capture and invalidation.
    virtual CBaseScrollView& GetScrollView() = 0;
    virtual CTavrinDoc* GetDocument() const = 0;
    // kCursor: shows the input tool's cursor while the pointer is over the view or the view
    // holds the capture; kPrompt: shows the input tool's status text.
    virtual void UpdateCursor(int flags) = 0;
    // The timer that animates the selection outline.
    virtual void StopSelectionTimer() = 0;
    virtual void StartSelectionTimer() = 0;
};
