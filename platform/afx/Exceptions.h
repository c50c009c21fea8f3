#pragma once
// The framework's exception family, thrown by value and caught by reference.
#include "platform/win/HResult.h"

#include <exception>
#include <string>

class CException : public std::exception {
public:
    // The message in the user's words (UTF-8).
    virtual std::string GetErrorMessage() const = 0;
    const char* what() const noexcept override;

private:
    mutable std::string m_what;
};

class CMemoryException : public CException {
public:
    std::string GetErrorMessage() const override;
};

class CNotSupportedException : public CException {
public:
    std::string GetErrorMessage() const override;
};

class CResourceException : public CException {
public:
    std::string GetErrorMessage() const override;
};

// An index or argument outside what the operation accepts.
class CInvalidArgException : public CException {
public:
    std::string GetErrorMessage() const override;
};

class CArchiveException : public CException {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
        bufferFull = 9,
    };
    explicit CArchiveException(Cause cause = none, std::string fileName = {}, std::string className = {})
        : m_cause(cause), m_strFileName(std::move(fileName)), m_className(std::move(className)) {}
    std::string GetErrorMessage() const override;

    Cause m_cause;
    std::string m_strFileName;
    // For badClass: the stored class name the program does not know, when known.
    std::string m_className;
};

class CFileException : public CException {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };
    CFileException(Cause cause = none, int osError = 0, std::string fileName = {})
        : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}
    static Cause CauseFromErrno(int err);
    std::string GetErrorMessage() const override;

    Cause m_cause;
    int m_lOsError;
    std::string m_strFileName;
};

class COleException : public CException {
public:
    explicit COleException(HRESULT sc) : m_sc(sc) {}
    std::string GetErrorMessage() const override;

    HRESULT m_sc;
};

// The framework's throw helpers.
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowArchiveException(CArchiveException::Cause cause, const std::string& fileName = {});
[[noreturn]] void AfxThrowFileException(CFileException::Cause cause, int osError = 0, const std::string& fileName = {});
[[noreturn]] void AfxThrowOleException(HRESULT sc);

// Maps any exception thrown by the framework (or an allocation failure) to an HRESULT.
HRESULT HResultFromException(const std::exception& e);
