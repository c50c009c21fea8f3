#pragma once
// Puts the panel classes into the engine's panel factory and their windows into the window
// makers, and installs the panels' templates. Start-up calls it once.
namespace OndixCorvane {

void RegisterCorvanePanels();

} // namespace OndixCorvane
