// Texts of the units: abbreviations, then full names.
#include "src/util/units/UnitStrings.h"

// The module is built on the first call and kept in a function-local static, so callers share one
// instance and the pointer stays valid. Its ids must agree with the enum in UnitTable.cpp, where
// abbreviations start at 62000 and names at 62040. A new text needs an entry here, an id there and
// a record that uses it.
const OCResourceModule* UnitStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {62000, "cm"},
        {62001, "in"},
        {62002, "mm"},
        {62003, "pt"},
        {62004, "pp"},
        {62005, "d"},
        {62006, "cd"},
        {62007, "pix"},
        {62008, "\u00b0"},
        {62009, "rads"},
        {62010, "%"},
        {62015, "ft"},
        {62016, "yd"},
        {62017, "m"},
        {62018, "km"},
        {62019, "mi"},
        {62021, "grads"},
        {62023, "i"},
        {62024, "\""},
        {62025, "p"},
        {62040, "centimetres"},
        {62041, "inches"},
        {62042, "millimetres"},
        {62043, "points"},
        {62044, "picas"},
        {62045, "didots"},
        {62046, "ciceros"},
        {62047, "pixels"},
        {62048, "degrees"},
        {62049, "radians"},
        {62050, "percent"},
        {62054, "inches-10ths"},
        {62055, "feet"},
        {62056, "yards"},
        {62057, "metres"},
        {62058, "kilometres"},
        {62059, "miles"},
        {62061, "gradians"},
    });
    return &module;
}
