#pragma once
// CVariant: one typed property value. Integers and booleans are held as 32-bit integers;
// reading converts between the numeric kinds and parses strings where that makes sense.
#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

class CVariant {
public:
    enum class Type { Empty, Int, UInt, Double, Bool, String, Guid, Size, Rect, Point, Blob };

    CVariant() = default;
    CVariant(int v) : m_value(std::int32_t(v)) {}
    CVariant(long v) : m_value(std::int32_t(v)) {}
    CVariant(unsigned v) : m_value(std::uint32_t(v)) {}
    CVariant(unsigned long v) : m_value(std::uint32_t(v)) {}
    CVariant(double v) : m_value(v) {}
    CVariant(bool v) : m_value(v) {}
    CVariant(const char* v) : m_value(std::string(v)) {}
    CVariant(std::string v) : m_value(std::move(v)) {}
    CVariant(const GUID& v) : m_value(v) {}
    CVariant(CSize v) : m_value(v) {}
    CVariant(const CRect& v) : m_value(v) {}
    CVariant(CPoint v) : m_value(v) {}
    CVariant(std::vector<BYTE> v) : m_value(std::move(v)) {}

    void InitString(std::string v) { m_value = std::move(v); }
    Type GetType() const { return Type(m_value.index()); }
    bool IsEmpty() const { return GetType() == Type::Empty; }
    bool operator==(const CVariant&) const = default;

    // Conversions; nothing when the value cannot be read as that kind.
    std::optional<std::int32_t> AsInt() const;
    std::optional<std::uint32_t> AsUInt() const;
    std::optional<double> AsDouble() const;
    std::optional<bool> AsBool() const;
    std::optional<std::string> AsString() const;
    std::optional<GUID> AsGuid() const;
    std::optional<CSize> AsSize() const;
    std::optional<CRect> AsRect() const;
    std::optional<CPoint> AsPoint() const;
    const std::vector<BYTE>* AsBlob() const { return std::get_if<std::vector<BYTE>>(&m_value); }

    // The stored text form, used by the XML form of a property tree.
    static const char* TypeName(Type type);
    static std::optional<Type> TypeFromName(std::string_view name);
    std::string ToText() const;
    static std::optional<CVariant> FromText(Type type, std::string_view text);

private:
    std::variant<std::monostate, std::int32_t, std::uint32_t, double, bool, std::string, GUID, CSize, CRect, CPoint,
                 std::vector<BYTE>>
        m_value;
};
