#pragma once
// Opening help pages, tutorials and web sites in the desktop's own programs (a browser, a
// viewer), through Qt's desktop services: the target is handed over as one URL, never through
// a shell. A failure shows "Unable to Preview in Browser".
#include <QUrl>

#include <functional>
#include <string>

namespace DesktopOpen {

// What opens a URL; true when it was handed to a program. Tests replace it.
using Opener = std::function<bool(const QUrl&)>;
// Sets the opener; an empty one restores the desktop's.
void SetOpener(Opener opener);

// A local path or an address with a scheme ("https://…", "file:…").
QUrl UrlOf(const std::string& target);

// Opens the target; on failure the message is shown and false answered.
bool OpenOrReport(const std::string& target);

} // namespace DesktopOpen
