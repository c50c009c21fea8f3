#pragma once
// Installs the gradient and flood fill commands as the fill tools' finishing commands.
void InstallFillToolCommands();
