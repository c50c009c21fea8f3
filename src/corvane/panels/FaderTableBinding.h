#pragma once
// Builders of the fader table's rows: faders and choices bound to members of a parameter class.
#include "src/corvane/panels/FaderTablePanels.h"

#include <memory>
#include <utility>
#include <vector>

namespace OndixCorvane {

namespace TableUnit = OndixUiGdi::FaderUnit;

// Reads and writes one member of a parameter class as a double.
template <auto Member>
struct MemberBinding;
template <class Params, class Value, Value Params::*Member>
struct MemberBinding<Member> {
    static double Get(const CFilterParams& params) { return double(static_cast<const Params&>(params).*Member); }
    static void Set(CFilterParams& params, double value) { static_cast<Params&>(params).*Member = Value(value); }
    // A choice: the member as an entry's index, whatever the colour space.
    static int GetChoice(const CFilterParams& params, int) { return int(static_cast<const Params&>(params).*Member); }
    static void SetChoice(CFilterParams& params, int value, int) { static_cast<Params&>(params).*Member = Value(value); }
};

template <auto Member>
FaderTableFader BoundFader(UINT slider, UINT box, const char* key, int unit, double minimum, double maximum, double defaultValue,
                      FaderRead read, const char* label)
{
    return {slider, box, key, unit, minimum, maximum, defaultValue, read, label, &MemberBinding<Member>::Get, &MemberBinding<Member>::Set};
}

template <auto Member>
FaderTableChoice BoundChoice(UINT control, ChoiceKind kind, const char* key, bool absentResets, int defaultValue, const char* label,
                             std::vector<UINT> entries = {})
{
    return {control, kind, key, absentResets, defaultValue, label, std::move(entries), &MemberBinding<Member>::GetChoice,
            &MemberBinding<Member>::SetChoice};
}

template <class Params>
FaderTableRow TableRow(const char* className, UINT nameId, UINT templateId, int colourSpaces, std::vector<FaderTableFader> faders = {},
                       std::vector<FaderTableChoice> choices = {})
{
    return {className, nameId, templateId, colourSpaces, Params().GetType(), [] { return std::unique_ptr<CFilterParams>(new Params); },
            std::move(faders), std::move(choices)};
}

} // namespace OndixCorvane
