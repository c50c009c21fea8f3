#pragma once
// "Ondix Lumivex Macro": a copied macro on the clipboard, carried by value (its archive form,
// steps included) with the token of the process that copied it. A reader takes it only when
// the token is its own; every count and size of the form is checked before use.
#include "platform/win/Guid.h"
#include "src/galleries/macros/MacroItem.h"

#include <QByteArray>

#include <optional>
#include <string>

struct MacroPackage {
    GUID process;
    Kernel::CPtr<CMacroItem> macro;

    // Empty when a step cannot be stored.
    QByteArray Encode() const;
    // Nothing for a damaged, truncated or overlong form, or a step of no known command class.
    static std::optional<MacroPackage> Decode(const QByteArray& bytes);
};

// The MIME type of the format.
const std::string& MacroMimeType();
