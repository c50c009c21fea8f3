#pragma once
// Installs the image-map commands as the hotspot tools' and their menu's commands.
void InstallImageMapToolCommands();
