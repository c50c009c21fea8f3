#pragma once
// PluginShear: the shear panel. The shear is a curve drawn in a curve editor (each row's or
// column's shift); lists choose the direction, the curve's interpolation and what fills the
// areas the shear uncovers.
#include "src/corvane/engine/CvnPlugin.h"

#include "platform/kernel/Spline.h"

class CShearParams;

namespace OndixCorvane {

class PluginShear : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginShear";
    // List entries: directions horizontal and vertical; interpolations cubic and linear;
    // undefined areas wrap around, repeat edges and transparent.
    static constexpr int kDirections = 2, kInterpolations = 2, kUndefinedAreas = 3;

    PluginShear();
    explicit PluginShear(const CShearParams& params);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginShear>(*this); }
    std::string GetClassName() const override { return kClassName; }
    int ColourSpaceSupport() const override { return 1; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

    int GetDirection() const { return m_direction; }
    void SetDirection(int direction);
    // 1 linear, 0 cubic: the curve's own flag.
    int GetInterpolation() const { return m_curve.m_linear ? 1 : 0; }
    void SetInterpolation(int interpolation);
    int GetUndefinedAreas() const { return m_undefinedAreas; }
    void SetUndefinedAreas(int undefinedAreas);
    const Kernel::CSpline& GetCurve() const { return m_curve; }
    // The curve editor's curve changed.
    void SetCurve(const Kernel::CSpline& curve);

    // The base's keys, "Direction", "Interpolation", "UndefinedAreas" and the curve under
    // "Spline".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    int m_direction = 0;
    int m_undefinedAreas = 0;
    Kernel::CSpline m_curve;
};

} // namespace OndixCorvane
