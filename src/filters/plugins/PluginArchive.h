#pragma once
// The one-byte schema of the plug-in filter's stored form.
#include "platform/afx/Archive.h"

// Writing puts the schema as one byte. Reading takes a schema the archive holds for the
// object being read (other than 10) when it is 0 to 2; else one byte between 10 and the
// given schema. Anything else throws the archive's bad-schema exception. The archive's
// pending object schema is as before afterwards.
void SerializeSchemaByte(CArchive& ar, int& schema);
