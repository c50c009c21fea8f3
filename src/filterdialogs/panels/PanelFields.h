#pragma once
// A panel's access to one field of its parameters by the field's property name: whole-number
// fields take a value truncated toward zero, flags any non-zero value as set.
class CFilterParams;

double GetPanelField(const CFilterParams& params, const char* name);
void SetPanelField(CFilterParams& params, const char* name, double value);
