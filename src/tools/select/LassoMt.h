#pragma once
// CLassoMt: the selection tools with a feather radius (0 to 250) and an anti-alias switch:
// the lassos and the standard selection tool. It fills the lasso bar's common part: the
// combine-mode buttons, "Feather:", the feather edit and the anti-alias check box. Its
// registry values "Feather" and "Anti-Aliased" are read and written by the tools that store
// them.
#include "src/tools/select/BaseSelectionMt.h"
#include "src/tools/select/SelectToolSettings.h"
#include "src/tools/presets/SelectionToolPresets.h"

#include <memory>


class CLassoMt : public CBaseSelectionMt {
public:
    static constexpr int kMaxFeather = 250;

    explicit CLassoMt(int commandId) : CBaseSelectionMt(commandId) {}
    CLassoMt() = default;

    int GetFeather() const { return m_feather; }
    void SetFeather(int feather);
    bool GetAntialias() const { return m_antialias != 0; }
    void SetAntialias(bool on) { m_antialias = on ? 1 : 0; }

    void InitContextControl(XTPCreateControlRequest* request) override;
    void FillContextToolbar() override;
    // The bar's four combine-mode buttons.
    virtual void AddCombineModeControls();

protected:
    // A preset of the tool's class holding the combine mode in effect now, feather and
    // anti-alias; applying sets the stored combine mode.
    template <class Preset>
    std::unique_ptr<CToolPreset> MakeLassoPreset() const
    {
        auto preset = std::make_unique<Preset>();
        FillLassoPreset(*preset);
        return preset;
    }
    void FillLassoPreset(CLassoToolPreset& preset) const;
    void TakeLassoPreset(const CLassoToolPreset& preset);
    void LoadLassoValues(std::string_view section);
    void SaveLassoValues(std::string_view section) const;
    // The lasso cursors: modes 0 and 2 a cross, 3 and 10 the move arrows, each replaced by the
    // combine-mode cursor while one is in effect; none in other modes.
    bool LassoCursor(Qt::CursorShape& cursor) const;
    // Runs a polygon selection of the points with the combine mode in effect now.
    void SelectPolygon(const std::vector<CPoint>& points) const;

private:
    int m_feather = 0;
    int m_antialias = 1;
};

// A lasso tool with a registry section of its own, holding "Feather" and "Anti-Aliased"; a
// tool with more values adds them after these.
class CStoredLassoMt : public CLassoMt, public CSelectToolSettings {
public:
    // A section id of 0 for dynamic creation.
    CStoredLassoMt(int commandId, UINT sectionId) : CLassoMt(commandId), CSelectToolSettings(sectionId) {}

    void SaveConfiguration(std::string_view section) override { SaveLassoValues(section); }
    void LoadConfiguration(std::string_view section) override { LoadLassoValues(section); }
};
