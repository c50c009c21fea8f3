#pragma once
// Runs another program for a test (found on the path, no shell) and answers what it wrote to
// its output, and to its error output too when asked; false when it cannot run or fails.
#include <string>
#include <vector>

bool RunProgram(std::vector<std::string> arguments, std::string& output, bool withErrors = false);

// GIMP's console program, for tests that have GIMP read what the program writes.
bool IsGimpInstalled();
// Runs the Script-Fu batch script under a private home folder, then quits GIMP; what GIMP
// wrote to either output goes to output. False when GIMP cannot run it.
bool RunGimpScript(const std::string& script, std::string& output);
