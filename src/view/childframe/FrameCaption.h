#pragma once
// The caption of a document frame: the document's title, the window's number when the
// document has several windows, the zoom, the canvas size, the colour mode, the depth and
// what is being edited, such as "photo:2 @ 50%, 1600 x 1200, RGB 8 Bits/Channel, Mask".
#include "platform/win/Geometry.h"

#include <string>

struct FrameCaptionParts {
    std::string title;
    int windowNumber = 0; // 0: the document's only window
    int zoomPercent = 100;
    CSize canvas;
    int colourMode = 0;
    int bitsPerChannel = 8;
    bool quickMask = false;
    int editTarget = -1;
};

std::string BuildFrameCaption(const FrameCaptionParts& parts);
