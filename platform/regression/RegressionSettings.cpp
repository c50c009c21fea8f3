/*
 * Turns the program's command line into the host's settings in one pass: every argument is tried
 * against the known switches in turn, and one that fits none is skipped without a message. Scripts
 * add up in order, while for the other switches a later accepted value replaces an earlier one.
 */
#include "platform/regression/RegressionSettings.h"

#include <QStandardPaths>

#include <cstdlib>

namespace OndixRegression {

namespace {

// The value of "-<name>=value" or "/<name>=value", or whether "-<name>" stands alone.
bool Match(const std::string& argument, const std::string& name, std::string* value)
{
    if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/')) return false;
    const std::string body = argument.substr(1);
    if (!value) return body == name;
    // The name is compared together with its equals sign, so "-RegressionResults=out" is not taken
    // for "Regression": its eleventh character is R. The caller's value stays as it was when
    // nothing matches.
    if (body.compare(0, name.size() + 1, name + "=") != 0) return false;
    *value = body.substr(name.size() + 1);
    return true;
}

std::filesystem::path DefaultResultsFolder()
{
    const std::string cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString();
    return std::filesystem::path(cache.empty() ? std::filesystem::temp_directory_path().string() : cache) / "regression";
}

} // namespace

RegressionSettings ParseRegressionSettings(const std::vector<std::string>& arguments)
{
    RegressionSettings settings;
    std::string value;
    for (const std::string& argument : arguments) {
        if (Match(argument, "Regression", &value)) {
            if (!value.empty()) settings.scripts.emplace_back(value);
        } else if (Match(argument, "RegressionResults", &value)) {
            settings.results = value;
        } else if (Match(argument, "RegressionResources", &value)) {
            settings.resources = value;
        } else if (Match(argument, "RegressionTimeLimit", &value)) {
            char* end = nullptr;
            const long seconds = std::strtol(value.c_str(), &end, 10);
            // The whole text must read as a positive number: "5" gives five seconds, while "5s",
            // "0" and an empty value keep the limit reached so far.
            if (end != value.c_str() && *end == '\0' && seconds > 0) settings.timeLimit = std::chrono::seconds(seconds);
        } else if (Match(argument, "RegressionExit", nullptr)) {
            settings.exitWhenDone = true;
        }
    }
    if (settings.results.empty()) settings.results = DefaultResultsFolder();
    return settings;
}

} // namespace OndixRegression
