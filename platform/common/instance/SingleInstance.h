#pragma once
// OCSingleInstance: lets one instance of a program run on a display with one settings folder.
// The first instance holds a lock on a file named after the program, the display and the
// settings folder (InstanceKey) in the user's runtime folder ($XDG_RUNTIME_DIR, else a folder
// of mode 0700 under /tmp) for as long as it lives, and listens on a local socket beside it;
// a later start finds the lock held, connects, hands over its verb (open or print) and its
// files, and learns that it must end. The socket is replaced only by the next holder of the
// lock, so never while its owner lives. The running instance receives the request on its UI
// thread.
#include "platform/win/Guid.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct OCHandOverRequest {
    GUID verb;
    std::vector<std::string> paths; // absolute, in the order given
};

class OCSingleInstance {
public:
    static const GUID kVerbAdd;   // open the files
    static const GUID kVerbPrint; // print the files

    // A guard for a program name (the socket's file name).
    explicit OCSingleInstance(std::string name);
    ~OCSingleInstance();
    OCSingleInstance(const OCSingleInstance&) = delete;
    OCSingleInstance& operator=(const OCSingleInstance&) = delete;

    // The guard of the running program, named after the application.
    static OCSingleInstance& Instance();

    // Takes the guard. Answers 1 when this process owns the program (also when the runtime
    // folder or the lock cannot be used: the program then runs unguarded) and 0 when another
    // instance owns it; with handOver set, that instance has then been sent this start's
    // request of at most maxPaths files when it answered. waitSeconds bounds the wait for the
    // other instance (0: 5 s).
    int Create(int maxPaths, int handOver, int waitSeconds);
    bool IsOwner() const;
    // After Create answered 0: true only when the owning instance answered that it took this
    // start's request (a stopped or overloaded owner takes nothing).
    bool HandedOver() const;

    // The command line the request is built from; by default the application's arguments.
    void SetArguments(std::vector<std::string> arguments);
    // Receives requests from later starts; requests that came before a receiver was set are
    // delivered to it from the event loop. An empty receiver queues requests again.
    void SetReceiver(std::function<void(const OCHandOverRequest&)> receiver);

    // The verb and files of a command line: switches start with '-'; "-p" and "-pt" print,
    // anything else opens; "-pt" is followed by one file and then printer settings.
    static OCHandOverRequest RequestFromArguments(const std::vector<std::string>& arguments, std::size_t maxPaths);
    // The folder of the socket; empty when no safe folder exists.
    static std::string RuntimeFolder();
    // The name of the guard's files for a program name: the name and a digest of the display
    // ($WAYLAND_DISPLAY and $DISPLAY) and the settings folder, so that a start on another
    // display, or with other settings, runs on its own instead of handing its files to an
    // instance its user may not see.
    static std::string InstanceKey(const std::string& name);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
