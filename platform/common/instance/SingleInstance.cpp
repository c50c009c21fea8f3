#include "platform/common/instance/SingleInstance.h"

#include "platform/common/OCUserFolders.h"
#include "platform/common/instance/HandOverWire.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <thread>

// Fixed identifiers of the two verbs; both sides compare them as whole values.
const GUID OCSingleInstance::kVerbAdd = *GUID::Parse("{5B0C8F4E-2D61-4F0A-9C3B-7E21A4D6B801}");
const GUID OCSingleInstance::kVerbPrint = *GUID::Parse("{5B0C8F4E-2D61-4F0A-9C3B-7E21A4D6B802}");

namespace {

constexpr int kDefaultWaitSeconds = 5;
constexpr int kStalledClientMs = 10000;
constexpr BYTE kAccepted = 1;
// Clients served at once: a new one beyond them takes the place of the one that has waited
// longest, so that idle or trickling clients cannot hold descriptors and memory without end,
// nor keep a real hand-over (sent whole at once) out.
constexpr std::size_t kMaxClients = 8;
// Connections one process may hold at once: a new one of that process takes the place of its
// oldest, so that a process flooding the socket cannot take the places of other processes'
// clients (a real start sends its request whole as soon as it is connected).
constexpr std::size_t kMaxClientsPerProcess = 2;
// The most read from a client at a time; Qt buffers no more than this for it either.
constexpr qint64 kReadPiece = 64 << 10;


// The process at the other end of a connection; -1 when the system does not tell.
pid_t PeerProcess(const QLocalSocket& socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return -1;
    return credentials.pid;
}

bool IsPrivateFolder(const std::string& folder)
{
    struct stat info{};
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 077) == 0;
}

} // namespace

// The owner's lock: held on an open file for as long as the owning process lives (the
// system lets go of it when the process ends, however it ends). A stopped owner still holds it.
class COwnerLock {
public:
    enum class Result { Taken, HeldByAnother, Unavailable };

    ~COwnerLock()
    {
        if (m_fd >= 0) close(m_fd);
    }

    Result Take(const std::string& path)
    {
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0) return Result::Unavailable;
        if (flock(m_fd, LOCK_EX | LOCK_NB) == 0) return Result::Taken;
        const bool held = errno == EWOULDBLOCK;
        close(m_fd);
        m_fd = -1;
        return held ? Result::HeldByAnother : Result::Unavailable;
    }

private:
    int m_fd = -1;
};

// The turn of one start: held from before the owner's lock is tried until the owner listens,
// so that of two simultaneous starts the second finds the first's socket. A lock on an open file
// (nothing is written, nothing waits for the disk), let go when the start's turn ends or its
// process does; a turn that is not had within the wait is taken anyway.
class CStartTurn {
public:
    CStartTurn(const std::string& path, int waitMs)
    {
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (flock(m_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~CStartTurn()
    {
        if (m_fd >= 0) close(m_fd);
    }
    CStartTurn(const CStartTurn&) = delete;
    CStartTurn& operator=(const CStartTurn&) = delete;

private:
    int m_fd = -1;
};

struct OCSingleInstance::Impl {
    std::string name;
    std::vector<std::string> arguments;
    bool argumentsSet = false;
    bool owner = false;
    std::size_t maxPaths = 0;
    COwnerLock ownerLock;
    QPointer<QObject> context; // parent of the server; dies with the application at the latest
    QLocalServer* server = nullptr;
    std::function<void(const OCHandOverRequest&)> receiver;
    std::deque<OCHandOverRequest> pending;
    struct Client {
        QPointer<QLocalSocket> socket;
        pid_t process;
        std::shared_ptr<HandOverWire::CReader> reader;
    };
    std::deque<Client> clients; // oldest first
    bool handedOver = false;

    ~Impl() { delete context.data(); }

    std::vector<std::string> Arguments() const
    {
        if (argumentsSet) return arguments;
        std::vector<std::string> fromApp;
        for (const QString& argument : QCoreApplication::arguments()) fromApp.push_back(argument.toStdString());
        return fromApp;
    }

    // Sends a request over a connected socket and waits for the owner's answer.
    static bool SendRequest(QLocalSocket& socket, const OCHandOverRequest& request, int waitMs)
    {
        std::string bytes = HandOverWire::Encode(request);
        socket.write(bytes.data(), qint64(bytes.size()));
        if (!socket.waitForBytesWritten(waitMs) || !socket.waitForReadyRead(waitMs)) return false;
        char answer = 0;
        return socket.read(&answer, 1) == 1 && answer == char(kAccepted);
    }

    bool Listen(const QString& path)
    {
        context = new QObject(QCoreApplication::instance());
        server = new QLocalServer(context);
        server->setSocketOptions(QLocalServer::UserAccessOption);
        // Only the holder of the owner's lock gets here: a socket file is one left behind by
        // an instance that is gone.
        QLocalServer::removeServer(path);
        if (!server->listen(path)) return false;
        QObject::connect(server, &QLocalServer::newConnection, context, [this] { Accept(); });
        return true;
    }

    void Accept()
    {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            const pid_t process = PeerProcess(*socket);
            DropEndedClients();
            const auto ofProcess = [process](const Client& client) { return process >= 0 && client.process == process; };
            if (std::count_if(clients.begin(), clients.end(), ofProcess) >= std::ptrdiff_t(kMaxClientsPerProcess))
                DropClient(std::find_if(clients.begin(), clients.end(), ofProcess));
            if (clients.size() >= kMaxClients) {
                // Requests that have arrived whole are answered before a client is dropped.
                for (const Client& client : clients) ReadWaiting(client);
                DropEndedClients();
            }
            if (clients.size() >= kMaxClients) DropClient(clients.begin());
            auto reader = std::make_shared<HandOverWire::CReader>(maxPaths);
            clients.push_back({socket, process, reader});
            socket->setReadBufferSize(kReadPiece);
            QTimer::singleShot(kStalledClientMs, socket, [socket] { socket->abort(); });
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, reader] { Read(*socket, *reader); });
            // A request sent whole is often there already: it is read before more clients come.
            ReadWaiting(clients.back());
        }
    }

    void DropClient(std::deque<Client>::iterator client)
    {
        client->socket->abort();
        clients.erase(client);
    }

    void DropEndedClients()
    {
        std::erase_if(clients, [](const Client& client) {
            return !client.socket || client.socket->state() != QLocalSocket::ConnectedState;
        });
    }

    // Reads what the client has sent so far.
    void ReadWaiting(const Client& client)
    {
        QLocalSocket& socket = *client.socket;
        if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(0)) Read(socket, *client.reader);
    }

    void Read(QLocalSocket& socket, HandOverWire::CReader& reader)
    {
        if (socket.state() != QLocalSocket::ConnectedState) return; // answered, or dropped
        HandOverWire::Result result = HandOverWire::Result::Incomplete;
        for (QByteArray piece; result == HandOverWire::Result::Incomplete && !(piece = socket.read(kReadPiece)).isEmpty();)
            result = reader.Add(std::string_view(piece.constData(), std::size_t(piece.size())));
        switch (result) {
        case HandOverWire::Result::Incomplete:
            return;
        case HandOverWire::Result::Invalid:
            socket.abort();
            return;
        case HandOverWire::Result::Complete: {
            // Taken only once the answer has reached the client: one that gave up waiting
            // reports that nothing was handed over, so nothing is opened.
            auto request = std::make_shared<OCHandOverRequest>(std::move(reader.Request()));
            QObject::connect(&socket, &QLocalSocket::bytesWritten, context, [this, request] { Deliver(std::move(*request)); },
                             Qt::SingleShotConnection);
            socket.write(reinterpret_cast<const char*>(&kAccepted), 1);
            socket.disconnectFromServer();
            return;
        }
        }
    }

    void Deliver(OCHandOverRequest request)
    {
        if (receiver)
            receiver(request);
        else
            pending.push_back(std::move(request));
    }

    void DeliverPending()
    {
        while (receiver && !pending.empty()) {
            OCHandOverRequest request = std::move(pending.front());
            pending.pop_front();
            receiver(request);
        }
    }
};

OCSingleInstance::OCSingleInstance(std::string name) : m(std::make_unique<Impl>()) { m->name = std::move(name); }

OCSingleInstance::~OCSingleInstance() = default;

OCSingleInstance& OCSingleInstance::Instance()
{
    static OCSingleInstance instance(QCoreApplication::applicationName().toStdString());
    return instance;
}

std::string OCSingleInstance::RuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && std::filesystem::is_directory(runtime)) return runtime;
    std::string folder = "/tmp/ondix-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700);
    return IsPrivateFolder(folder) ? folder : std::string();
}

std::string OCSingleInstance::InstanceKey(const std::string& name)
{
    const auto variable = [](const char* key) {
        const char* value = std::getenv(key);
        return QByteArray(value ? value : "");
    };
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QByteArray& part : {variable("WAYLAND_DISPLAY"), variable("DISPLAY"), QByteArray(OCUserConfigFolder().c_str())}) {
        digest.addData(part);
        digest.addData(QByteArrayView("", 1)); // each part ends with a NUL, so parts cannot run into each other
    }
    return name + "-" + digest.result().left(8).toHex().toStdString();
}

OCHandOverRequest OCSingleInstance::RequestFromArguments(const std::vector<std::string>& arguments,
                                                         std::size_t maxPaths)
{
    OCHandOverRequest request{kVerbAdd, {}};
    bool printTo = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-p" || argument == "-pt") {
            request.verb = kVerbPrint;
            printTo = argument == "-pt";
        } else if (!argument.empty() && argument[0] != '-') {
            if (printTo && !request.paths.empty()) continue; // printer, driver and port
            if (request.paths.size() == maxPaths) continue;
            // The running instance has another working folder: hand over absolute paths.
            request.paths.push_back(std::filesystem::absolute(argument).lexically_normal().string());
        }
    }
    return request;
}

int OCSingleInstance::Create(int maxPaths, int handOver, int waitSeconds)
{
    if (m->owner) return 1;
    m->maxPaths = std::size_t(std::max(maxPaths, 0));
    std::string folder = RuntimeFolder();
    if (folder.empty() || m->name.empty()) {
        m->owner = true; // no safe place for the socket: run unguarded
        return 1;
    }
    const int waitMs = 1000 * (waitSeconds > 0 ? waitSeconds : kDefaultWaitSeconds);
    const std::string key = InstanceKey(m->name);
    const QString path = QString::fromStdString(folder + "/" + key + ".instance");

    const CStartTurn turn(folder + "/" + key + ".instance.lock", waitMs);
    switch (m->ownerLock.Take(folder + "/" + key + ".owner")) {
    case COwnerLock::Result::Taken:
        m->owner = true;
        m->Listen(path); // a failure leaves the program running unguarded
        return 1;
    case COwnerLock::Result::Unavailable:
        m->owner = true; // no lock to be had: run unguarded, leaving any socket alone
        return 1;
    case COwnerLock::Result::HeldByAnother:
        break;
    }
    // A live process owns the program, even when it does not answer: hand over if it listens,
    // else give up; its socket is never touched.
    QLocalSocket socket;
    socket.connectToServer(path);
    m->handedOver = handOver && socket.waitForConnected(waitMs) &&
                    Impl::SendRequest(socket, RequestFromArguments(m->Arguments(), m->maxPaths), waitMs);
    return 0;
}

bool OCSingleInstance::IsOwner() const { return m->owner; }

bool OCSingleInstance::HandedOver() const { return m->handedOver; }

void OCSingleInstance::SetArguments(std::vector<std::string> arguments)
{
    m->arguments = std::move(arguments);
    m->argumentsSet = true;
}

void OCSingleInstance::SetReceiver(std::function<void(const OCHandOverRequest&)> receiver)
{
    m->receiver = std::move(receiver);
    if (m->receiver && !m->pending.empty() && m->context)
        QMetaObject::invokeMethod(m->context, [impl = m.get()] { impl->DeliverPending(); }, Qt::QueuedConnection);
}
