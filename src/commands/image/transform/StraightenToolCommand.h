#pragma once
// Installs the straighten command as the straighten tool's finishing command.
void InstallStraightenToolCommand();
