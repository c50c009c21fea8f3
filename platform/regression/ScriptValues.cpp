/*
 * Builds commands through the one installed factory, leaving them empty until there is one, and
 * packs script numbers into colours.
 */
#include "platform/regression/ScriptValues.h"

#include <algorithm>
#include <cmath>

namespace OndixRegression {

namespace {

CommandFactory& Factory()
{
    static CommandFactory factory;
    return factory;
}

// NaN is handled first because clamp would let it through and converting it to an integer is
// undefined; 300 gives 255 and 127.9 gives 127.
std::uint32_t Channel(double value) { return std::isnan(value) ? 0u : std::uint32_t(std::clamp(value, 0.0, 255.0)); }

} // namespace

void SetCommandFactory(CommandFactory factory) { Factory() = std::move(factory); }

Command::Command(const std::string& className)
{
    if (Factory()) command = Factory()(className);
}

Color::Color(double red, double green, double blue, double alpha)
    : value(Channel(red) | Channel(green) << 8 | Channel(blue) << 16 | Channel(alpha) << 24)
{
}

} // namespace OndixRegression
