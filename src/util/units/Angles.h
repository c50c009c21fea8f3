#pragma once
// Integer angles in hundredths of a degree (0 to 35999).

// Any angle brought into 0 to 35999: −1 gives 35999, 36000 gives 0.
int NormaliseAngle(long long angle);
// Radians as hundredths of a degree, rounded half away from zero and normalised; 0 for a
// value that is not a number.
int RadiansToAngle(double radians);
// The sine of an angle times 32767, rounded half away from zero (−32767 to 32767), from a
// table of a quarter turn computed once.
int SinAngle(long long angle);
