#pragma once
// The video stream a screen cast of the tests sends: a PipeWire node that drives itself and
// sends the same picture again and again, in the chosen pixel order with padding after each
// row. Standing in for the session manager, it links each stream that names its node as the
// target to it.
#include <QImage>
#include <QString>

#include <cstdint>

struct pw_thread_loop;

class FakeScreenCastStream {
public:
    enum class PixelOrder { BGRx, RGBx, RGBA };
    // Connects to the daemon listening on the socket.
    FakeScreenCastStream(const QString& socketPath, const QImage& picture, PixelOrder order, int rowPadding);
    ~FakeScreenCastStream();
    FakeScreenCastStream(const FakeScreenCastStream&) = delete;
    FakeScreenCastStream& operator=(const FakeScreenCastStream&) = delete;

    // The node's id, waiting for the daemon to make it; 0 when it did not.
    std::uint32_t NodeId();
    // A new connection to the daemon (a screen-cast portal's remote); -1 when none could be made.
    int OpenRemote() const;
    // Frames sent so far.
    int FramesSent() const;

    struct State;

private:
    QString m_socketPath;
    pw_thread_loop* m_loop = nullptr;
    State* m_state = nullptr;
};
