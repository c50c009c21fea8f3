#pragma once
// The layer a single-layer command acts on: the one its stored name names (a replayed step),
// else the layer it was given (taken once; its name is kept for replay), else the active one.
#include <string>

class CLayer;
class CTavrinDoc;

CLayer* ResolveCommandLayer(CTavrinDoc& document, std::string& name, CLayer*& given);
