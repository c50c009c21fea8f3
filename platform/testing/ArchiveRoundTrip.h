#pragma once
// Writes an object into a framework archive in memory and reads it back, as macros and
// documents store objects, for tests of stored forms.
#include "platform/afx/Object.h"
#include "platform/win/WinTypes.h"

#include <vector>

std::vector<BYTE> StoreObject(const CObject& object);
// The object read back as the base class asks (the caller owns it); throws as the archive does.
CObject* ReadStoredObject(const std::vector<BYTE>& bytes, const CRuntimeClass* base);
