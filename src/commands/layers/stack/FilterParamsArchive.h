#pragma once
// A command's filter parameters in its stored form: the parameters object with its class.
#include <memory>

class CArchive;
class CFilterParams;

// Writes the object (none raises the archive exception) or reads one in its place (a missing
// or foreign object raises it).
void SerializeFilterParams(CArchive& ar, std::unique_ptr<CFilterParams>& params);
