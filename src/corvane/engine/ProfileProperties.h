#pragma once
// How profiles and their families are kept in property lists, and the archive of property
// forks that settings files and profile files are, whose root fork is "document". Stored
// parameters come back by class name: only registered parameter classes are made.
#include "src/corvane/engine/Profile.h"

#include <filesystem>
#include <functional>

class IClassProperty;

namespace OndixCorvane {

void WriteFamily(IClassProperty& list, const ProfileFamily& family);
// Fills the family from the list; false when something stored had to be dropped (the rest
// is kept).
bool ReadFamily(const IClassProperty& list, ProfileFamily& family);

// Writes the archive with the root that fill gives its content; false when it cannot be written.
bool WritePropertyDocument(const std::filesystem::path& path, const std::function<void(IClassProperty& root)>& fill);
// Reads the archive and hands take its root; false (take not called) when the file cannot be read.
bool ReadPropertyDocument(const std::filesystem::path& path, const std::function<void(IClassProperty& root)>& take);

} // namespace OndixCorvane
