#pragma once
// Installs the shape painting command as the shape tools' pixel-mode command.
void InstallShapePaintCommands();
