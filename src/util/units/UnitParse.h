#pragma once
// Reads a number typed with an optional unit ("2.5 cm", "-3", "45 °") as a value of the
// requested unit: lengths in internal units, angles in hundredths of a degree.
#include <string_view>

// False, leaving result untouched, when the text is not a number or its unit does not fit the
// requested one.
bool ParseUnitValue(double& result, std::string_view text, int unit);
