#pragma once
// HistogramStatic: the histogram pane's picture of the current image: up to four channels
// (red, green, blue and luminance, or the four inks of a CMYK picture), each a filled,
// outlined area over one base line, later channels over earlier ones. The session's histogram
// worker counts; when it posts WM_CVN_HISTOGRAM_READY the control copies the worker's values
// and paints only its copy, so painting never reads values being written.
#include "platform/common/OCWorkerThread.h"
#include "platform/ui/Wnd.h"
#include "src/corvane/engine/HistogramThread.h"

#include <QImage>
#include <QWidget>

#include <array>

class CFilterParams;
class LockedBitmap;

namespace OndixCorvane {

class HistogramStatic : public QWidget, public CWnd {
public:
    explicit HistogramStatic(COLORREF background, QWidget* parent = nullptr);
    ~HistogramStatic() override;

    // Hands the bitmap (and the parameters to see it through) to the worker; nothing for a
    // null bitmap.
    void Update(const LockedBitmap* bitmap, const CFilterParams* params);
    // Takes 1024 values (zeros for null) and the layout at once.
    void SetData(const double* values, bool cmyk);
    // Bits 1, 2, 4 and 8 show channels 0 to 3; only the low four bits count.
    void SetChannels(unsigned mask);
    unsigned GetChannels() const { return m_channels; }

    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The worker's way into this window's queue.
    struct Notify : OCNotifyWindow {
        CWnd* window;
        explicit Notify(CWnd* w) : window(w) {}
        void PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override { window->PostMessage(message, wParam, lParam); }
    };
    LRESULT OnHistogramReady(WPARAM, LPARAM);

    std::array<double, kHistogramValues> m_values{};
    bool m_cmyk = false;
    COLORREF m_background;
    unsigned m_channels = 15;
    Notify m_notify{this};
    HistogramThread m_thread; // last: stopped before the rest goes

    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
