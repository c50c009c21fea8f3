/*
 * Turns the framework's exceptions into text and HRESULTs, and errno values into file causes. Each
 * class supplies its wording through the virtual GetErrorMessage, and what() serves that wording
 * to code that knows only std::exception. The throw helpers raise the exceptions by value, and
 * HResultFromException sorts a caught one by its dynamic type.
 */
#include "platform/afx/Exceptions.h"

#include <cerrno>
#include <cstdio>
#include <new>

// The text is held in m_what because the returned pointer must outlive the call; it stays valid
// until the next what() on this object or its destruction.
const char* CException::what() const noexcept
{
    // Building the message allocates and may throw. An exception leaving a noexcept function ends
    // the program, so a literal that needs no memory is returned instead.
    try {
        m_what = GetErrorMessage();
    } catch (...) {
        return "exception";
    }
    return m_what.c_str();
}

std::string CMemoryException::GetErrorMessage() const { return "Out of memory."; }
std::string CNotSupportedException::GetErrorMessage() const { return "Unsupported operation was attempted."; }
std::string CResourceException::GetErrorMessage() const { return "A required resource was unavailable."; }
std::string CInvalidArgException::GetErrorMessage() const { return "Encountered an improper argument."; }

// Joins the cause, the file name and the class name if set: badClass with "a.bin" and "CFoo"
// gives: Unexpected or unknown object class in a.bin. (class "CFoo")
std::string CArchiveException::GetErrorMessage() const
{
    const char* text = "An unknown error occurred while accessing";
    switch (m_cause) {
    case none: text = "No error occurred while accessing"; break;
    case genericException: break;
    case readOnly: text = "Tried to write to an archive opened for loading:"; break;
    case endOfFile: text = "Unexpected end of file while reading"; break;
    case writeOnly: text = "Tried to read from an archive opened for storing:"; break;
    case badIndex: text = "Invalid object reference in"; break;
    case badClass: text = "Unexpected or unknown object class in"; break;
    case badSchema: text = "Unsupported version of an object in"; break;
    case bufferFull: text = "Archive buffer full in"; break;
    }
    std::string message =
        std::string(text) + " " + (m_strFileName.empty() ? std::string("an unnamed file") : m_strFileName) + ".";
    if (!m_className.empty()) message += " (class \"" + m_className + "\")";
    return message;
}

// Several errno values share one cause, so the mapping loses detail; CFile therefore passes the
// raw number along in m_lOsError as well.
CFileException::Cause CFileException::CauseFromErrno(int err)
{
    switch (err) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS: return accessDenied;
    case EISDIR: return invalidFile;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case EBUSY: return sharingViolation;
    case ENOSPC:
    case EDQUOT: return diskFull;
    default: return genericException;
    }
}

std::string CFileException::GetErrorMessage() const
{
    const char* text = "An unexpected error occurred while accessing";
    switch (m_cause) {
    case fileNotFound: text = "File not found:"; break;
    case badPath: text = "Invalid path:"; break;
    case tooManyOpenFiles: text = "Too many open files while opening"; break;
    case accessDenied: text = "Access denied to"; break;
    case diskFull: text = "The disk is full while writing"; break;
    case endOfFile: text = "Unexpected end of file in"; break;
    case hardIO: text = "A hardware I/O error occurred while accessing"; break;
    // Causes without wording of their own, such as badSeek or sharingViolation, keep the general
    // text set above.
    default: break;
    }
    return std::string(text) + " " + (m_strFileName.empty() ? std::string("an unnamed file") : m_strFileName) + ".";
}

std::string COleException::GetErrorMessage() const
{
    char buf[48];
    // The cast prints a negative HRESULT as eight hex digits, E_FAIL as 0x80004005. The result
    // takes 31 bytes with its terminator, so it fits the buffer.
    std::snprintf(buf, sizeof buf, "Operation failed (0x%08X).", unsigned(m_sc));
    return buf;
}

void AfxThrowMemoryException() { throw CMemoryException(); }
void AfxThrowNotSupportedException() { throw CNotSupportedException(); }
void AfxThrowResourceException() { throw CResourceException(); }
void AfxThrowArchiveException(CArchiveException::Cause cause, const std::string& fileName)
{
    throw CArchiveException(cause, fileName);
}
void AfxThrowFileException(CFileException::Cause cause, int osError, const std::string& fileName)
{
    throw CFileException(cause, osError, fileName);
}
void AfxThrowOleException(HRESULT sc) { throw COleException(sc); }

HRESULT HResultFromException(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const CMemoryException*>(&e))
        return E_OUTOFMEMORY;
    if (auto ole = dynamic_cast<const COleException*>(&e)) return ole->m_sc;
    if (auto file = dynamic_cast<const CFileException*>(&e)) {
        // A stored OS error says more than the cause and wins. Zero means the exception was raised
        // without one, as when Read finds no open file; then only endOfFile gets a code of its
        // own.
        if (file->m_lOsError) return HResultFromErrno(file->m_lOsError);
        return file->m_cause == CFileException::endOfFile ? STG_E_READFAULT : E_FAIL;
    }
    if (dynamic_cast<const CArchiveException*>(&e)) return STG_E_INVALIDHEADER;
    if (dynamic_cast<const CNotSupportedException*>(&e)) return E_NOTIMPL;
    // CResourceException, CInvalidArgException and foreign exceptions other than std::bad_alloc
    // end here.
    return E_FAIL;
}
