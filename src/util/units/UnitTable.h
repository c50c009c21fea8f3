#pragma once
// The table of 27 measurement units and the process-wide unit settings that every length,
// angle and percentage shown or typed goes through. Unit −2 stands for the current unit and
// −3 for the secondary unit (vertical values); after that, an id outside 0 to 22 selects the
// last record, the record of no unit. Angles (units 8, 9, 21) are held in hundredths of a
// degree; lengths are held in internal units, of which there are GetUnitsPerInch per inch.
// The settings belong to the UI thread.
#include "platform/win/WinTypes.h"

#include <string>
#include <string_view>

struct UnitRecord {
    UINT abbreviationId; // string-table id; 0 for none
    UINT nameId;         // string-table id; 0 for none
    int unitId;          // −1 in the record of no unit
    bool isLength;       // converted through the units-per-inch setting
    bool integerValues;  // the formatter's %u takes an int for this unit, else a double
    int decimals;        // default number of decimals
    double factor;       // lengths: units per inch; others: display value per internal value
};

// The internal unit: document pixels while a document view is active, which sets the units
// per inch to the document's resolution.
constexpr int kBaseUnit = 20;
constexpr int kCurrentUnit = -2;
constexpr int kSecondaryUnit = -3;
constexpr int kUnitCount = 27;
constexpr int kNoUnitRecord = 26;

enum class MeasurementSystem { Unknown, Metric, US };
// The unit a first start chooses: centimetres for metric locales, inches (unit 14) otherwise.
int DefaultUnitFor(MeasurementSystem system);

// One-time set-up, run by every query: the current and secondary unit from the user's locale,
// 1440 units per inch, and the locale's decimal separator.
void InitUnits();

void SetCurrentUnit(int unit);
void SetSecondaryUnit(int unit);
int GetCurrentUnit();
int GetSecondaryUnit();
void SetUnitsPerInch(double value);
double GetUnitsPerInch();
// The width and height that unit 22 (a per cent of the reference) refers to.
void SetPercentReference(int width, int height);
int GetPercentReferenceWidth();
int GetPercentReferenceHeight();

const UnitRecord& GetUnitRecord(int unit);
double GetUnitFactor(int unit);
bool IsLengthUnit(int unit);
std::string GetUnitAbbreviation(int unit);
std::string GetUnitName(int unit);
// The record whose abbreviation equals the text up to its first space, or whose name equals the
// whole text (without regard to case); the record of no unit when none does.
const UnitRecord& FindUnit(std::string_view text);
// The allowed range of values of a unit id; answers the maximum.
double GetUnitRange(int unit, double& minimum, double& maximum);
double GetLengthScale();
// The user locale's decimal separator.
const std::string& GetDecimalSeparator();
