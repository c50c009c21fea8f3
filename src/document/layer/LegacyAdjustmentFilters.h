#pragma once
// CAdjustmentFilter: the adjustment objects that adjustment layers of older documents stored in
// place of today's filter parameters, one class per adjustment kind. A layer reads one, asks it
// for the equivalent parameter object (CreateParams) and drops it. Each class also stores
// itself in the same form: the base's schema word, the class's own, then its fields.
#include "platform/afx/Object.h"
#include "platform/kernel/RefCount.h"
#include "platform/kernel/Spline.h"
#include "platform/raster/filters/FilterParams.h"

#include <array>
#include <memory>
#include <string>

namespace Kernel {
class CGradient;
}

class CAdjustmentFilter : public CObject {
    DECLARE_SERIAL(CAdjustmentFilter)
public:
    static constexpr int kSchema = 10;

    // The adjustment's display name; the base has none.
    virtual std::string GetName() const { return {}; }
    // A new parameter object equivalent to this one, owned by the caller; the base makes none.
    virtual std::unique_ptr<CFilterParams> CreateParams() const { return nullptr; }
    // The base's part: its schema word alone.
    void Serialize(CArchive& ar) override;
};

// Reads one object of the family, of whichever class the archive names.
CArchive& operator>>(CArchive& ar, CAdjustmentFilter*& filter);

class CHueSaturationFilter : public CAdjustmentFilter {
    DECLARE_SERIAL(CHueSaturationFilter)
public:
    static constexpr int kRanges = 7;
    CHueSaturationFilter();
    std::string GetName() const override;
    std::unique_ptr<CFilterParams> CreateParams() const override;
    // Schema 10 holds the whole picture's three values and the flag only.
    void Serialize(CArchive& ar) override;

    std::array<int, kRanges> m_hue{};
    std::array<int, kRanges> m_saturation{};
    std::array<int, kRanges> m_lightness{};
    std::array<std::array<int, 4>, kRanges> m_limits{};
    bool m_flag = false;
    std::array<int, 3> m_values{0, 25, 0};
};

class CBrightnessContrastFilter : public CAdjustmentFilter {
    DECLARE_SERIAL(CBrightnessContrastFilter)
public:
    std::string GetName() const override;
    std::unique_ptr<CFilterParams> CreateParams() const override;
    void Serialize(CArchive& ar) override;

    int m_brightness = 0;
    int m_contrast = 0;
};

// Per output channel the weights of the three source channels and a fourth value.
class CChannelMixerFilter : public CAdjustmentFilter {
    DECLARE_SERIAL(CChannelMixerFilter)
public:
    std::string GetName() const override;
    std::unique_ptr<CFilterParams> CreateParams() const override;
    // The flag from schema 11 on.
    void Serialize(CArchive& ar) override;

    bool m_flag = false;
    std::array<std::array<int, 4>, 3> m_matrix{{{100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}}};
};

// Three groups of three shifts, stored interleaved, and one further value.
class CColourBalanceFilter : public CAdjustmentFilter {
    DECLARE_SERIAL(CColourBalanceFilter)
public:
    std::string GetName() const override;
    std::unique_ptr<CFilterParams> CreateParams() const override;
    void Serialize(CArchive& ar) override;

    std::array<std::array<int, 3>, 3> m_groups{};
    int m_further = 0;
};

class CCurvesFilter : public CAdjustmentFilter {
    DECLARE_SERIAL(CCurvesFilter)
public:
    static constexpr int kCurves = 4;
    std::string GetName() const override;
    std::unique_ptr<CFilterParams> CreateParams() const override;
    // Schema 10 holds node lists instead of splines: its nodes become the curves.
    void Serialize(CArchive& ar) override;

    std::array<Kernel::CSpline, kCurves> m_curves;
};

// The gradient is held (one reference) and carries over with the reverse flag.
class CGradientMapFilter : public CAdjustmentFilter {
    DECLARE_SERIAL(CGradientMapFilter)
public:
    CGradientMapFilter();
    ~CGradientMapFilter() override;
    std::string GetName() const override;
    std::unique_ptr<CFilterParams> CreateParams() const override;
    void Serialize(CArchive& ar) override;

    Kernel::CPtr<Kernel::CGradient> m_gradient;
    bool m_reverse = false;
};

class CInvertFilter : public CAdjustmentFilter {
    DECLARE_SERIAL(CInvertFilter)
public:
    std::string GetName() const override;
    std::unique_ptr<CFilterParams> CreateParams() const override;
    void Serialize(CArchive& ar) override;
};

// Four channel entries of input black and white, gamma, output black and white.
class CLevelsFilter : public CAdjustmentFilter {
    DECLARE_SERIAL(CLevelsFilter)
public:
    struct Entry {
        int inputBlack = 0;
        int inputWhite = 255;
        float gamma = 1.0f;
        int outputBlack = 0;
        int outputWhite = 255;
    };
    static constexpr int kEntries = 4;
    std::string GetName() const override;
    std::unique_ptr<CFilterParams> CreateParams() const override;
    void Serialize(CArchive& ar) override;

    std::array<Entry, kEntries> m_entries{};
    // Held, never stored.
    double m_clipBlacks = 0.5;
    double m_clipWhites = 0.5;
};

class CPosterizeFilter : public CAdjustmentFilter {
    DECLARE_SERIAL(CPosterizeFilter)
public:
    std::string GetName() const override;
    std::unique_ptr<CFilterParams> CreateParams() const override;
    void Serialize(CArchive& ar) override;

    int m_level = 2;
};

// Nine colour ranges by four ink changes, then whether they are relative. Unlike the others, it
// stores its own schema word before the base's.
class CSelectiveColourFilter : public CAdjustmentFilter {
    DECLARE_SERIAL(CSelectiveColourFilter)
public:
    static constexpr int kRanges = 9;
    std::string GetName() const override;
    std::unique_ptr<CFilterParams> CreateParams() const override;
    void Serialize(CArchive& ar) override;

    std::array<std::array<int, 4>, kRanges> m_values{};
    bool m_relative = true;
};

class CThresholdFilter : public CAdjustmentFilter {
    DECLARE_SERIAL(CThresholdFilter)
public:
    std::string GetName() const override;
    std::unique_ptr<CFilterParams> CreateParams() const override;
    // The same form as Posterize's: one integer.
    void Serialize(CArchive& ar) override;

    int m_level = 128;
};
