#pragma once
// OUIMouseWheel: where mouse-wheel input goes. With the pointer policy (1, the program's)
// the wheel scrolls the window under the pointer, whether or not it has the focus; with the
// focus policy (0) it scrolls the window that has the keyboard focus.
class OUIMouseWheel {
public:
    static constexpr int kFocusPolicy = 0;
    static constexpr int kPointerPolicy = 1;

    static OUIMouseWheel& Instance();

    // Unknown policies are ignored.
    void SetPolicy(int policy);
    int GetPolicy() const { return m_policy; }

private:
    OUIMouseWheel() = default;
    void InstallFilter();

    int m_policy = kPointerPolicy;
    bool m_filterInstalled = false;
};
