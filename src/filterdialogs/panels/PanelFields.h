#pragma once
// A panel's access to one field of its parameters by the field's property name: whole-number
// fields take a value truncated toward zero, flags any non-zero value as set.
#include <string>

class CFilterParams;

double GetPanelField(const CFilterParams& params, const char* name);
void SetPanelField(CFilterParams& params, const char* name, double value);
// The whole number at the start of a typed or stored text as the runtime's string-to-integer
// conversion reads it (blanks, a sign, digits; 0 without digits), held to the range of an int.
int PanelLeadingInt(const std::string& text);
