#pragma once
// Pressure profiles and the response curves in force. A profile is a labelled response curve;
// the profile tables hold them in order (the base table ten unlabelled shapes, the response
// table the five the user starts with) and the curves object holds the curve applied to each
// tablet cursor. Each is stored whole in the section "Pressure Profiles".
#include "platform/afx/Object.h"
#include "platform/geom2d/O2DCurve.h"
#include "src/settings/ConfigurableFromRegistry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CPressureProfile : public CObject, public IPropHandler {
    DECLARE_SERIAL(CPressureProfile)
public:
    CPressureProfile() = default;
    CPressureProfile(const O2DCurve& curve, std::string label) : m_curve(std::make_unique<O2DCurve>(curve)), m_label(std::move(label)) {}

    const O2DCurve* GetCurve() const { return m_curve.get(); }
    const std::string& GetLabel() const { return m_label; }
    void SetLabel(std::string label) { m_label = std::move(label); }

    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::unique_ptr<O2DCurve> m_curve;
    std::string m_label;
};

class PressureProfileTable : public CObject, public CConfigurableFromRegistry {
    DECLARE_SERIAL(PressureProfileTable)
public:
    std::string GetDefaultKey() const override { return "Pressure Profiles"; }
    std::string GetValueName() const override { return "Profile Table"; }
    std::string GetOwnerClassName() const override { return "PressureProfileTable"; }
    // Fills the ten default shapes.
    void ResetToDefaults() override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    int GetProfileCount() const { return int(m_profiles.size()); }
    // The profile at the index; null outside the list or for an entry that could not be read.
    const CPressureProfile* GetProfile(int index) const;
    // Appends a profile of a copy of the curve; save writes the table to the registry.
    void AddProfile(const O2DCurve* curve, bool save, const std::string& label);
    // An index outside the list changes nothing.
    void RemoveProfile(int index, bool save);

protected:
    void Clear() { m_profiles.clear(); }
    void Append(const O2DCurve& curve, const std::string& label);

private:
    std::vector<std::unique_ptr<CPressureProfile>> m_profiles;
};

class CPressureInputResponseProfileTable : public PressureProfileTable {
    DECLARE_SERIAL(CPressureInputResponseProfileTable)
public:
    std::string GetValueName() const override { return "Pressure Response Table"; }
    std::string GetOwnerClassName() const override { return "CPressureInputResponseProfileTable"; }
    // Fills the five default response profiles, the first the diagonal.
    void ResetToDefaults() override;
};

// The process-wide response profile table, made empty and not loaded on first use.
CPressureInputResponseProfileTable& GetResponseProfileTable();

class CPressureInputResponseCurves : public CObject, public CConfigurableFromRegistry {
    DECLARE_SERIAL(CPressureInputResponseCurves)
public:
    std::string GetDefaultKey() const override { return "Pressure Profiles"; }
    std::string GetValueName() const override { return "Pressure Response Curves"; }
    std::string GetOwnerClassName() const override { return "CPressureInputResponseCurves"; }
    void ResetToDefaults() override { RemoveAll(); }
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    // The curve of the cursor, null when it has none.
    const O2DCurve* GetCurve(UINT cursor) const;
    // A copy of the curve becomes the cursor's; no curve removes the cursor's entry.
    void SetCurve(UINT cursor, const O2DCurve* curve);
    void RemoveCurve(UINT cursor) { m_curves.erase(cursor); }
    void RemoveAll() { m_curves.clear(); }
    // Takes copies of the other's curves, skipping entries without one.
    void CopyFrom(const CPressureInputResponseCurves* other);
    const std::map<UINT, std::unique_ptr<O2DCurve>>& Curves() const { return m_curves; }

private:
    std::map<UINT, std::unique_ptr<O2DCurve>> m_curves;
};
