#pragma once
// The host's settings, read from the command line's switches that begin with "Regression":
// -Regression=<script> (repeatable, run in order), -RegressionResults=<folder> (default: a
// folder in the user's cache), -RegressionResources=<folder>, -RegressionExit (close the
// program when the last script ended) and -RegressionTimeLimit=<seconds> (default 600).
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace OndixRegression {

struct RegressionSettings {
    std::vector<std::filesystem::path> scripts;
    std::filesystem::path results;
    std::filesystem::path resources;
    bool exitWhenDone = false;
    std::chrono::seconds timeLimit{600};
};

// Switches begin with '-' or '/'; other arguments are not the host's.
RegressionSettings ParseRegressionSettings(const std::vector<std::string>& arguments);

} // namespace OndixRegression
