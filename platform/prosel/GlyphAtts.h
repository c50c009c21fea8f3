#pragma once
// Character and paragraph attributes of the text engine. Attribute sets are shared and never
// changed once in use: a change makes a new set (deltas), so characters that share one set
// object share every attribute, and runs of equal attributes are runs of one pointer.
#include "platform/kernel/RefCount.h"
#include "platform/win/LogFont.h"

#include <map>
#include <optional>
#include <string>

class CArchive;

namespace Prosel {

// Glyph attribute numbers.
enum GlyphInt { GlyphIntSize = 0, GlyphIntWidthAbsolute = 1, GlyphIntWidth = 2, GlyphIntSpacing = 13, GlyphIntAdvance = 14 };
enum GlyphFloat { GlyphFloatWidth = 0, GlyphFloatSpacing = 1 };
enum GlyphBool { GlyphBoolItalic = 0, GlyphBoolRelativeSpacing = 10, GlyphBoolBold = 201, GlyphBoolUnderline = 202 };
enum GlyphString { GlyphStringFace = 1 };
enum GlyphAtt { GlyphAttColour = 1 };
enum ParaFloat { ParaFloatLeading = 0 };
enum ParaInt { ParaIntKind = 1 };
enum Alignment { AlignLeft = 0, AlignCentre = 1, AlignRight = 2, AlignJustify = 3 };

// Engine lengths are 1/32 pixel; a new flow's glyphs are this size (12 pixels).
constexpr int kDefaultGlyphSize = 384;
constexpr unsigned kAutomaticColour = 0xFFFFFFFFu;

// The foreground colour attribute object.
struct CColorRGBAtt {
    COLORREF colour = 0;
};

// A font chosen by face name, character set and pitch-and-family byte.
struct CRtfFont {
    std::string face;
    BYTE charSet = 0;
    BYTE pitchAndFamily = 0;
};

// Attribute values by number; what is absent takes the engine's default.
struct AttMaps {
    std::map<int, int> ints;
    std::map<int, double> floats;
    std::map<int, bool> bools;
    std::map<int, std::string> strings;
    std::optional<COLORREF> colour;
    bool operator==(const AttMaps&) const = default;
};

class CGlyphAtts : public Kernel::CRefCount {
public:
    CGlyphAtts() = default;
    explicit CGlyphAtts(AttMaps values) : m_values(std::move(values)) {}

    int GetInt(int id) const;
    double GetFloat(int id) const;
    bool GetBool(int id) const;
    std::string GetString(int id) const;
    const AttMaps& Values() const { return m_values; }

    // Same face, size, weight, slant and underline.
    bool IsSameFont(const CGlyphAtts& other) const;
    // The font to draw with: height minus the size (engine lengths), weight, italic, face.
    void FillLogFontMapped(LOGFONTW& font) const;
    // The colour, kAutomaticColour when none is set.
    COLORREF GetForeColorValue() const;

private:
    AttMaps m_values;
};

class CParaAtts : public Kernel::CRefCount {
public:
    CParaAtts() = default;
    explicit CParaAtts(AttMaps values) : m_values(std::move(values)) {}
    int GetInt(int id) const;
    // Leading as a fraction of the line height; 1 by default.
    double GetFloat(int id) const;
    const AttMaps& Values() const { return m_values; }

private:
    AttMaps m_values;
};

// A change of some attributes: the values it holds replace those of a set.
class CGlyphAttsDelta {
public:
    AttMaps values;
    Kernel::CPtr<CGlyphAtts> ApplyTo(const CGlyphAtts& atts) const;
};

class CParaAttsDelta {
public:
    AttMaps values;
    Kernel::CPtr<CParaAtts> ApplyTo(const CParaAtts& atts) const;
};

// Deltas of one attribute.
CGlyphAttsDelta Delta(GlyphInt id, int value);
CGlyphAttsDelta Delta(GlyphBool id, bool value);
CGlyphAttsDelta Delta(GlyphFloat id, double value);
CGlyphAttsDelta Delta(const CColorRGBAtt& colour);
CGlyphAttsDelta Delta(const CRtfFont& font);

// Stored form of attribute maps; every count is checked against the bytes left.
void SerializeAttMaps(CArchive& ar, AttMaps& values);

} // namespace Prosel
