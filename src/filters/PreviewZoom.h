#pragma once
// The zoom of a filter preview pane: powers of two from 1:16 to 16:1, stepped by the zoom-in
// and zoom-out buttons, each disabled at its end.
#include <string>

class CPreviewZoom {
public:
    void ZoomIn();
    void ZoomOut();
    bool CanZoomIn() const { return m_canZoomIn; }
    bool CanZoomOut() const { return m_canZoomOut; }
    float GetFactor() const { return m_factor; }
    // "4:1" or "1:4".
    std::string GetLabel() const;
    // The preview window's zoom as a fraction over 100: the factor times 100, rounded.
    int GetZoomNumerator() const;

private:
    float m_factor = 1.0f;
    bool m_canZoomIn = true;
    bool m_canZoomOut = true;
};
