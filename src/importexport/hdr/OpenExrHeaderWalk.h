#pragma once
// A walk over an OpenEXR file's headers that takes each attribute value as the OpenEXR
// library's reader does, before the library reads them.
#include <filesystem>

// True when every attribute value lies within the file and the library's reader takes from it
// exactly the byte count the attribute declares. The library allocates an attribute's declared
// count before reading it, and it reads some values by their contents (a channel list up to
// its empty name, fixed-size values whatever their count): a file where the two disagree would
// lead the library's reading somewhere the walk never checked, so it is refused; the library's
// own writer never makes one.
bool OpenExrAttributesFitTheFile(const std::filesystem::path& path);
