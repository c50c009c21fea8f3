#pragma once
// Runs another program for a test (found on the path, no shell) and answers what it wrote to
// its output, and to its error output too when asked; false when it cannot run or fails.
#include <string>
#include <vector>

bool RunProgram(std::vector<std::string> arguments, std::string& output, bool withErrors = false);
