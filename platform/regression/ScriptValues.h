#pragma once
// The script host's small value types: the ticket of a timer or check, a recorded output item,
// the encoded bytes of a regression image, a named resource, a command object and a colour.
#include "platform/kernel/RefCount.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace OndixRegression {

// A timer or check started through the host; 0 names none.
struct ScriptTicket {
    std::int32_t id = 0;
};

// One recorded result: the context that recorded it and its serial in the run (0: nothing
// recorded).
struct OutputItem {
    std::int32_t context = 0;
    std::int32_t serial = 0;
    bool IsEmpty() const { return serial == 0; }
};

// The encoded bytes of one regression image.
struct ImageData {
    std::vector<BYTE> bytes;
    std::size_t GetSize() const { return bytes.size(); }
};

// A file of the resources folder. Its kind comes from the extension: PNG 4, BMP 5, JPEG 6,
// anything else 0.
struct Resource {
    enum Kind { Other = 0, Png = 4, Bmp = 5, Jpeg = 6 };
    std::string name;
    int kind = Other;
    std::vector<BYTE> data;
    bool valid = false;

    bool IsValid() const { return valid; }
    int GetKind() const { return kind; }
    const BYTE* GetData() const { return data.data(); }
    std::size_t GetSize() const { return data.size(); }
};

// Builds the program command of a registered class name with its defaults; null for an
// unknown name. The program installs it.
using CommandFactory = std::function<Kernel::CPtr<Kernel::CRefCount>(const std::string& className)>;
void SetCommandFactory(CommandFactory factory);

// A program command the host built by its class name; it runs at most once.
struct Command {
    Command() = default;
    // Empty when the class name is unknown.
    explicit Command(const std::string& className);
    Kernel::CPtr<Kernel::CRefCount> command;
    bool IsValid() const { return bool(command); }
};

// A colour as the program packs it: red in the low byte, then green, blue and alpha.
struct Color {
    Color() = default;
    // Each channel saturates to 0..255.
    Color(double red, double green, double blue, double alpha = 255);
    std::uint32_t value = 0xFF000000u;
};

} // namespace OndixRegression
