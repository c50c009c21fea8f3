#pragma once
// The frame of the program's values on the clipboard: a magic number, the version, the token
// of the process that put it there and the size of the archive form that follows. A reader
// checks every part; the caller decides what a foreign token means.
#include "platform/win/Guid.h"

#include <QByteArray>

#include <cstdint>
#include <functional>

class CArchive;

// Empty when store cannot write the value (it throws).
QByteArray EncodeArchivePackage(std::uint32_t magic, const GUID& process, const std::function<void(CArchive&)>& store);
// False for another magic or version, a size that is not the rest of the bytes or above
// maxBytes, an archive that load cannot read (it throws) or does not read to its end.
bool DecodeArchivePackage(const QByteArray& bytes, std::uint32_t magic, std::uint32_t maxBytes, GUID& process,
                          const std::function<void(CArchive&)>& load);
