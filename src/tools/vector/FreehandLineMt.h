#pragma once
// CFreehandLineMt: the Freehand Pen tool. A drag records the mouse trail (document units, no
// snapping), which is cleaned and fitted with Bézier segments as smoothly as Smoothness allows;
// the curve becomes a curve item routed as the shape tool routes its items (a release near the
// press point closes it), and the new item is selected.
#include "src/tools/vector/ShapeMt.h"

#include <memory>

class O2DCurve;

class CFreehandLineMt : public CShapeMt {
public:
    explicit CFreehandLineMt(int commandId);

    int GetSmoothness() const { return m_smoothness; }
    void SetSmoothness(int smoothness) { m_smoothness = std::clamp(smoothness, 0, 100); }
    // The fitting tolerance (document units) of a trail whose larger side is the size.
    static int FittingTolerance(int size, int smoothness);
    // Cleans the trail and fits a curve to it; none for a trail of fewer than two points.
    std::unique_ptr<O2DCurve> FitTrail(O2DArrayPoint& trail, bool closed) const;

    void DrawFeedback(CDC* dc) override;
    void FillContextToolbar() override;
    std::string GetDefaultKey() const override;
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;

protected:
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnEndTrack() override;

private:
    int m_smoothness = 100;
    O2DArrayPoint m_trail;
};
