#pragma once
// Installs the crop command as the crop tool's finishing command.
void InstallCropToolCommand();
