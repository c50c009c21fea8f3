/*
 * Checks CParamSchema through two small parameter classes, in its archive form and its property
 * form. For RippleParams, Changed gives an object away from the defaults, Written turns archive
 * calls into bytes, and Read loads such bytes through the schema. Two tests also write the
 * expected bytes by hand with the OCFF helpers, so that the schema's layout is compared with
 * something it did not produce. Where a test must tell an overwritten field from one left alone,
 * the target starts with values unlike the expected ones. ModeAndLevel covers a field kept out of
 * the archive.
 */
#include "platform/afx/File.h"
#include "platform/kernel/PropertyXml.h"
#include "platform/schema/ParamSchema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

// A ripple filter's parameters as three schemas stored them: schema 1 held the wavelength in
// tenths of a pixel, schema 2 holds pixels and adds the colour, schema 3 adds the name.
class RippleParams {
public:
    // The numeric members have no initialisers, so Reset is what gives them a value.
    RippleParams() { Schema().Reset(*this); }
    static const CParamSchema<RippleParams>& Schema();
    bool operator==(const RippleParams& other) const { return Schema().Equal(*this, other); }

    int amplitude;
    double wavelength;
    bool horizontal;
    bool wrap;
    DWORD colour;
    std::string name;
};

const CParamSchema<RippleParams>& RippleParams::Schema()
{
    // Built at the first call and shared afterwards. The order of the fields here is their order
    // in the archive, so moving one changes the stored form.
    static const CParamSchema<RippleParams> schema(
        3,
        {
            ParamField<&RippleParams::amplitude>("Amplitude", 10).Range(1, 999),
            ParamField<&RippleParams::wavelength>("Wavelength", 20.0).Range(1.0, 100.0),
            ParamField<&RippleParams::horizontal>("Horizontal", true),
            ParamField<&RippleParams::wrap>("Wrap", false).StoredAsDWord(),
            ParamField<&RippleParams::colour>("Colour", 0xFFFFFFu).Since(2),
            ParamField<&RippleParams::name>("Name", "Ripple").Since(3),
        },
        [](RippleParams& params, int storedSchema) {
            // Runs before the ranges apply: 900 tenths become 90 pixels, whereas clamping first
            // would give 100 and then 10. Schema 2 already holds pixels and passes unchanged.
            if (storedSchema < 2) params.wavelength /= 10;
        });
    return schema;
}

RippleParams Changed()
{
    // Each value lies within its range and differs from its default, so a field that is lost or
    // reset shows in a comparison.
    RippleParams params;
    params.amplitude = 123;
    params.wavelength = 7.25;
    params.horizontal = false;
    params.wrap = true;
    params.colour = 0x00ABCDEF;
    params.name = "Pond";
    return params;
}

// The bytes that a handwritten Serialize with the OCFF helpers writes.
std::vector<BYTE> Written(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        // The inner block ends the archive before Detach, because a storing archive flushes its
        // buffer when it is destroyed.
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    return file.Detach();
}

void Read(const std::vector<BYTE>& bytes, RippleParams& params)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    RippleParams::Schema().Serialize(ar, params);
}

// A schema-1 archive: amplitude, wavelength in tenths, the two flags.
std::vector<BYTE> SchemaOne(int amplitude, double tenths)
{
    return Written([&](CArchive& ar) {
        int schema = 1;
        bool horizontal = false;
        int wrap = 1;
        OCFF::SerializeSchema(ar, schema);
        OCFF::Serialize(ar, amplitude);
        OCFF::Serialize(ar, tenths);
        OCFF::Serialize(ar, horizontal);
        OCFF::SerializeAsBool(ar, wrap);
    });
}

} // namespace

TEST(ParamSchema, TheArchiveFormIsTheSchemaWordThenTheFieldsThroughOCFF)
{
    RippleParams params = Changed();
    const std::vector<BYTE> bytes = Written([&](CArchive& ar) { RippleParams::Schema().Serialize(ar, params); });
    const std::vector<BYTE> handwritten = Written([&](CArchive& ar) {
        int schema = 3;
        OCFF::SerializeSchema(ar, schema);
        OCFF::Serialize(ar, params.amplitude);
        OCFF::Serialize(ar, params.wavelength);
        OCFF::Serialize(ar, params.horizontal);
        OCFF::SerializeAsBool(ar, params.wrap);
        OCFF::Serialize(ar, params.colour);
        OCFF::Serialize(ar, params.name);
    });
    EXPECT_EQ(bytes, handwritten);

    RippleParams back;
    Read(bytes, back);
    EXPECT_EQ(back, params);
}

TEST(ParamSchema, ThePropertyFormRoundTripsThroughItsText)
{
    const RippleParams params = Changed();
    IClassProperty list("Ripple");
    // Every field of Changed differs from its default, so all six are written without asking for
    // defaults.
    RippleParams::Schema().GetProperties(list, params);
    const std::unique_ptr<IClassProperty> read = PropertyTreeFromXml(PropertyTreeToXml(list));
    ASSERT_TRUE(read);
    RippleParams back;
    ASSERT_TRUE(RippleParams::Schema().SetProperties(*read, back));
    EXPECT_EQ(back, params);

    // Defaults are left out unless asked for; an absent value stays unless the tree resets.
    IClassProperty defaults("Ripple");
    RippleParams::Schema().GetProperties(defaults, RippleParams());
    EXPECT_TRUE(defaults.Values().empty());
    defaults.SetWritesDefaults(true);
    RippleParams::Schema().GetProperties(defaults, RippleParams());
    EXPECT_EQ(defaults.Values().size(), 6u);

    IClassProperty partial("Ripple");
    partial.SetValue("Amplitude", CVariant(5));
    // Starts from the changed values, so that the second read, which resets missing fields, has
    // something to put back: the name goes from Pond to Ripple, while Amplitude is present and
    // stays 5.
    RippleParams kept = params;
    ASSERT_TRUE(RippleParams::Schema().SetProperties(partial, kept));
    EXPECT_EQ(kept.amplitude, 5);
    EXPECT_EQ(kept.name, "Pond");
    partial.SetResetsMissing(true);
    ASSERT_TRUE(RippleParams::Schema().SetProperties(partial, kept));
    EXPECT_EQ(kept.amplitude, 5);
    EXPECT_EQ(kept.name, "Ripple");
    EXPECT_EQ(kept.colour, 0xFFFFFFu);
}

TEST(ParamSchema, OlderSchemasReadWithTheirNewerFieldsAtTheDefaultsAndAreMigrated)
{
    RippleParams params = Changed();
    // The target holds Changed beforehand, so the colour and name, which schema 1 lacks, must be
    // replaced by their defaults rather than keep 0xABCDEF and Pond.
    Read(SchemaOne(30, 125.0), params);
    EXPECT_EQ(params.amplitude, 30);
    EXPECT_EQ(params.wavelength, 12.5) << "tenths become pixels";
    EXPECT_FALSE(params.horizontal);
    EXPECT_TRUE(params.wrap);
    EXPECT_EQ(params.colour, 0xFFFFFFu);
    EXPECT_EQ(params.name, "Ripple");

    // A wavelength beyond the range in tenths is within it in pixels.
    Read(SchemaOne(30, 900.0), params);
    EXPECT_EQ(params.wavelength, 90.0);

    // Schema 2 holds pixels and the colour, not the name; a newer schema reads as this one.
    for (const int schema : {2, 4}) {
        const RippleParams stored = Changed();
        const std::vector<BYTE> bytes = Written([&](CArchive& ar) {
            int word = schema;
            RippleParams copy = stored;
            OCFF::SerializeSchema(ar, word);
            // Storing writes all six fields whatever schema is passed, so the bytes under the word
            // 2 also end with the name; the reader takes the default instead and leaves those
            // bytes unread. Word 4 is not below 3, so no migration runs.
            RippleParams::Schema().SerializeFields(ar, copy, schema);
        });
        RippleParams back;
        Read(bytes, back);
        EXPECT_EQ(back.wavelength, 7.25) << schema;
        EXPECT_EQ(back.colour, 0x00ABCDEFu) << schema;
        EXPECT_EQ(back.name, schema == 2 ? "Ripple" : "Pond") << schema;
    }
}

TEST(ParamSchema, ReadValuesAreClampedToTheirRangeAndNaNIsRefused)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        CVariant value;
        bool accepted;
        int amplitude;
        double wavelength;
    };
    // Infinity is a number above the range and clamps to 100, while NaN cannot be ordered against
    // a range and is refused. The last two columns are the state expected afterwards; 123 and 7.25
    // are the values of Changed.
    const Case cases[] = {
        {"Amplitude", CVariant(5000), true, 999, 7.25},
        {"Amplitude", CVariant(-3), true, 1, 7.25},
        {"Wavelength", CVariant(0.5), true, 123, 1.0},
        {"Wavelength", CVariant(std::numeric_limits<double>::infinity()), true, 123, 100.0},
        {"Wavelength", CVariant(kNaN), false, 123, 7.25},
        {"Wavelength", CVariant("nan"), false, 123, 7.25},
        {"Amplitude", CVariant("many"), false, 123, 7.25},
    };
    for (const Case& c : cases) {
        IClassProperty list("Ripple");
        // A valid name travels with the tested value. SetProperties collects all values before it
        // assigns the first, so a refusal must leave Pond in place.
        list.SetValue("Name", CVariant("Changed"));
        list.SetValue(c.name, c.value);
        RippleParams params = Changed();
        EXPECT_EQ(RippleParams::Schema().SetProperties(list, params), c.accepted) << c.name << " " << c.value.ToText();
        EXPECT_EQ(params.amplitude, c.amplitude) << c.value.ToText();
        EXPECT_EQ(params.wavelength, c.wavelength) << c.value.ToText();
        EXPECT_EQ(params.name, c.accepted ? "Changed" : "Pond") << "nothing changes when a value is refused";
    }

    // The archive form: out of range is clamped, NaN is a damaged archive that changes nothing.
    RippleParams params = Changed();
    RippleParams wide = Changed();
    wide.amplitude = 100000;
    wide.wavelength = -4;
    // Storing does not clamp, so the bytes hold 100000 and -4; the read accepts both as numbers,
    // assigns them and then clamps them to 999 and 1.
    Read(Written([&](CArchive& ar) { RippleParams::Schema().Serialize(ar, wide); }), params);
    EXPECT_EQ(params.amplitude, 999);
    EXPECT_EQ(params.wavelength, 1.0);

    params = Changed();
    RippleParams notANumber = Changed();
    notANumber.wavelength = kNaN;
    notANumber.name = "Lost";
    const std::vector<BYTE> damaged =
        Written([&](CArchive& ar) { RippleParams::Schema().Serialize(ar, notANumber); });
    EXPECT_THROW(Read(damaged, params), CArchiveException);
    EXPECT_EQ(params, Changed());
    EXPECT_THROW(Read(std::vector<BYTE>(damaged.begin(), damaged.end() - 2), params), CArchiveException);
    EXPECT_EQ(params, Changed()) << "a short archive changes nothing either";
}

// Values from outside are refused rather than clamped: the check names the first field out of
// its range and the value given, and passes the ends of a range and fields without one.
TEST(ParamSchema, TheFirstValueOutOfItsRangeIsNamedWithTheValue)
{
    const struct {
        std::function<void(RippleParams&)> change;
        std::string refusal;
    } cases[] = {
        {[](RippleParams&) {}, ""},
        {[](RippleParams& p) { p.amplitude = 999, p.wavelength = 1.0, p.colour = 0xFFFFFFFF; }, ""},
        {[](RippleParams& p) { p.amplitude = 1000; }, "Amplitude 1000 is outside 1 to 999"},
        {[](RippleParams& p) { p.wavelength = 1e300; }, "Wavelength 1e+300 is outside 1 to 100"},
        {[](RippleParams& p) { p.wavelength = 0.5; }, "Wavelength 0.5 is outside 1 to 100"},
        {[](RippleParams& p) { p.wavelength = std::nan(""); }, "Wavelength nan is not a number"},
        {[](RippleParams& p) { p.amplitude = 0, p.wavelength = 1e8; }, "Amplitude 0 is outside 1 to 999"},
    };
    for (const auto& c : cases) {
        // The defaults pass their ranges, so a refusal comes from the change alone. When amplitude
        // 0 and wavelength 1e8 are both out, Amplitude is named because the schema lists it first.
        RippleParams params;
        c.change(params);
        EXPECT_EQ(RippleParams::Schema().OutOfRange(params), c.refusal);
    }
}

TEST(ParamSchema, ResetCopyAndEqualityCoverEveryField)
{
    const RippleParams changed = Changed();
    RippleParams copy;
    RippleParams::Schema().Copy(copy, changed);
    EXPECT_EQ(copy, changed);
    // Each field alone makes two objects differ.
    const std::vector<std::function<void(RippleParams&)>> edits = {
        [](RippleParams& p) { p.amplitude = 1; },  [](RippleParams& p) { p.wavelength = 1; },
        [](RippleParams& p) { p.horizontal = true; }, [](RippleParams& p) { p.wrap = false; },
        [](RippleParams& p) { p.colour = 0; },      [](RippleParams& p) { p.name.clear(); },
    };
    for (size_t i = 0; i < edits.size(); ++i) {
        // Starting again from the unedited object keeps the edits from adding up, so a field that
        // Equal skipped could not hide behind another one.
        RippleParams edited = changed;
        edits[i](edited);
        EXPECT_FALSE(edited == changed) << "field " << i;
    }
    RippleParams::Schema().Reset(copy);
    EXPECT_EQ(copy, RippleParams());
    // Both operator== and the constructor work through the schema, so a literal is compared as
    // well.
    EXPECT_EQ(copy.name, "Ripple");
}

namespace {
// A field the dialogs set but archives never hold.
struct ModeAndLevel {
    int mode = 0;
    int level = 0;
    static const CParamSchema<ModeAndLevel>& Schema()
    {
        // The null name also keeps mode out of property lists, since GetProperties and
        // SetProperties pass over a field without a name.
        static const CParamSchema<ModeAndLevel> schema(1, {
            ParamField<&ModeAndLevel::mode>(nullptr, 5).NotStored(),
            ParamField<&ModeAndLevel::level>("Level", 0),
        });
        return schema;
    }
};
} // namespace

TEST(ParamSchema, AFieldNotStoredIsLeftOutOfTheArchiveAndReadsBackAsItsDefault)
{
    ModeAndLevel params{2, 7};
    const std::vector<BYTE> bytes = Written([&](CArchive& ar) { ModeAndLevel::Schema().Serialize(ar, params); });
    const std::vector<BYTE> handwritten = Written([&](CArchive& ar) {
        int schema = 1;
        OCFF::SerializeSchema(ar, schema);
        OCFF::Serialize(ar, params.level);
    });
    EXPECT_EQ(bytes, handwritten);

    // Mode was 2 in the stored object, starts at 3 here and has the default 5, so the result shows
    // its origin: reading assigns 5 although the archive holds nothing for it.
    ModeAndLevel back{3, 0};
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ModeAndLevel::Schema().Serialize(ar, back);
    EXPECT_EQ(back.mode, 5);
    EXPECT_EQ(back.level, 7);
}
