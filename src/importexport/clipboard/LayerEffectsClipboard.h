#pragma once
// "Ondix Lumivex Layer Effects": a layer's effect set on the clipboard, carried by value (its
// archive form) with the token of the process that copied it. A reader takes it only when the
// token is its own; every count and size of the form is checked before use.
#include "platform/win/Guid.h"
#include "src/effects/LayerEffects.h"

#include <QByteArray>

#include <optional>
#include <string>

struct LayerEffectsPackage {
    GUID process;
    CLayerEffects effects;

    QByteArray Encode() const;
    // Nothing for a damaged, truncated or overlong form.
    static std::optional<LayerEffectsPackage> Decode(const QByteArray& bytes);
};

// The MIME type of the format.
const std::string& LayerEffectsMimeType();
