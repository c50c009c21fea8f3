#pragma once
// CCorvaneFrame: the frame window inside the session dialog: the tools-and-views strip above
// the image view (or, with a vertical bar, left of it in a column 28 pixels wide), the
// workspace's commands routed to the view first, the media list's state kept in the
// session's registry section "Corvane", and the flight of a thumbnail from a drop point to the
// filter stack, which applies its profile when it lands.
#include "platform/win/Geometry.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class OCRegistry;
class QTabWidget;
class QTimer;

namespace OndixCorvane {

class CCorvaneScrollView;
class CToolsAndViews;
class ImageViewSession;

class CCorvaneFrame : public QWidget {
public:
    // States of the media list: minimised as the session has one image, open as it has
    // several, minimised or opened by the user.
    enum PaneState : int { MinimisedOne = 0, OpenSeveral = 1, MinimisedByUser = 2, OpenedByUser = 3 };
    // Moves of a flight: the menu show delay (400 ms) in ticks of 10 ms.
    static constexpr int kFlySteps = 40;
    static constexpr int kFlyTick = 10;

    CCorvaneFrame(ImageViewSession& session, bool verticalBar, QWidget* parent = nullptr);
    ~CCorvaneFrame() override;

    CCorvaneScrollView* GetView() const { return m_view; }
    CToolsAndViews* GetToolsAndViews() const { return m_bar; }
    // The bar's row height or column width: its thickness and a margin of 10.
    static int BarThickness() { return kBarThickness + kBarMargin; }

    // The smallest size that shows the view and the whole bar: at least 500 x 500.
    QSize GetMinSize() const { return minimumSizeHint().expandedTo(QSize(kMinSide, kMinSide)); }

    // The session's commands: the view's zooms and views, then the bar's; false when neither has it.
    bool OnCmdMsg(int id);

    // "MinimizedProfiles" and "MediaPaneState" of the registry's "Corvane" section (nothing
    // without a registry); the stored state decides the media list's for the session's images.
    void LoadConfiguration(const OCRegistry* registry, size_t images);
    void SaveConfiguration(OCRegistry* registry) const;
    static PaneState MediaPaneStateFor(int stored, size_t images);
    PaneState GetMediaPaneState() const { return m_mediaPaneState; }
    void SetMediaPaneState(PaneState state) { m_mediaPaneState = state; }
    bool IsMediaPaneMinimised() const { return m_mediaPaneState == MinimisedOne || m_mediaPaneState == MinimisedByUser; }
    bool GetMinimizedProfiles() const { return m_minimizedProfiles; }

    // Flies the window (the frame takes it) from one point to another of its parent; when it
    // lands the window is deleted and landed is called. A flight still under way ends first,
    // landing where it was going.
    void DoWindowMove(std::unique_ptr<QWidget> window, QPoint from, QPoint to, std::function<void()> landed);
    bool IsFlying() const { return m_flyingWindow != nullptr; }

    // The palette field right of the view: each pane added is a tab of it (the frame takes it).
    void AddPalettePane(QWidget* pane, const std::string& title, int width);
    QTabWidget* GetPaletteField() const { return m_paletteField; }

private:
    static constexpr int kBarThickness = 18;
    static constexpr int kMinSide = 500;
    static constexpr int kBarMargin = 10;
    void OnFlyTick();
    void EndFlight();
    // The trapezoid-rule integral of sin over the flight so far: slow start, fast arrival.
    double Ease(double t);

    CCorvaneScrollView* m_view;
    CToolsAndViews* m_bar;
    QTabWidget* m_paletteField = nullptr;
    bool m_minimizedProfiles = false;
    PaneState m_mediaPaneState = MinimisedOne;
    std::unique_ptr<QWidget> m_flyingWindow;
    std::function<void()> m_landed;
    QPoint m_flyFrom;
    QPoint m_flyTo;
    int m_flyStep = 0;
    double m_easePosition = 0;
    double m_easeAngle = 0;
    QTimer* m_flyTimer;
};

} // namespace OndixCorvane
