#pragma once
// Installs the shape and line painting commands as the shape tools' pixel-mode commands.
void InstallShapePaintCommands();
