/*
 * Holds the unit records and one set of process-wide settings, and answers queries on both.
 * GetUnitRecord first resolves the current and secondary codes and then indexes the table;
 * FindUnit searches the same table by text and also reaches the extra spellings behind unit 22.
 * Functions that read or write a setting run InitUnits first, so the locale's defaults are in
 * place before a value is used or replaced.
 */
#include "src/util/units/UnitTable.h"

#include "platform/common/ResString.h"
#include "src/util/units/UnitStrings.h"

#include <cmath>
#include <langinfo.h>
#include <locale.h>
#include <numbers>

namespace {

// String-table ids of the abbreviations and names.
enum : UINT {
    // The values count up from each explicit start and must match the ids in UnitStrings.cpp. An
    // entry put in the middle would shift those after it onto other texts.
    IDS_ABBR_CM = 62000, IDS_ABBR_IN, IDS_ABBR_MM, IDS_ABBR_PT, IDS_ABBR_PP, IDS_ABBR_DIDOT, IDS_ABBR_CICERO,
    IDS_ABBR_PIX, IDS_ABBR_DEGREE, IDS_ABBR_RADIAN, IDS_ABBR_PERCENT, IDS_ABBR_FT = 62015, IDS_ABBR_YD, IDS_ABBR_M,
    IDS_ABBR_KM, IDS_ABBR_MI, IDS_ABBR_GRAD = 62021, IDS_ABBR_I = 62023, IDS_ABBR_QUOTE, IDS_ABBR_P,
    IDS_NAME_CM = 62040, IDS_NAME_IN, IDS_NAME_MM, IDS_NAME_PT, IDS_NAME_PICA, IDS_NAME_DIDOT, IDS_NAME_CICERO,
    IDS_NAME_PIXEL, IDS_NAME_DEGREE, IDS_NAME_RADIAN, IDS_NAME_PERCENT, IDS_NAME_IN_TENTHS = 62054, IDS_NAME_FT,
    IDS_NAME_YD, IDS_NAME_M, IDS_NAME_KM, IDS_NAME_MI, IDS_NAME_GRAD = 62061,
};

// Factors the table holds in single precision.
constexpr double kCm = double(2.54f);
// The single-precision step shows in results: this is 25.399999618530273, not 25.4.
constexpr double kMm = double(25.4f);
constexpr double kDidot = double(67.19426727294922f);
constexpr double kCicero = double(5.599522113800049f);
constexpr double kDegree = double(0.01f);

// Order matters twice. Rows 0 to 22 must sit at the index equal to their unit, and the record of
// no unit must stay at kNoUnitRecord. FindUnit takes the first match, so "%" finds 10 rather than
// 11 or 22, and "in" finds 1 rather than 14.
const UnitRecord kUnits[kUnitCount] = {
    {IDS_ABBR_CM, IDS_NAME_CM, 0, true, true, 2, kCm},
    {IDS_ABBR_IN, IDS_NAME_IN, 1, true, true, 3, 1},
    {IDS_ABBR_MM, IDS_NAME_MM, 2, true, true, 1, kMm},
    {IDS_ABBR_PT, IDS_NAME_PT, 3, true, true, 2, 72},
    {IDS_ABBR_PP, IDS_NAME_PICA, 4, true, true, 1, 6},
    {IDS_ABBR_DIDOT, IDS_NAME_DIDOT, 5, true, true, 1, kDidot},
    {IDS_ABBR_CICERO, IDS_NAME_CICERO, 6, true, true, 1, kCicero},
    {IDS_ABBR_PIX, IDS_NAME_PIXEL, 7, true, true, 0, 2},
    {IDS_ABBR_DEGREE, IDS_NAME_DEGREE, 8, false, true, 2, kDegree},
    {IDS_ABBR_RADIAN, IDS_NAME_RADIAN, 9, false, false, 2, std::numbers::pi / 18000},
    {IDS_ABBR_PERCENT, IDS_NAME_PERCENT, 10, false, true, 0, 1},
    {IDS_ABBR_PERCENT, IDS_NAME_PERCENT, 11, false, false, 0, 100},
    {0, 0, 12, false, true, 0, 1},
    {0, 0, 13, false, false, 3, 1},
    {IDS_ABBR_IN, IDS_NAME_IN_TENTHS, 14, true, true, 3, 1},
    {IDS_ABBR_FT, IDS_NAME_FT, 15, true, true, 3, 1.0 / 12},
    {IDS_ABBR_YD, IDS_NAME_YD, 16, true, true, 3, 1.0 / 36},
    {IDS_ABBR_M, IDS_NAME_M, 17, true, true, 3, 1.0 / 39.37},
    {IDS_ABBR_KM, IDS_NAME_KM, 18, true, true, 3, 1.0 / 39370},
    {IDS_ABBR_MI, IDS_NAME_MI, 19, true, true, 3, 1.0 / 63360},
    {0, 0, 20, true, true, 3, 0},
    {IDS_ABBR_GRAD, IDS_NAME_GRAD, 21, false, false, 4, 1.0 / 90},
    {IDS_ABBR_PERCENT, IDS_NAME_PERCENT, 22, false, false, 3, 1},
    {IDS_ABBR_I, IDS_NAME_IN, 1, true, true, 3, 1},
    {IDS_ABBR_QUOTE, IDS_NAME_IN, 1, true, true, 3, 1},
    {IDS_ABBR_P, IDS_NAME_PT, 3, true, true, 2, 72},
    {0, 0, -1, false, true, 0, 0},
};

// Differs from the unit ids and from the codes −2 and −3, so it cannot be mistaken for a choice.
constexpr int kNotChosen = -10;

struct Settings {
    int current = kNotChosen;
    int secondary = kNotChosen;
    double unitsPerInch = 0;
    int referenceWidth = 0;
    int referenceHeight = 0;
    std::string decimalSeparator = ".";
    bool initialised = false;
};

Settings& TheSettings()
{
    // Constructed at the first call, so static initialisers in other files can already use the
    // settings.
    static Settings settings;
    return settings;
}

// The user's locale (from the environment) for one category, asked without changing the
// process's own locale.
template <class Ask>
auto AskUserLocale(int mask, Ask ask)
{
    // newlocale can fail and give null, which ask must handle. The answer has to be a value of its
    // own, because pointers into the locale are dead after freelocale.
    locale_t user = newlocale(mask, "", nullptr);
    auto answer = ask(user);
    if (user) freelocale(user);
    return answer;
}

MeasurementSystem UserMeasurementSystem()
{
    return AskUserLocale(LC_MEASUREMENT_MASK, [](locale_t user) {
        if (!user) return MeasurementSystem::Unknown;
        const char* answer = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, user);
        if (!answer) return MeasurementSystem::Unknown;
        // The answer is a raw byte with the value 1 or 2, not the character "1" or "2".
        return answer[0] == 1 ? MeasurementSystem::Metric
                              : answer[0] == 2 ? MeasurementSystem::US : MeasurementSystem::Unknown;
    });
}

std::string UserDecimalSeparator()
{
    return AskUserLocale(LC_NUMERIC_MASK, [](locale_t user) {
        const char* answer = user ? nl_langinfo_l(RADIXCHAR, user) : nullptr;
        // An empty separator would make each starts_with test in ParseUnitValue succeed, so it
        // falls back to a point.
        return std::string(answer && *answer ? answer : ".");
    });
}

char Lower(char c)
{
    // Folds ASCII letters only, so the bytes of "°" pass unchanged and the locale has no
    // influence.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Resolves one step: a setting that itself holds −2 or −3 is not followed further and ends at the
// record of no unit.
int ResolveUnit(int unit)
{
    if (unit == kCurrentUnit) return GetCurrentUnit();
    if (unit == kSecondaryUnit) return GetSecondaryUnit();
    return unit;
}

} // namespace

int DefaultUnitFor(MeasurementSystem system)
{
    return system == MeasurementSystem::Metric ? 0 : 14;
}

void InitUnits()
{
    Settings& s = TheSettings();
    if (s.initialised) return;
    s.initialised = true;
    // Both units are chosen together, so they start out equal.
    if (s.current == kNotChosen) s.current = s.secondary = DefaultUnitFor(UserMeasurementSystem());
    if (s.unitsPerInch == 0) s.unitsPerInch = 1440;
    s.decimalSeparator = UserDecimalSeparator();
}

void SetCurrentUnit(int unit)
{
    // Must come before the assignment. Otherwise InitUnits would find a current unit already
    // chosen and leave the secondary one at kNotChosen.
    InitUnits();
    TheSettings().current = unit;
}

void SetSecondaryUnit(int unit)
{
    InitUnits();
    TheSettings().secondary = unit;
}

int GetCurrentUnit()
{
    InitUnits();
    return TheSettings().current;
}

int GetSecondaryUnit()
{
    InitUnits();
    return TheSettings().secondary;
}

// FormatInUnit divides by this value, so callers must not pass 0.
void SetUnitsPerInch(double value)
{
    InitUnits();
    TheSettings().unitsPerInch = value;
}

double GetUnitsPerInch()
{
    InitUnits();
    return TheSettings().unitsPerInch;
}

// A reference of 0 or less makes unit 22 show 0.
void SetPercentReference(int width, int height)
{
    InitUnits();
    TheSettings().referenceWidth = width;
    TheSettings().referenceHeight = height;
}

int GetPercentReferenceWidth()
{
    InitUnits();
    return TheSettings().referenceWidth;
}

int GetPercentReferenceHeight()
{
    InitUnits();
    return TheSettings().referenceHeight;
}

const UnitRecord& GetUnitRecord(int unit)
{
    unit = ResolveUnit(unit);
    // 23 to 25 are turned away like −1 or 40. The reference points into the constant table and
    // stays valid.
    return kUnits[unit >= 0 && unit <= 22 ? unit : kNoUnitRecord];
}

double GetUnitFactor(int unit)
{
    // The base unit stands for the internal unit, whatever units per inch the active view set.
    const UnitRecord& record = GetUnitRecord(unit);
    // The record of unit 20 itself keeps the factor 0, which ParseUnitValue refuses.
    return record.unitId == kBaseUnit ? GetUnitsPerInch() : record.factor;
}

bool IsLengthUnit(int unit)
{
    return GetUnitRecord(unit).isLength;
}

std::string GetUnitAbbreviation(int unit)
{
    UINT id = GetUnitRecord(unit).abbreviationId;
    return id ? OCResString(id, UnitStrings::Module()).str() : std::string();
}

std::string GetUnitName(int unit)
{
    UINT id = GetUnitRecord(unit).nameId;
    return id ? OCResString(id, UnitStrings::Module()).str() : std::string();
}

const UnitRecord& FindUnit(std::string_view text)
{
    // Abbreviations are compared with the first word and names with the whole text: "cm and more"
    // finds centimetres, "inches more" finds nothing.
    std::string_view word = text.substr(0, text.find(' '));
    for (const UnitRecord& record : kUnits) {
        const OCResourceModule* texts = UnitStrings::Module();
        std::string abbreviation =
            record.abbreviationId ? OCResString(record.abbreviationId, texts).str() : std::string();
        std::string name = record.nameId ? OCResString(record.nameId, texts).str() : std::string();
        // Without the tests for empty texts, an empty input would match unit 12, which has neither
        // abbreviation nor name.
        if ((!abbreviation.empty() && EqualNoCase(abbreviation, word)) || (!name.empty() && EqualNoCase(name, text)))
            return record;
    }
    return kUnits[kNoUnitRecord];
}

// Takes plain ids: −2 and −3 are not resolved here and get the default range up to 64000.
double GetUnitRange(int unit, double& minimum, double& maximum)
{
    minimum = 0;
    switch (unit) {
    case 8: maximum = 35999; break;
    case 9: maximum = 2 * std::numbers::pi; break;
    case 10: maximum = 100; break;
    case 11: maximum = 1; break;
    case 12:
    case 13: maximum = 32000; break;
    case 21: maximum = 400; break;
    default: maximum = 64000; break;
    }
    return maximum;
}

double GetLengthScale()
{
    return 1;
}

const std::string& GetDecimalSeparator()
{
    InitUnits();
    return TheSettings().decimalSeparator;
}
