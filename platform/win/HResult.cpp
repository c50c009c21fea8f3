/*
 * Gives selected errno values fixed codes; others keep their low 16 bits, so 22 becomes
 * 0x80070016.
 */
#include "platform/win/HResult.h"

#include <cerrno>

HRESULT HResultFromErrno(int err)
{
    switch (err) {
    case 0: return S_OK;
    case ENOENT: return STG_E_FILENOTFOUND;
    case EACCES:
    case EPERM:
    case EROFS: return STG_E_ACCESSDENIED;
    case ENOSPC: return STG_E_MEDIUMFULL;
    case ENOMEM: return E_OUTOFMEMORY;
    default: return HRESULT(0x80070000u | (DWORD(err) & 0xFFFF));
    }
}
