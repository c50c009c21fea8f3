#pragma once
// OUI::Dock::Farm: the docking host of a main window. Fields lie along the frame's edges
// (4097 left, 4099 right, 4100 bottom); each holds sheds, a shed being a group of tabbed
// panes with one active. A field has a height across its edge; a collapsed field is
// reduced to its panes' title bars. The farm's property set (the window's dock layout, each
// pane's visibility, collapse order and active flag, and the field heights) is what
// workspace profiles and the dock state keep.
#include "platform/kernel/PropertyList.h"
#include "platform/ui/dock/DockPane.h"

#include <QPoint>

#include <filesystem>
#include <memory>
#include <vector>

class QMainWindow;

namespace OUI::Dock {

class FarmSplitters;
class Renderer;

constexpr int kFieldLeft = 4097;
constexpr int kFieldRight = 4099;
constexpr int kFieldBottom = 4100;

class Farm {
public:
    explicit Farm(QMainWindow& frame);
    virtual ~Farm();
    Farm(const Farm&) = delete;
    Farm& operator=(const Farm&) = delete;

    QMainWindow& GetFrame() const { return m_frame; }

    // Builds the fields; the default builds none.
    virtual void InitFields() {}
    void RemoveAllFields() { m_fields.clear(); }
    // The height the next created field starts with.
    void SetFieldHeight(int height) { m_nNextFieldHeight = height; }
    // Creates a field on the edge its id names; the fields are numbered in creation order
    // (fixed field 0, 1, ...). Unknown ids are ignored.
    void CreateField(int id);
    int GetFixedFieldId(int fixedIndex) const;
    bool HasField(int id) const { return FindField(id) != nullptr; }
    // A locked field keeps its height against the user: its panes take the field's height
    // across its edge, so the separator beside the field cannot be dragged. The program still
    // sets the height (collapsing, restoring, loading).
    void SetFieldSizeLocked(int fixedIndex, bool locked);
    bool IsFieldSizeLocked(int id) const;

    // Folds a field away to its panes' title bars, or brings it back at the height it had.
    void SetFieldCollapsed(int id, bool collapsed);
    // The user folded a field away or brought it back with its splitter button.
    virtual void OnFieldCollapsed(int, bool) {}

    // Splitters drawn by a renderer, with a button on each field's bar (the farm's frame keeps
    // its style's splitters until this is called): the custom renderer when one was given,
    // else the farm's own (CreateRenderer).
    void InstallRenderer();
    void SetCustomRenderer(Renderer* renderer) { m_customRenderer = renderer; }
    virtual std::unique_ptr<Renderer> CreateRenderer();
    Renderer* GetRenderer() const;
    // The window is about to take its size: the sizes the panes pass through until they reach
    // their fields' heights are not the user's.
    void SettleFields();
    // The user takes over the fields' sizes (a press on the frame): a field still on its way
    // back to its height keeps what the user gives it.
    void EndSettling();
    // A field's splitter button; null before InstallRenderer or for a field without one.
    QWidget* GetFieldButton(int id) const;
    // With the full bar on, a folded field's splitter button spans its whole bar, so that a
    // click anywhere along the folded field brings it back; an open field's stays short.
    void SetExpandFullBar(bool on);
    bool GetExpandFullBar() const { return m_bExpandFullBar; }
    // How a folded field's panes fly out over the window: kept for whoever asks; this farm
    // shows a folded field's panes only by unfolding it.
    void SetFlyoutStyle(int style) { m_nFlyoutStyle = style; }
    int GetFlyoutStyle() const { return m_nFlyoutStyle; }

    int GetFieldHeight(int id) const;
    // Sets a field's height (kept between 0 and 10000); update applies it to the window.
    void SetFieldHeightOf(int id, int height, bool update);
    // The height of a collapsed field: a pane's title bar.
    int GetCollapsedHeight() const;
    bool IsFieldCollapsed(int id) const { return GetFieldHeight(id) < GetCollapsedHeight() + 3; }

    void RegisterPane(Pane* pane);
    void UnregisterPane(Pane* pane);
    const std::vector<Pane*>& GetPanes() const { return m_panes; }
    Pane* FindPane(int id) const;
    // Takes the pane out of its shed.
    void DetachPane(Pane* pane);
    // A shed of the panes in fixed field fixedIndex, in tab order, with one active; the
    // shed's size across the field's edge becomes the field's height.
    void AddShed(int fixedIndex, CSize size, const std::vector<Pane*>& panes, Pane* active);

    void SetPaneVisible(Pane* pane, bool show);
    bool IsPaneVisible(const Pane* pane) const { return pane && !pane->isHidden(); }
    // The field that holds the pane, 0 when none.
    int GetPaneField(const Pane* pane) const;
    // The panes of the pane's shed in tab order (the pane alone when it has no shed mates).
    std::vector<Pane*> GetShed(const Pane* pane) const;
    Pane* GetActivePane(const Pane* member) const;
    void ActivatePane(Pane* pane) { pane->raise(); }

    // A docked pane's size across its field's edge, which the user's drag of a separator or the
    // window's resizing gave it, becomes the field's height, so that the next layout keeps it;
    // a collapsed or locked field keeps its own.
    void KeepFieldSize(const Pane& pane);
    // Applies the field heights to the window; in a shown window, a side field whose sheds
    // do not fit collapses sheds (FitSheds).
    void UpdateLayout();
    // Sets the pane's size limits for where it now lies: its fixed size, its field's lock.
    void ApplySizeLimits(Pane& pane);
    // Collapses sheds of the field to their title bars until their heights (each its active
    // pane's minimum and a title bar) fit the length available; the shed whose active pane has
    // the highest collapse-order number goes first.
    void FitSheds(int fieldId, int available);
    bool IsShedCollapsed(const Pane* member) const;

    void SetIgnoreFixedSize(bool ignore);
    bool GetIgnoreFixedSize() const { return m_bIgnoreFixedSize; }

    // The property set. Reading checks every value first and changes nothing when one is
    // unusable; panes it does not know are skipped.
    bool GetProperties(IClassProperty& list) const;
    bool SetProperties(const IClassProperty& list);
    // A workspace profile or dock-state file: the property set as the fork "DockFarm" of a
    // property-list XML file. Reading answers false, changing nothing, when the file, its
    // fork or a value is unusable; writing answers false when the file cannot be written.
    bool ReadProfile(const std::filesystem::path& file);
    bool WriteProfile(const std::filesystem::path& file) const;

    // The tab header's menu of a pane; empty for no menu.
    virtual std::vector<PaneMenuItem> GetPaneMenu(Pane* pane);
    // A command chosen in a pane's menu.
    virtual void OnPaneMenuCommand(Pane*, UINT) {}
    void TrackPaneMenu(Pane* pane, QPoint screenPoint);

private:
    struct Field {
        int id;
        int height;
        bool locked = false;
        int openHeight = 0;    // the height a folded field comes back at
        bool settling = false; // brought back, its panes not yet at its height
    };
    Field* FindField(int id);
    const Field* FindField(int id) const;
    void ApplyField(const Field& field);
    // The length of the frame's side dock areas.
    int GetSideLength() const;

    QMainWindow& m_frame;
    std::vector<Field> m_fields;
    std::vector<Pane*> m_panes;
    int m_nNextFieldHeight = 250;
    bool m_bIgnoreFixedSize = false;
    bool m_bExpandFullBar = false;
    int m_nFlyoutStyle = 0;
    Renderer* m_customRenderer = nullptr;
    std::unique_ptr<Renderer> m_ownRenderer;
    std::unique_ptr<FarmSplitters> m_splitters; // after the renderers it draws with
};

} // namespace OUI::Dock
