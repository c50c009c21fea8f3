#pragma once
// CFilterParams: the parameters of one filter or adjustment kind. Each class declares its
// fields once, in a parameter schema (platform/schema), and gets from it its defaults (Reset),
// copies (Clone, Assign), comparison, its archive form (schema word, the base's part, then the
// fields), its property form by field name, the ranges its editors offer and the clamping of
// every value read from a file, the clipboard or a script. CreateFilter makes the effect
// filter that renders the parameters; a kind without a filter of its own answers none.
#include "platform/afx/Object.h"
#include "platform/kernel/PropertyList.h"
#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/FilterParamsMask.h"
#include "platform/raster/filters/FilterTypes.h"
#include "platform/schema/ParamSchema.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One field as editors, scripts and tests see it.
struct FilterFieldInfo {
    enum Kind { Flag, Integer, Colour, Real, Text, Map };
    const char* name = nullptr; // the property key; null for a field without a property form
    Kind kind = Integer;
    double low = 0, high = 0; // the range of a number; low > high: none
    double defaultValue = 0;
};

class CFilterParams : public CObject, public IPropHandler {
    DECLARE_DYNAMIC(CFilterParams)
public:
    // The schema word of every parameter class's archive form.
    static constexpr int kSchema = 10;
    // From this schema on the base's part may hold the panel state (expanded flag and mask);
    // an object whose panel state is the default writes its class's own schema.
    static constexpr int kPanelStateSchema = 12;
    // From this schema on a mask holds its mode, expansion, feather and opacity; an object
    // with a mask writes it.
    static constexpr int kMaskRefineSchema = 13;
    // The image formats (Kernel::SupportedFormat bits) a filter is offered by default: every
    // RGB, CMYK and grey layout.
    static constexpr DWORD kAllImageSupport = 0xC071E | 0x1800 | 0xE001;

    ~CFilterParams() override = default;

    virtual int GetType() const = 0;
    virtual std::unique_ptr<CFilterParams> Clone() const = 0;
    // Takes the values of another object of the same class; false (nothing changed) for
    // another class.
    virtual bool Assign(const CFilterParams& other) = 0;
    // True when the class and every value are equal (presets are matched with it).
    virtual bool IsEqual(const CFilterParams& other) const = 0;
    bool operator==(const CFilterParams& other) const { return IsEqual(other); }
    // The class's default values.
    virtual void Reset() = 0;
    // Clamps every field of the schema to its range, as reading the stored form does.
    virtual void KeepInRange() = 0;
    // The first field outside its range, as a text naming it and its value; empty when there
    // is none (ParamSchema's OutOfRange).
    virtual std::string OutOfRange() const = 0;
    virtual std::vector<FilterFieldInfo> GetFields() const = 0;
    // The bitmap of the named map field; none when it is empty or the class has no such field.
    virtual Kernel::CPtr<Kernel::CBaseBitmap> GetMapField(std::string_view name) const = 0;
    // Sets the named map field (none empties it); false when the class has no such field.
    virtual bool SetMapField(std::string_view name, Kernel::CPtr<Kernel::CBaseBitmap> map) = 0;

    // A muted object renders as no change.
    void SetMuted(bool muted, bool) { m_muted = muted; }
    bool IsMuted() const { return m_muted; }
    // The panel made from the parameters starts open; a closed one starts minimised.
    void SetExpanded(bool expanded) { m_expanded = expanded; }
    bool IsExpanded() const { return m_expanded; }
    // The named outline the parameters act through; none for the whole image. A copy of the
    // parameters holds a copy of the mask.
    void SetMask(Kernel::CPtr<CFilterParamsMask> mask) { m_mask = std::move(mask); }
    bool HasMask() const { return bool(m_mask); }
    const Kernel::CPtr<CFilterParamsMask>& GetMask() const { return m_mask; }
    // The formats the parameters apply to: those set by SetSupportMask (an editor locked to
    // the colour space it was made for), else the class's own.
    DWORD ImageSupport() const { return m_supportMask ? m_supportMask : BaseImageSupport(); }
    void SetSupportMask(DWORD formats) { m_supportMask = formats; }
    virtual DWORD BaseImageSupport() const { return kAllImageSupport; }

    // A new effect filter for the parameters, owned by the caller; none when the kind has no
    // filter (or is muted).
    virtual std::unique_ptr<CEffectFilter> CreateFilter() const { return nullptr; }
    virtual void SetIntoFilter(CEffectFilter&) const {}

    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

protected:
    CFilterParams() = default;
    CFilterParams(const CFilterParams& other) : CObject(), IPropHandler() { AssignBase(other); }
    CFilterParams& operator=(const CFilterParams& other)
    {
        AssignBase(other);
        return *this;
    }

    // The schema word and the base's part of the archive. Storing, the word is classSchema,
    // raised to kPanelStateSchema when the panel state is not the default; loading, the word
    // read. Answers the word.
    int SerializeSchemaAndBase(CArchive& ar, int classSchema);
    // Equal muted flags and masks (the expanded flag is the editor's state, not a value).
    bool BaseEqual(const CFilterParams& other) const;
    void AssignBase(const CFilterParams& other);

private:
    bool m_muted = false;
    bool m_expanded = true;
    DWORD m_supportMask = 0;
    Kernel::CPtr<CFilterParamsMask> m_mask;
};

// What a schema-declared class gets from its schema. Derived declares
//   static const CParamSchema<Derived>& Schema();
// and calls Reset in its constructor. The members are defined in FilterParamsDefinition.h and
// compiled once for each class, in the source that defines its schema (IMPLEMENT_FILTER_PARAMS),
// not in every source that makes or destroys an object of the class.
template <class Derived, int Type>
class TFilterParams : public CFilterParams {
public:
    static constexpr int kType = Type;

    int GetType() const override { return Type; }
    std::unique_ptr<CFilterParams> Clone() const override;
    bool Assign(const CFilterParams& other) override;
    bool IsEqual(const CFilterParams& other) const override;
    void Reset() override;
    void KeepInRange() override;
    std::string OutOfRange() const override;
    std::vector<FilterFieldInfo> GetFields() const override;
    Kernel::CPtr<Kernel::CBaseBitmap> GetMapField(std::string_view name) const override;
    bool SetMapField(std::string_view name, Kernel::CPtr<Kernel::CBaseBitmap> map) override;

    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

protected:
    // State beyond the schema's fields (none in most classes) that Assign copies.
    virtual void AssignOwn(const Derived&) {}

private:
    static const CParamField<Derived, CParamMap>* MapFieldNamed(std::string_view name);
    Derived& Self() { return static_cast<Derived&>(*this); }
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

// Declares the members every schema-declared class has: its run-time class, a constructor
// that takes the defaults, and its schema.
#define DECLARE_FILTER_PARAMS(cls)                                                                                     \
    DECLARE_SERIAL(cls)                                                                                                \
public:                                                                                                                \
    cls() { Reset(); }                                                                                                 \
    static const CParamSchema<cls>& Schema();
