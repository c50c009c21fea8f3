#pragma once
// OUI::Dock::Pane: one docking pane of the farm, a dock widget whose object name is its pane
// id (the key of the saved arrangement). It keeps the sizes it was made with, the number
// that orders the studio's tabs when space runs out, and the fixed-size flag; the
// queries about its content (title, help topic, own menu, whether it may collapse) are
// answered by the class that hosts the content.
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

#include <QDockWidget>

#include <string>
#include <vector>

namespace OUI::Dock {

class Farm;

// An item of a pane's menu; command 0 is a separator.
struct PaneMenuItem {
    UINT command = 0;
    std::string text;
    bool operator==(const PaneMenuItem&) const = default;
};

class Pane : public QDockWidget {
public:
    // The id, a reserved value (−1), and the minimum, ideal and largest sizes.
    Pane(int id, int reserved, CSize minimum, CSize ideal, CSize maximum, QWidget* parent = nullptr);
    ~Pane() override;

    int GetId() const { return m_nId; }
    CSize GetMinimumSize() const { return m_minimum; }
    CSize GetIdealSize() const { return m_ideal; }
    void ResetSize();
    // New sizes; the pane takes the ideal one at once (the farm's next layout applies it).
    void SetSize(CSize minimum, CSize ideal, CSize maximum);

    // The collapse order: lower numbers are the least likely to collapse.
    int m_nTabOrder = 0;

    void SetFixedSize(bool fixed) { m_bFixedSize = fixed; }
    bool IsFixedSize() const { return m_bFixedSize; }
    CSize GetBestSize() const { return m_best; }
    void SetBestSize(CSize size) { m_best = size; }

    virtual std::string GetTitle() const { return windowTitle().toStdString(); }
    virtual int GetHelpTopic() const { return 0; }
    virtual std::vector<PaneMenuItem> GetOwnMenu() const { return {}; }
    virtual bool CanCollapse() const { return true; }
    virtual void OnThemeChanged() {}
    // Asks the content for its preferred size (kept as the best size).
    virtual void QueryBestSize() {}

    void SetFarm(Farm* farm) { m_farm = farm; }
    Farm* GetFarm() const { return m_farm; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_nId;
    CSize m_minimum, m_ideal, m_maximum, m_best;
    bool m_bFixedSize = false;
    Farm* m_farm = nullptr;
};

} // namespace OUI::Dock
