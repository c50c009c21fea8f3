#pragma once
// Takes one picture from a PipeWire video stream: connects to the PipeWire remote the fd
// reaches (as a screen-cast portal hands it out), links a video stream to the node, negotiates
// 32-bit pixels in memory the process can read (BGRx, BGRA, RGBx or RGBA, any row stride),
// copies the first whole frame and disconnects. The session manager links the stream to the
// node, as for any client that names its target.
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>

// Where a frame of 32-bit pixels lies in a stream buffer's memory: the negotiated size, rows of
// stride bytes (0 or less: packed) from offset, red or blue first.
struct VideoFrameLayout {
    QSize size;
    qint64 offset = 0;
    qint64 stride = 0;
    bool redFirst = false;
};

// The frame's pixels as RGB32, opaque; null when its rows do not lie within the memory or its
// size is one the codecs refuse.
QImage CopyVideoFrame(const uchar* memory, qint64 memorySize, const VideoFrameLayout& layout);

// The fd is the stream's and is closed. Null with the reason in error when the connection or
// the stream failed, no frame came within the time, or the frame's size is one the codecs
// refuse.
QImage TakePipeWireFrame(int remoteFd, std::uint32_t nodeId, int timeoutMs, QString& error);
