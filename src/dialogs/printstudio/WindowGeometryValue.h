#pragma once
// The print studio's windows keep their geometry as a binary registry value ("Misc"/name);
// a value that does not read as a geometry is ignored.
class QWidget;

void SaveWindowGeometryValue(const QWidget& window, const char* name);
void RestoreWindowGeometryValue(QWidget& window, const char* name);
