#pragma once
// Opening help pages, tutorials and web sites in the desktop's own programs (a browser, a
// viewer), through Qt's desktop services: the target is handed over as one URL, never through
// a shell. A failure that is reported shows "Unable to Preview in Browser".
#include <QUrl>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace DesktopOpen {

// What opens a URL; true when it was handed to a program. Tests replace it.
using Opener = std::function<bool(const QUrl&)>;
// Sets the opener; an empty one restores the desktop's.
void SetOpener(Opener opener);

// A local path or an address with a scheme ("https://…", "file:…").
QUrl UrlOf(const std::string& target);

// Opens the target; false when no program took it.
bool Open(const std::string& target);
// Opens the target; on failure the message is shown and false answered.
bool OpenOrReport(const std::string& target);
// Opens a help page. When the program has none, the page is missing or no program takes it,
// the user is told so, with the page's path, and false answered.
bool OpenHelpPageOrReport(const std::optional<std::filesystem::path>& page);

} // namespace DesktopOpen
