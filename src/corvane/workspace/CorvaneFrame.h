#pragma once
// CCorvaneFrame: the frame window inside the session dialog: the tools-and-views strip above
// the image view (or, with a vertical bar, left of it in a column 28 pixels wide), the
// workspace's commands routed to the view first, the media list's state kept in the
// session's registry section "Corvane", and the flight of a thumbnail from a drop point to the
// filter stack, which applies its profile when it lands. Around the view a dock farm holds the
// palette panes (tabs of one shed right of the view) and the media list (under the view).
#include "platform/win/Geometry.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class OCRegistry;
class QMainWindow;
class QTimer;
namespace OUI::Dock {
class Pane;
class Renderer;
} // namespace OUI::Dock

namespace OndixCorvane {

class CCorvaneScrollView;
class CToolsAndViews;
class CvnFarm;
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

    // A pane's content for the farm: the widget (the frame takes it), its title and size.
    struct PaneContent {
        QWidget* widget;
        std::string title;
        QSize size;
    };
    // The farm with the palettes right of the view, each a tab of one shed, and the media list
    // (may be null) under it, each field folded away as the stored states say; no farm when
    // neither is given.
    void CreatePaneFarm(const std::vector<PaneContent>& palettes, const PaneContent* mediaList);
    CvnFarm* GetFarm() const { return m_farm.get(); }
    const std::vector<OUI::Dock::Pane*>& GetPalettePanes() const { return m_palettePanes; }
    OUI::Dock::Pane* GetMediaPane() const { return m_mediaPane; }
    // The renderer the farm draws with instead of its own (not owned; null: its own).
    void SetCustomFarmRenderer(OUI::Dock::Renderer* renderer) { m_customFarmRenderer = renderer; }
    // The settings' dock option (non-zero: a folded field's button spans its bar) and fly-out
    // style (-1: the farm's own), given to the farm CreatePaneFarm makes.
    void SetFarmStyle(int dockOption, int flyoutStyle)
    {
        m_farmOption = dockOption;
        m_flyoutStyle = flyoutStyle;
    }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kBarThickness = 18;
    static constexpr int kMinSide = 500;
    static constexpr int kBarMargin = 10;
    void OnFlyTick();
    void EndFlight();
    // The trapezoid-rule integral of sin over the flight so far: slow start, fast arrival.
    double Ease(double t);

    // The farm's field the user folded away or brought back.
    void OnFieldCollapsed(int fieldId, bool collapsed);

    QMainWindow* m_dockHost; // the farm's window: the bar and view in its centre
    CCorvaneScrollView* m_view;
    CToolsAndViews* m_bar;
    std::unique_ptr<CvnFarm> m_farm;
    std::vector<OUI::Dock::Pane*> m_palettePanes; // children of the dock host
    OUI::Dock::Pane* m_mediaPane = nullptr;
    OUI::Dock::Renderer* m_customFarmRenderer = nullptr;
    int m_farmOption = 0;
    int m_flyoutStyle = -1;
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
