/*
 * Tests the wire format on plain strings, and the guard with real locks and sockets in a temporary
 * runtime folder. The owner and the later start usually live in one process: the test thread runs
 * the event loop that serves the owner while the later start blocks in Create on a second thread.
 * This works because flock belongs to the open file, so a second open in the same process finds
 * the lock held. Clients that stall, flood or send garbage are played by bare sockets and a forked
 * process.
 */
#include "platform/common/instance/HandOverWire.h"
#include "platform/common/instance/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

// Keeps one QCoreApplication alive around the whole run; the owner's server and sockets need its
// event loop, and WaitFor drives it.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QCoreApplication keeps references to argc and argv, so they must live as long as it
        // does; locals would dangle after SetUp.
        static int argc = 1;
        static char name[] = "instance_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QCoreApplication> m_app;
};
// As a namespace variable it registers the environment before main runs the tests. googletest
// takes ownership, so nothing here deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Sets an environment variable (null: unsets it) and puts the old value back at the end.
class ScopedVariable {
public:
    // Stores the name's pointer, not a copy: pass a literal or something else that outlives the
    // object.
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        // Copied at once, because the pointer getenv returns may not survive the next setenv.
        if (const char* old = std::getenv(name)) m_old = old;
        Set(value);
    }
    ~ScopedVariable() { Set(m_old ? m_old->c_str() : nullptr); }
    // Const although it changes the environment, so that tests can switch the value of a const
    // ScopedVariable and still have the old one put back at the end.
    void Set(const char* value) const
    {
        if (value)
            setenv(m_name, value, 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    // Empty when the variable was not set, which the destructor restores by unsetting it; a
    // variable set to "" comes back as "".
    std::optional<std::string> m_old;
};

// Each test gets its own runtime folder; the program's name is short, so that the socket's
// path (the name with the key's digest) fits a socket address.
struct Guards : ::testing::Test {
    QTemporaryDir runtime;
    std::string name = "prog";
    // Filled by the receivers, which run on the test thread inside processEvents, so it needs no
    // lock.
    std::vector<OCHandOverRequest> received;

    // googletest makes a new fixture for each test, so lock and socket files of one test are not
    // met by the next.
    void SetUp() override { setenv("XDG_RUNTIME_DIR", runtime.path().toUtf8().constData(), 1); }

    // The owner's socket for this environment.
    std::string SocketPath() const { return runtime.path().toStdString() + "/" + OCSingleInstance::InstanceKey(name) + ".instance"; }

    // Runs a second start on its own thread (it blocks until the owner answers) while this
    // thread serves the owner's socket.
    int SecondStart(std::vector<std::string> arguments, std::size_t expectRequests = 1)
    {
        // Declared before the future: the future of std::async waits for its thread when
        // destroyed, so the thread is done before the guard it uses goes away.
        OCSingleInstance second(name);
        second.SetArguments(std::move(arguments));
        auto result = std::async(std::launch::async, [&] { return second.Create(128, 1, 5); });
        WaitFor([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        // The start may return as soon as it has read the answer byte, before the owner's loop has
        // called the receiver, hence a second wait. expectRequests is the total in received, not
        // the number this start adds.
        WaitFor([&] { return received.size() >= expectRequests; });
        return result.get();
    }

    template <class Done>
    static void WaitFor(Done done)
    {
        // Gives up after 10 s without reporting it, so that a hang becomes a failed expectation in
        // the caller. Each round serves events for at most about 20 ms before done is asked again.
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

} // namespace

// The request takes 28 + (4 + 10) + (4 + 16) = 62 bytes, so prefixes of 0 to 61 bytes are tried.
// Each must be Incomplete, not Invalid: a cut inside the magic, a length or a path only means that
// bytes are missing.
TEST(HandOverWire, RoundTripAndEveryPrefixIsIncomplete)
{
    OCHandOverRequest request{OCSingleInstance::kVerbPrint, {"/a/one.png", "/b/two words.vxd"}};
    std::string bytes = HandOverWire::Encode(request);
    OCHandOverRequest back;
    ASSERT_EQ(HandOverWire::Decode(bytes, 128, back), HandOverWire::Result::Complete);
    EXPECT_EQ(back.verb, request.verb);
    EXPECT_EQ(back.paths, request.paths);
    for (std::size_t n = 0; n < bytes.size(); ++n)
        ASSERT_EQ(HandOverWire::Decode(std::string_view(bytes).substr(0, n), 128, back),
                  HandOverWire::Result::Incomplete)
            << n;
}

TEST(HandOverWire, RejectsBadHeadersCountsAndPaths)
{
    OCHandOverRequest request{OCSingleInstance::kVerbAdd, {"/a", "/b", "/c"}};
    std::string good = HandOverWire::Encode(request);
    OCHandOverRequest back;
    // The count of 3 exceeds the limit of 2, so the header alone is enough for the refusal.
    EXPECT_EQ(HandOverWire::Decode(good, 2, back), HandOverWire::Result::Invalid); // too many paths
    EXPECT_EQ(HandOverWire::Decode("ONDXHOV2", 128, back), HandOverWire::Result::Invalid);
    // Shorter than the magic, yet Invalid and not Incomplete, since its first byte already
    // differs.
    EXPECT_EQ(HandOverWire::Decode("GET /", 128, back), HandOverWire::Result::Invalid);

    std::string lengthAt = good;
    // Offset 28 is the lowest byte of the first path's length, after the 8-byte magic, the 16-byte
    // verb and the 4-byte count. The length was 2, so clearing this byte makes it 0.
    lengthAt[28] = 0; // first path length 0
    EXPECT_EQ(HandOverWire::Decode(lengthAt, 128, back), HandOverWire::Result::Invalid);
    // Little-endian FF FF FF 7F is 2147483647, far over kMaxPathBytes. The answer must be Invalid
    // at once, not Incomplete until that many bytes have come.
    lengthAt[28] = char(0xFF), lengthAt[29] = char(0xFF), lengthAt[30] = char(0xFF), lengthAt[31] = char(0x7F);
    EXPECT_EQ(HandOverWire::Decode(lengthAt, 128, back), HandOverWire::Result::Invalid); // no 2 GB wait
    // The explicit length of 4 keeps the NUL and the b; built from the literal alone, the string
    // would end after "/a" and be a valid path.
    std::string nul = HandOverWire::Encode({OCSingleInstance::kVerbAdd, {std::string("/a\0b", 4)}});
    EXPECT_EQ(HandOverWire::Decode(nul, 128, back), HandOverWire::Result::Invalid);
}

TEST(HandOverWire, ATrickledRequestIsReadFieldByFieldKeepingOnlyTheFieldUnderWay)
{
    OCHandOverRequest request{OCSingleInstance::kVerbAdd, {}};
    // Each path is 10 + 200 + 4 = 214 bytes long, which gives the bound on the buffer below. The
    // whole request is 28 + 128 * 218 = 27932 bytes.
    for (int i = 0; i < 128; ++i) request.paths.push_back("/pictures/" + std::string(200, char('a' + i % 26)) + ".png");
    const std::string bytes = HandOverWire::Encode(request);
    HandOverWire::CReader reader(128);
    std::size_t mostBuffered = 0;
    // Stops one byte short, so that each Add in the loop must answer Incomplete and the last byte
    // alone completes the request.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        ASSERT_EQ(reader.Add(bytes.substr(i, 1)), HandOverWire::Result::Incomplete) << i;
        mostBuffered = std::max(mostBuffered, reader.Buffered());
    }
    ASSERT_EQ(reader.Add(bytes.substr(bytes.size() - 1)), HandOverWire::Result::Complete);
    EXPECT_EQ(reader.Request().paths, request.paths);
    EXPECT_LE(mostBuffered, 214u) << "one path at most, never the request so far";
}

TEST(HandOverWire, ARequestLongerThanTheLimitIsRefusedBeforeItEnds)
{
    // 128 paths of the longest length allowed make more than a request may take.
    OCHandOverRequest request{OCSingleInstance::kVerbAdd, std::vector<std::string>(128, "/" + std::string(16000, 'x'))};
    // Each path of 16001 bytes is within kMaxPathBytes, and 128 are allowed, so only the total can
    // refuse this: 28 + 128 * 16005 = 2048668 bytes against a limit of 1048576.
    const std::string bytes = HandOverWire::Encode(request);
    ASSERT_GT(bytes.size(), HandOverWire::kMaxRequestBytes);
    HandOverWire::CReader reader(128);
    std::size_t sent = 0;
    HandOverWire::Result result = HandOverWire::Result::Incomplete;
    for (; result == HandOverWire::Result::Incomplete && sent < bytes.size(); sent += 4096)
        result = reader.Add(std::string_view(bytes).substr(sent, 4096));
    EXPECT_EQ(result, HandOverWire::Result::Invalid);
    // After 256 pieces of 4096 bytes the total equals the limit and is still accepted; piece 257
    // is refused. As sent also counts that piece, it ends at 1052672, inside the slack given here.
    EXPECT_LE(sent, HandOverWire::kMaxRequestBytes + 2 * 16384);
}

TEST(OCSingleInstance, RequestFromArguments)
{
    const std::string cwd = std::filesystem::current_path().string();
    // The first element is the program and is skipped. "-ipc" begins like "-p" but is compared
    // whole, so it neither prints nor counts as a file. The relative path gets the working folder
    // in front, and "/x/.." is folded away without looking at the disk.
    auto add = OCSingleInstance::RequestFromArguments({"prog", "a.png", "-ipc", "/x/../y/b.png"}, 128);
    EXPECT_EQ(add.verb, OCSingleInstance::kVerbAdd);
    EXPECT_EQ(add.paths, (std::vector<std::string>{cwd + "/a.png", "/y/b.png"}));

    auto print = OCSingleInstance::RequestFromArguments({"prog", "-p", "/a", "/b"}, 128);
    EXPECT_EQ(print.verb, OCSingleInstance::kVerbPrint);
    EXPECT_EQ(print.paths.size(), 2u);
    // After "-pt" only the first file is kept; the three words behind it would otherwise become
    // paths under the working folder.
    auto printTo = OCSingleInstance::RequestFromArguments({"prog", "-pt", "/a", "Printer", "Driver", "Port"}, 128);
    EXPECT_EQ(printTo.paths, std::vector<std::string>{"/a"});
    // Files beyond the limit are left out rather than failing the request, so the reader, which
    // refuses a count over its own limit, accepts what is sent.
    EXPECT_EQ(OCSingleInstance::RequestFromArguments({"prog", "/a", "/b", "/c"}, 2).paths.size(), 2u);
}

TEST_F(Guards, SecondStartHandsBothFilesToTheFirst)
{
    OCSingleInstance first(name);
    // A wait of 0 stands for the default of 5 seconds, not for no wait.
    ASSERT_EQ(first.Create(128, 1, 0), 1);
    EXPECT_TRUE(first.IsOwner());
    first.SetReceiver([&](const OCHandOverRequest& r) { received.push_back(r); });

    EXPECT_EQ(SecondStart({"prog", "/pictures/one.png", "/pictures/two.vxd"}), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].verb, OCSingleInstance::kVerbAdd);
    EXPECT_EQ(received[0].paths, (std::vector<std::string>{"/pictures/one.png", "/pictures/two.vxd"}));
    // Create returns at its owner check, before trying the lock. Going on would open the lock file
    // a second time and find it held, even by this same process.
    EXPECT_EQ(first.Create(128, 1, 0), 1); // asking again changes nothing
}

// With no receiver, the owner still answers and Deliver puts the request into pending. SetReceiver
// then posts a queued call that empties it, which is why received may only fill once the loop runs
// again.
TEST_F(Guards, RequestsBeforeTheReceiverWaitForIt)
{
    OCSingleInstance first(name);
    ASSERT_EQ(first.Create(128, 1, 0), 1);
    OCSingleInstance second(name);
    second.SetArguments({"prog", "-p", "/a.png"});
    auto result = std::async(std::launch::async, [&] { return second.Create(128, 1, 5); });
    WaitFor([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    EXPECT_EQ(result.get(), 0);

    first.SetReceiver([&](const OCHandOverRequest& r) { received.push_back(r); });
    EXPECT_TRUE(received.empty()); // delivered from the event loop, not inside SetReceiver
    WaitFor([&] { return !received.empty(); });
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].verb, OCSingleInstance::kVerbPrint);
}

TEST_F(Guards, GarbageIsDroppedAndTheGuardKeepsServing)
{
    OCSingleInstance first(name);
    ASSERT_EQ(first.Create(128, 1, 0), 1);
    first.SetReceiver([&](const OCHandOverRequest& r) { received.push_back(r); });

    QLocalSocket intruder;
    intruder.connectToServer(QString::fromStdString(SocketPath()));
    // Succeeds though no events are served yet: the system completes the connection through the
    // listen queue, before the owner accepts it.
    ASSERT_TRUE(intruder.waitForConnected(2000));
    // Wrong from its first byte, so the owner aborts the connection without waiting for a full
    // header.
    intruder.write("GET / HTTP/1.0\r\n\r\n");
    intruder.flush();
    // Both ends of this connection belong to the test thread, so one loop lets the owner read and
    // abort and lets the intruder notice it.
    WaitFor([&] { return intruder.state() == QLocalSocket::UnconnectedState; });
    EXPECT_EQ(intruder.state(), QLocalSocket::UnconnectedState);
    EXPECT_TRUE(received.empty());

    // A valid start right after shows that the abort ended that one connection, not the server.
    EXPECT_EQ(SecondStart({"prog", "/c.png"}), 0);
    ASSERT_EQ(received.size(), 1u);
}

namespace {

// A client of the owner's socket from this process, without Qt.
struct RawClient {
    // Stays -1 when the connection was refused; callers test this before sending.
    int fd = -1;
    explicit RawClient(const std::string& path)
    {
        // Non-blocking, so that a full listen queue makes connect fail at once. A blocking connect
        // would stop the very thread that has to empty the queue.
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        // The exchange closes the descriptor and resets fd in one step, so the destructor does not
        // close it again.
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) close(std::exchange(fd, -1));
    }
    ~RawClient()
    {
        if (fd >= 0) close(fd);
    }
    // The owner has closed its end.
    bool Dropped() const
    {
        pollfd state{fd, POLLIN, 0};
        char byte = 0;
        // Asks without waiting and, through MSG_PEEK, without consuming anything. A recv of 0 is
        // an orderly end and a negative one an error such as a reset; both count as dropped.
        return poll(&state, 1, 0) > 0 && ((state.revents & POLLHUP) || recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0);
    }
};

// The iterator's own descriptor on the folder is counted as well. It appears in each call, so it
// cancels out when two counts are compared.
std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

} // namespace

TEST_F(Guards, ManyStalledClientsHoldFewDescriptorsAndAHandOverStillGoesThrough)
{
    OCSingleInstance first(name);
    ASSERT_EQ(first.Create(128, 1, 0), 1);
    first.SetReceiver([&](const OCHandOverRequest& r) { received.push_back(r); });
    const std::string path = SocketPath();
    // Each sends the start of a request of one long path, and stops.
    std::string partial = HandOverWire::Encode({OCSingleInstance::kVerbAdd, {"/" + std::string(16000, 'p')}});
    // The full request is 28 + 4 + 16001 = 16033 bytes. Cut at 12000, the header and the length
    // are read and 11968 bytes of the path stay buffered, so the reader waits for more.
    partial.resize(12000);

    const std::size_t before = OpenDescriptors();
    constexpr std::size_t kClients = 300;
    std::vector<std::unique_ptr<RawClient>> clients;
    while (clients.size() < kClients) {
        auto client = std::make_unique<RawClient>(path);
        if (client->fd < 0) { // the listen queue is full until the owner takes some
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            continue;
        }
        // No events are served between connect and send, so the owner cannot have dropped this
        // client yet. MSG_NOSIGNAL turns a closed peer into an error instead of a signal that
        // would end the test program.
        ASSERT_EQ(send(client->fd, partial.data(), partial.size(), MSG_NOSIGNAL), ssize_t(partial.size()));
        clients.push_back(std::move(client));
    }
    const auto stillServed = [&] {
        return std::count_if(clients.begin(), clients.end(), [](const auto& client) { return !client->Dropped(); });
    };
    // A client still in the listen queue counts as served too, so this waits until the owner has
    // gone through the queue. These clients share one process, for which the owner keeps 2; the
    // bound of 8 is its limit over all processes.
    WaitFor([&] { return stillServed() <= 8; });
    EXPECT_LE(stillServed(), 8) << "a few clients at a time";
    // The 300 client ends belong to this process too, so they are added to the owner's 8, with 2
    // to spare.
    EXPECT_LE(OpenDescriptors(), before + kClients + 8 + 2) << "the owner holds a descriptor for those few only";

    EXPECT_EQ(SecondStart({"prog", "/f.png"}), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].paths, std::vector<std::string>{"/f.png"});
}

namespace {

// Another process that floods the owner's socket until it is killed: it connects again and
// again, sends nothing and keeps its latest connections open.
class Flood {
public:
    explicit Flood(const std::string& path)
    {
        // Filled in before the fork, so that the child finds the address ready and need not format
        // anything.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        m_child = fork();
        // Only the parent leaves the constructor. The child stays in the endless loop below and so
        // never runs the rest of the test.
        if (m_child != 0) return;
        // Only system calls from here on: the child of a threaded process.
        constexpr int kHeld = 64;
        int held[kHeld];
        std::fill(std::begin(held), std::end(held), -1);
        // held is used as a ring: connection 64 closes connection 0 and takes its slot. The
        // counter may wrap, because its range is a multiple of 64 and the slots go on in order.
        for (unsigned next = 0;; ++next) {
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                if (fd >= 0) close(fd);
                // With the listen queue full the child tries again at once, which keeps up the
                // pressure on the owner.
                continue;
            }
            if (held[next % kHeld] >= 0) close(held[next % kHeld]);
            held[next % kHeld] = fd;
        }
    }
    ~Flood()
    {
        kill(m_child, SIGKILL);
        // Waiting after the kill makes sure that the flood has ended when the destructor returns,
        // and leaves no zombie behind.
        waitpid(m_child, nullptr, 0);
    }
    // A copy would kill and wait for the same child a second time.
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

private:
    pid_t m_child;
};

} // namespace

TEST_F(Guards, AStartIsServedWhileAnotherProcessFloodsTheSocket)
{
    OCSingleInstance first(name);
    ASSERT_EQ(first.Create(128, 1, 0), 1);
    first.SetReceiver([&](const OCHandOverRequest& r) { received.push_back(r); });
    const auto serve = [](int rounds) {
        for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    // A start that has connected and not yet sent its request when the flood begins.
    RawClient start(SocketPath());
    ASSERT_GE(start.fd, 0);
    // Lets the owner accept this client before the flood starts, so it is the oldest one held, the
    // first to go if the places were shared without regard to process.
    serve(20);
    const Flood flood(SocketPath());
    // The flood's connections replace one another at its limit of 2. With this client that makes 3
    // of the 8 places, so the general limit does not drop it either.
    serve(50);
    const std::string request = HandOverWire::Encode({OCSingleInstance::kVerbAdd, {"/f.png"}});
    ASSERT_EQ(send(start.fd, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    WaitFor([&] { return !received.empty(); });
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].paths, std::vector<std::string>{"/f.png"});
    // More starts while the flood goes on.
    for (const std::string path : {"/g.png", "/h.png"}) {
        // received already holds the earlier requests, so the total to wait for is one more than
        // its present size.
        EXPECT_EQ(SecondStart({"prog", path}, received.size() + 1), 0);
        EXPECT_EQ(received.back().paths, std::vector<std::string>{path});
    }
}

TEST_F(Guards, AnOwnerThatDoesNotAnswerTakesNothingAndTheSecondStartKnows)
{
    // The owner serves no events while the second start waits, as if stopped.
    OCSingleInstance first(name);
    ASSERT_EQ(first.Create(128, 1, 0), 1);
    {
        OCSingleInstance second(name);
        second.SetArguments({"prog", "/g.png"});
        // Create runs on the test thread itself, so nothing serves the owner meanwhile. The
        // connection and the bytes fit into the system's queues, but no answer comes within the 1
        // s given.
        EXPECT_EQ(second.Create(128, 1, 1), 0);
        EXPECT_FALSE(second.HandedOver());
    }
    // Once events are served, the owner also meets the connection of the start that gave up. Its
    // request is whole, but Deliver hangs on the answer byte being written, and that connection is
    // closed.
    first.SetReceiver([&](const OCHandOverRequest& r) { received.push_back(r); });
    OCSingleInstance third(name);
    third.SetArguments({"prog", "/h.png"});
    auto result = std::async(std::launch::async, [&] { return third.Create(128, 1, 5); });
    WaitFor([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    EXPECT_EQ(result.get(), 0);
    EXPECT_TRUE(third.HandedOver());
    WaitFor([&] { return !received.empty(); });
    ASSERT_EQ(received.size(), 1u) << "the request of the start that gave up is not opened later";
    EXPECT_EQ(received[0].paths, std::vector<std::string>{"/h.png"});
}

TEST_F(Guards, ASocketLeftByACrashedInstanceDoesNotBlockTheNextStart)
{
    // A plain file stands in the socket's place, and no process holds the owner's lock. Create
    // therefore takes the lock, and Listen removes the file before it listens.
    std::ofstream(SocketPath()) << "stale";
    OCSingleInstance first(name);
    EXPECT_EQ(first.Create(128, 1, 0), 1);
    first.SetReceiver([&](const OCHandOverRequest& r) { received.push_back(r); });
    // Create answers 1 even when listening fails, so it is this hand-over that proves the socket
    // works. The request has a path count of 0 and is complete with its header.
    EXPECT_EQ(SecondStart({"prog"}), 0); // an empty request still reaches the owner
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].paths.empty());
}

TEST(OCSingleInstance, TheKeyFollowsTheDisplayAndTheSettingsFolder)
{
    // Pins the variables that the cases change, so that the outcome does not depend on the
    // environment the tests are started in.
    const ScopedVariable display("DISPLAY", ":1"), wayland("WAYLAND_DISPLAY", nullptr), home("HOME", "/home/a"),
        config("XDG_CONFIG_HOME", nullptr);
    const std::string first = OCSingleInstance::InstanceKey("Lumvex");
    EXPECT_NE(OCSingleInstance::InstanceKey("Other"), first);
    struct Case {
        const ScopedVariable* variable;
        // Null unsets the variable.
        const char* value;
        bool sameKey;
    };
    const Case cases[] = {
        {&display, ":1", true},
        {&display, ":2", false},
        {&display, nullptr, false},
        {&wayland, "wayland-0", false},
        {&home, "/home/b", false},
        {&config, "/home/a/.config", true}, // where the settings are without it
        {&config, "/srv/settings", false},
    };
    for (const Case& c : cases) {
        c.variable->Set(c.value);
        EXPECT_EQ(OCSingleInstance::InstanceKey("Lumvex") == first, c.sameKey) << (c.value ? c.value : "(unset)");
        // Back to the starting values, so that each case differs from first by one variable and
        // does not build on the case before.
        display.Set(":1"), wayland.Set(nullptr), home.Set("/home/a"), config.Set(nullptr);
    }
    EXPECT_EQ(OCSingleInstance::InstanceKey("Lumvex"), first);
}

TEST_F(Guards, AStartOnAnotherDisplayOrWithOtherSettingsRunsOnItsOwn)
{
    const ScopedVariable display("DISPLAY", ":1"), config("XDG_CONFIG_HOME", "/settings/a");
    OCSingleInstance first(name);
    ASSERT_EQ(first.Create(128, 1, 0), 1);
    first.SetReceiver([&](const OCHandOverRequest& r) { received.push_back(r); });
    for (const auto& [variable, value] : {std::pair{&display, ":2"}, std::pair{&config, "/settings/b"}}) {
        // The key is worked out when Create runs, so changing the variable now affects the new
        // guard and leaves the files of first as they are.
        variable->Set(value);
        OCSingleInstance other(name);
        other.SetArguments({"prog", "/e.png"});
        // The other key names another lock file, which is free, so this start becomes an owner
        // instead of handing over its file.
        EXPECT_EQ(other.Create(128, 1, 1), 1) << value;
        EXPECT_TRUE(other.IsOwner());
        display.Set(":1"), config.Set("/settings/a");
    }
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(SecondStart({"prog", "/f.png"}), 0) << "the same display and settings hand over";
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].paths, std::vector<std::string>{"/f.png"});
}

TEST(OCSingleInstanceFolder, WithoutRuntimeFolderAPrivateOneUnderTmp)
{
    // Not put back here: the Guards fixture sets the variable anew for each of its tests.
    unsetenv("XDG_RUNTIME_DIR");
    std::string folder = OCSingleInstance::RuntimeFolder();
    ASSERT_FALSE(folder.empty());
    struct stat info{};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask 077 covers the rights of group and others; none may be set, whether the folder was
    // made just now or was there already.
    EXPECT_EQ(info.st_mode & 077, 0u);
    EXPECT_EQ(info.st_uid, getuid());
}

TEST_F(Guards, ASecondStartAgainstAnOwnerThatAcceptsNothingLeavesItsSocketAlone)
{
    // The owner serves no events here, as if stopped; its listen queue is filled up.
    OCSingleInstance first(name);
    ASSERT_EQ(first.Create(128, 1, 0), 1);
    const std::string path = SocketPath();
    struct stat before{};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    std::vector<int> queued;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    // Connects until the listen queue refuses one. The bound of 4096 only ends the loop if that
    // does not happen, and the check of errno then fails the test.
    for (int i = 0; i < 4096; ++i) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(fd, 0);
        queued.push_back(fd);
        // Leaves the loop straight after the failed connect, so that errno still holds its reason
        // for the check below.
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) break;
    }
    ASSERT_EQ(errno, EAGAIN) << "the queue is full";

    {
        OCSingleInstance second(name);
        second.SetArguments({"prog", "/d.png"});
        // The held lock alone decides the answer 0. Failing to reach the owner must not make this
        // start remove the socket and listen in its place.
        EXPECT_EQ(second.Create(128, 1, 1), 0);
        EXPECT_FALSE(second.IsOwner());
    }
    struct stat after{};
    ASSERT_EQ(stat(path.c_str(), &after), 0) << "the owner's socket is still there";
    // A socket removed and created again would be a new file, so the inode is compared as well as
    // the path's existence.
    EXPECT_EQ(after.st_ino, before.st_ino);
    // The queued connections are closed before the owner serves events again, so it finds them
    // ended and can go on to the real start.
    for (int fd : queued) close(fd);

    first.SetReceiver([&](const OCHandOverRequest& r) { received.push_back(r); });
    EXPECT_EQ(SecondStart({"prog", "/e.png"}), 0);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().paths, std::vector<std::string>{"/e.png"});
}
