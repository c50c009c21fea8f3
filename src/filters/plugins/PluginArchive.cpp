/*
 * Writes and reads the version byte at the start of each stored plug-in object; on reading, a
 * schema already pending in the archive may stand in for the byte.
 */
#include "src/filters/plugins/PluginArchive.h"

#include "platform/afx/Exceptions.h"

namespace {

constexpr UINT kNoSchema = UINT(-1);
constexpr UINT kClassSchema = 10;
constexpr int kFirstByteSchema = 10;

[[noreturn]] void RefuseSchema() { throw CArchiveException(CArchiveException::badSchema, {}, "Unknown"); }

} // namespace

void SerializeSchemaByte(CArchive& ar, int& schema)
{
    if (ar.IsStoring()) {
        ar << BYTE(schema);
        return;
    }
    const UINT pending = ar.GetObjectSchema();
    // The destructor restores the pending schema on each way out, a refusal's throw included.
    struct Restore {
        CArchive& ar;
        UINT pending;
        ~Restore() { ar.SetObjectSchema(pending); }
    } restore{ar, pending};
    if (pending != kNoSchema && pending != kClassSchema) {
        if (pending > 2) RefuseSchema();
        schema = int(pending);
        return;
    }
    BYTE stored = 0;
    ar >> stored;
    // The caller's value is the upper limit until it is overwritten: given 13, bytes 10 to 13
    // pass, 9 and 14 are refused.
    if (stored < kFirstByteSchema || stored > schema) RefuseSchema();
    schema = stored;
}
