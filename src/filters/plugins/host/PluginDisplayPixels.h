#pragma once
// The plug-ins' display callback: draws a rectangle of a pixel map, over a mat or a
// chequerboard where its masks leave it uncovered, into the PluginDisplayTarget passed as the
// platform context.
#include "src/filters/plugins/PluginProtocol.h"

int16_t PluginDisplayPixels(const PluginPixelMap* source, const PluginRect* sourceRect, int32_t destinationRow,
                            int32_t destinationColumn, void* platformContext);
