// Calls to the automation objects' D-Bus interface as a client makes them: the input chooses an
// object, an interface, a member and arguments of the bus's types; the call goes through a
// private bus to the program's objects, which answer it with a reply or an error. Plain string
// arguments are names of the interface or paths inside a folder of the run's own, so that Open
// and SaveAs reach no other file; free text only comes inside variants (property values). The documents a call made are closed before the next input.
#include "fuzz/FuzzDockFarm.h"
#include "fuzz/FuzzSupport.h"
#include "platform/testing/PrivateSessionBus.h"
#include "src/scripting/automation/AutoApplication.h"
#include "src/scripting/automation/bus/AutomationBus.h"
#include "src/scripting/automation/testing/TestAutomationHost.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QStringList>

#include <memory>
#include <span>

namespace {

const char* const kObjects[] = {"/Application", "/Documents", "/Documents/1", "/Documents/2",
                                "/Documents/Enum/1", "/Documents/Enum/2", "/Documents/01", "/"};
const char* const kInterfaces[] = {"org.ondix.Lumivex.Application", "org.ondix.Lumivex.Documents",
                                   "org.ondix.Lumivex.Document", "org.ondix.Lumivex.DocumentsEnum",
                                   "org.freedesktop.DBus.Properties", "org.ondix.Lumivex.Other"};
const char* const kMembers[] = {"Show", "Documents", "_NewEnum", "Item", "Count",  "Add",   "Open",    "Close",
                                "Save", "SaveAs",    "Get",      "Set",  "Next",   "Skip",  "Reset",   "Clone",
                                "Release", "PathName", "Title", "FireSaveAsPathName", "SaveAsMsg", "Other"};

// The input a byte at a time; zeros once it is used up.
class CInputReader {
public:
    explicit CInputReader(std::span<const std::uint8_t> input) : m_input(input) {}
    bool AtEnd() const { return m_next >= m_input.size(); }
    std::uint8_t Byte() { return AtEnd() ? 0 : m_input[m_next++]; }
    std::int32_t Int()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | Byte();
        return std::int32_t(value);
    }
    template <std::size_t N>
    const char* Pick(const char* const (&choices)[N])
    {
        return choices[Byte() % N];
    }
    // Up to 31 printable characters of the input, without separators.
    QString Text()
    {
        QString text;
        for (int length = Byte() % 32; length > 0; --length) {
            const char c = char(Byte());
            text += c > ' ' && c < 127 && c != '/' && c != '\\' ? QChar(c) : QChar('_');
        }
        return text;
    }

private:
    std::span<const std::uint8_t> m_input;
    std::size_t m_next = 0;
};

// The program's objects on a private bus, with a client connection of their own.
struct CAutomationServer {
    Fuzz::COffscreenApplication application;
    PrivateSessionBus bus;
    CTestAutomationHost host;
    CAutoApplication automation{host};
    std::unique_ptr<CAutomationBus> server;
    QDBusConnection client{QString()};
    QString folder = QString::fromStdString(Fuzz::PrivatePath("documents").string());

    CAutomationServer()
    {
        Fuzz::Check(!bus.Address().isEmpty(), "the private bus starts");
        server = std::make_unique<CAutomationBus>(automation, QDBusConnection::connectToBus(bus.Address(), "fuzz-server"));
        Fuzz::Check(server->Start(), "the automation objects take the bus");
        client = QDBusConnection::connectToBus(bus.Address(), "fuzz-client");
        std::filesystem::create_directories(folder.toStdString());
    }
    QVariant Argument(CInputReader& input)
    {
        switch (input.Byte() % 9) {
        case 0: return input.Int();
        case 1: return std::uint32_t(input.Int());
        case 2: return bool(input.Byte() & 1);
        case 3: return folder + "/f" + input.Text(); // never ".."
        case 4: return QLatin1String(input.Byte() & 1 ? input.Pick(kInterfaces) : input.Pick(kMembers));
        case 5: return QVariant::fromValue(QDBusVariant(input.Int()));
        case 6: return QVariant::fromValue(QDBusVariant(input.Text()));
        case 7: return QVariant::fromValue(QDBusObjectPath(QLatin1String(input.Pick(kObjects))));
        default: return QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(QLatin1String(input.Pick(kObjects)))});
        }
    }
    void CloseDocuments()
    {
        while (host.docTemplate.GetDocumentCount() > 0) host.docTemplate.CloseDocument(host.docTemplate.GetDocument(0));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CAutomationServer program;
    const Fuzz::CInputScope run(size);
    CInputReader input({data, size});
    // A few calls an input, so that later calls reach what earlier ones made.
    QStringList handed; // the objects the replies named
    for (int calls = 0; calls < 4 && !input.AtEnd(); ++calls) {
        const std::size_t object = input.Byte() % (std::size(kObjects) + handed.size());
        const QString path = object < std::size(kObjects) ? QLatin1String(kObjects[object]) : handed[int(object - std::size(kObjects))];
        // One read a statement: the order of a call's arguments is not the order they are read.
        const QString interface = QLatin1String(input.Pick(kInterfaces));
        const QString member = QLatin1String(input.Pick(kMembers));
        QDBusMessage call =
            QDBusMessage::createMethodCall(QLatin1String(CAutomationBus::kServiceName), path, interface, member);
        QVariantList arguments;
        for (int count = input.Byte() % 4; count > 0; --count) arguments.append(program.Argument(input));
        call.setArguments(arguments);
        const QDBusMessage reply = program.client.call(call, QDBus::BlockWithGui, 5000);
        Fuzz::Check(reply.type() == QDBusMessage::ReplyMessage ||
                        (reply.type() == QDBusMessage::ErrorMessage &&
                         reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NoReply")),
                    "a call is answered");
        for (const QVariant& value : reply.arguments())
            if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) handed.append(value.value<QDBusObjectPath>().path());
    }
    program.CloseDocuments();
    return 0;
}
