/*
 * Both directions run a CArchive over a CMemFile.
 */
#include "platform/testing/ArchiveRoundTrip.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

std::vector<BYTE> StoreObject(const CObject& object)
{
    CMemFile file;
    {
        // The scope ends the archive before Detach, so anything its destructor writes is included.
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&object);
    }
    return file.Detach();
}

CObject* ReadStoredObject(const std::vector<BYTE>& bytes, const CRuntimeClass* base)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return ar.ReadObject(base);
}
