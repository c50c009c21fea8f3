#pragma once
// The keys the guide viewer never sees: F5 (no reload), Ctrl+O, Ctrl+P and Ctrl+N (no open,
// print or new window) and Backspace (no step back through the history by a key).
#include <Qt>

class GuideKeyFilter {
public:
    static bool Swallows(int key, Qt::KeyboardModifiers modifiers);
};
