/*
 * Serves the automation objects over D-Bus from one virtual object registered at the root.
 * handleMessage turns away other users' calls and calls that come while the program is busy,
 * Dispatch picks the object by path and interface, and the Call methods match member and signature
 * before they read arguments. Documents are named by their serial, and handing one out also enrols
 * the caller for its events, which OnEvent sends client by client. When a client leaves the bus,
 * OnClientGone drops what was kept for it.
 */
#include "src/scripting/automation/bus/AutomationBus.h"

#include "src/scripting/automation/AutoApplication.h"
#include "src/scripting/automation/AutoDocuments.h"
#include "src/scripting/automation/bus/ServedWhileOpen.h"

#include <filesystem>
#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QStringList>
#include <QWidget>

#include <unistd.h>

namespace {
constexpr const char* kApplicationInterface = "org.ondix.Lumivex.Application";
constexpr const char* kDocumentsInterface = "org.ondix.Lumivex.Documents";
constexpr const char* kDocumentInterface = "org.ondix.Lumivex.Document";
constexpr const char* kEnumInterface = "org.ondix.Lumivex.DocumentsEnum";
constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";
// This prefix also begins the enumerator paths, yet the two kinds do not mix: under it
// "/Documents/Enum/3" leaves "Enum/3", which SerialOf reads as 0.
constexpr const char* kDocumentPrefix = "/Documents/";
constexpr const char* kEnumPrefix = "/Documents/Enum/";

// Nothing ties these descriptions to the code: the Call methods compare member names and
// signatures of their own, so a member or argument type changed here has to be changed there too.
const char* const kApplicationXml = R"(<interface name="org.ondix.Lumivex.Application">
  <method name="Show"><arg name="bVisible" type="i" direction="in"/></method>
  <method name="Documents"><arg name="ppIDocs" type="o" direction="out"/></method>
</interface>)";
const char* const kDocumentsXml = R"(<interface name="org.ondix.Lumivex.Documents">
  <method name="_NewEnum"><arg name="ppUnkEnum" type="o" direction="out"/></method>
  <method name="Item"><arg name="v" type="v" direction="in"/><arg name="ppDoc" type="o" direction="out"/></method>
  <method name="Count"><arg name="plRes" type="i" direction="out"/></method>
  <method name="Add"><arg name="bMakeVisible" type="i" direction="in"/><arg name="ppDoc" type="o" direction="out"/></method>
  <method name="Open"><arg name="bstrPathName" type="s" direction="in"/><arg name="bMakeVisible" type="i" direction="in"/><arg name="ppDoc" type="o" direction="out"/></method>
</interface>)";
const char* const kDocumentXml = R"(<interface name="org.ondix.Lumivex.Document">
  <method name="Close"><arg name="bSaveChanges" type="i" direction="in"/><arg name="bSuccess" type="i" direction="out"/></method>
  <method name="Save"><arg name="bSuccess" type="i" direction="out"/></method>
  <method name="SaveAs"><arg name="bstrPathName" type="s" direction="in"/><arg name="bSuccess" type="i" direction="out"/></method>
  <property name="PathName" type="s" access="read"/>
  <property name="Title" type="s" access="readwrite"/>
  <property name="FireSaveAsPathName" type="i" access="readwrite"/>
  <property name="SaveAsMsg" type="s" access="readwrite"/>
  <signal name="OnClose"><arg name="bModified" type="i"/></signal>
  <signal name="OnSave"><arg name="bModified" type="i"/></signal>
  <signal name="OnSaveAs"><arg name="bModified" type="i"/></signal>
  <signal name="OnSaveAsPathName"><arg name="PathName" type="s"/></signal>
</interface>)";
const char* const kEnumXml = R"(<interface name="org.ondix.Lumivex.DocumentsEnum">
  <method name="Next"><arg name="celt" type="u" direction="in"/><arg name="rgVar" type="ao" direction="out"/><arg name="bComplete" type="b" direction="out"/></method>
  <method name="Skip"><arg name="celt" type="u" direction="in"/></method>
  <method name="Reset"/>
  <method name="Clone"><arg name="ppEnum" type="o" direction="out"/></method>
  <method name="Release"/>
</interface>)";

// The serial at the end of a path under the prefix; 0 when the rest is not a plain number.
int SerialOf(const QString& path, const char* prefix)
{
    if (!path.startsWith(QLatin1String(prefix))) return 0;
    const QString rest = path.mid(int(qstrlen(prefix)));
    bool ok = false;
    const int serial = rest.toInt(&ok);
    // Writing the number back and comparing gives an object a single path: "/Documents/7" is
    // serial 7, while "/Documents/07" also parses as 7 but is written back as "7" and gives 0.
    return ok && serial > 0 && QString::number(serial) == rest ? serial : 0;
}

// An index a collection takes: a 16- or 32-bit integer; anything else is none.
std::optional<long long> IndexOf(const QVariant& value)
{
    const int type = value.metaType().id();
    if (type == QMetaType::Short || type == QMetaType::Int) return value.toLongLong();
    return std::nullopt;
}
} // namespace

// The watcher starts with no names; they are added as clients call, get documents or make
// enumerators. It is built on m_connection, which therefore has to stay declared before it, and it
// belongs to this object as its parent.
CAutomationBus::CAutomationBus(CAutoApplication& application, QDBusConnection connection)
    : m_application(application), m_connection(std::move(connection)),
      m_watcher(new QDBusServiceWatcher({}, m_connection, QDBusServiceWatcher::WatchForUnregistration, this))
{
    QObject::connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
                     [this](const QString& client) { OnClientGone(client); });
    // The listener captures this, so the destructor has to take it back before the object goes.
    m_application.Documents().SetEventListener([this](const CAutoDocument& document, AutoEvent event, const std::string& path) {
        OnEvent(document, event, QString::fromStdString(path));
    });
}

CAutomationBus::~CAutomationBus()
{
    m_application.Documents().SetEventListener({});
    // Enumerators refer to the collection and hold its lock, so they end here, while the
    // application still exists.
    m_enumerators.clear();
    // Without a successful Start nothing of ours is registered, and the service name may belong to
    // another program.
    if (!m_registered) return;
    m_connection.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
    m_connection.unregisterService(QLatin1String(kServiceName));
}

bool CAutomationBus::Start()
{
    if (!m_connection.isConnected()) return false;
    // SubPath routes the paths below the root to this object too, so new documents and enumerators
    // need no registration of their own.
    if (!m_connection.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SubPath)) return false;
    // The name comes last: a client that sees it appear finds the objects already in place. If the
    // name cannot be had, the objects are withdrawn again so that a failed Start leaves nothing
    // behind.
    if (!m_connection.registerService(QLatin1String(kServiceName))) {
        m_connection.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
        return false;
    }
    m_registered = true;
    return true;
}

// Goes by the form of the path alone and does not look up the serial, so a document path is
// described whether or not an object of that serial was made.
QString CAutomationBus::introspect(const QString& path) const
{
    if (path == QLatin1String("/")) return QStringLiteral("<node name=\"Application\"/><node name=\"Documents\"/>");
    if (path == QLatin1String("/Application")) return QLatin1String(kApplicationXml);
    if (path == QLatin1String("/Documents")) return QLatin1String(kDocumentsXml);
    if (SerialOf(path, kEnumPrefix)) return QLatin1String(kEnumXml);
    if (SerialOf(path, kDocumentPrefix)) return QLatin1String(kDocumentXml);
    return {};
}

// True means the call was answered here, false leaves it to Qt. Introspection and pings pass
// before the checks, so they work even while the program is busy.
bool CAutomationBus::handleMessage(const QDBusMessage& message, const QDBusConnection&)
{
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    // Qt answers introspection and pings from introspect().
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Introspectable") ||
        message.interface() == QLatin1String("org.freedesktop.DBus.Peer"))
        return false;
    if (!CallerIsThisUser(message.service())) {
        Fail(message, QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
             QStringLiteral("Only programs of the same user may use this program."));
        return true;
    }
    // A call made while a dialog waits, or from inside another call's event loop, would work on
    // documents that code up the stack still holds; a modal window marked as holding none does
    // not stop the calls.
    const QWidget* modal = QApplication::activeModalWidget();
    // A window without the mark gives an invalid property value, which reads as false, so calls
    // are refused unless the window was marked.
    if (m_serving || (modal && !modal->property(kServedWhileOpen).toBool())) {
        Fail(message, QStringLiteral("org.ondix.Lumivex.Error.Busy"), QStringLiteral("The program is busy."));
        return true;
    }
    // Set for the whole of Dispatch: should a member run an event loop, calls that arrive in it
    // find the flag and get the Busy error.
    m_serving = true;
    Dispatch(message);
    m_serving = false;
    return true;
}

// Path and interface must both fit. A call that names no interface, which D-Bus allows, matches
// nothing here and ends in the UnknownMethod error.
void CAutomationBus::Dispatch(const QDBusMessage& message)
{
    const QString path = message.path();
    const QString interface = message.interface();
    if (path == QLatin1String("/Application") && interface == QLatin1String(kApplicationInterface))
        return CallApplication(message);
    if (path == QLatin1String("/Documents") && interface == QLatin1String(kDocumentsInterface))
        return CallDocuments(message);
    if (const int serial = SerialOf(path, kEnumPrefix); serial && interface == QLatin1String(kEnumInterface))
        return CallEnumerator(message, serial);
    // FindObject also gives the object of a closed document, so a client still holding its path
    // hears from the object itself what failed; a serial never made falls through to the error
    // below.
    if (const int serial = SerialOf(path, kDocumentPrefix)) {
        if (CAutoDocument* document = m_application.Documents().FindObject(serial)) {
            if (interface == QLatin1String(kDocumentInterface)) return CallDocument(message, *document);
            if (interface == QLatin1String(kPropertiesInterface)) return CallDocumentProperty(message, *document);
        }
    }
    Fail(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
         QStringLiteral("No such member %1.%2 at %3").arg(interface, message.member(), path));
}

// Sends the error itself, so a caller that gets true must return without replying again.
// "/tmp/a.png" passes, while "a.png", "~/a.png" and an empty string are refused.
bool CAutomationBus::RefusesPath(const QDBusMessage& message, const QVariant& path)
{
    // A peer's relative path would name a file in whatever folder the program runs in.
    if (std::filesystem::path(path.toString().toStdString()).is_absolute()) return false;
    Fail(message, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
         QStringLiteral("Not a full path: \"%1\"").arg(path.toString()));
    return true;
}

void CAutomationBus::CallApplication(const QDBusMessage& message)
{
    const QString member = message.member();
    const QVariantList args = message.arguments();
    // The signature is compared before args is read: with "i" there is exactly one argument and it
    // is an int. The other Call methods rely on the same order.
    if (member == QLatin1String("Show") && message.signature() == QLatin1String("i")) {
        if (m_application.Show(args[0].toInt())) return Reply(message, {});
        return Fail(message, QLatin1String(kErrorName), {});
    }
    if (member == QLatin1String("Documents") && message.signature().isEmpty()) {
        m_application.Documents();
        return Reply(message, {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/Documents")))});
    }
    Fail(message, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), member);
}

void CAutomationBus::CallDocuments(const QDBusMessage& message)
{
    CAutoDocuments& documents = m_application.Documents();
    const QString member = message.member();
    const QString signature = message.signature();
    const QVariantList args = message.arguments();
    AutoResult<CAutoDocument*> found;
    if (member == QLatin1String("_NewEnum") && signature.isEmpty())
        return Reply(message, {QVariant::fromValue(QDBusObjectPath(AddEnumerator(documents.NewEnum(), message.service())))});
    // Narrowed to int because Qt takes the type on the wire from the type of the value, and the
    // description promises "i".
    if (member == QLatin1String("Count") && signature.isEmpty()) return Reply(message, {int(documents.Count())});
    // The argument arrives wrapped as a D-Bus variant and is unwrapped before its type is judged.
    // A wrong type becomes no index, which Item reports as not found, not as a bad argument.
    if (member == QLatin1String("Item") && signature == QLatin1String("v"))
        found = documents.Item(IndexOf(args[0].value<QDBusVariant>().variant()));
    else if (member == QLatin1String("Add") && signature == QLatin1String("i"))
        found = documents.Add(args[0].toInt());
    else if (member == QLatin1String("Open") && signature == QLatin1String("si")) {
        if (RefusesPath(message, args[0])) return;
        found = documents.Open(args[0].toString().toStdString(), args[1].toInt());
    }
    else
        return Fail(message, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), member);
    if (found.Failed()) return Fail(message, QLatin1String(kErrorName), QString::fromStdString(found.error));
    Reply(message, {QVariant::fromValue(QDBusObjectPath(Hand(*found.value, message.service())))});
}

void CAutomationBus::CallDocument(const QDBusMessage& message, CAutoDocument& document)
{
    const QString member = message.member();
    const QString signature = message.signature();
    const QVariantList args = message.arguments();
    AutoResult<long> result;
    if (member == QLatin1String("Close") && signature == QLatin1String("i")) result = document.Close(args[0].toInt());
    else if (member == QLatin1String("Save") && signature.isEmpty()) result = document.Save();
    else if (member == QLatin1String("SaveAs") && signature == QLatin1String("s")) {
        if (RefusesPath(message, args[0])) return;
        result = document.SaveAs(args[0].toString().toStdString());
    }
    else return Fail(message, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), member);
    if (result.Failed()) return Fail(message, QLatin1String(kErrorName), QString::fromStdString(result.error));
    Reply(message, {int(result.value)});
}

void CAutomationBus::CallDocumentProperty(const QDBusMessage& message, CAutoDocument& document)
{
    const QString member = message.member();
    const QVariantList args = message.arguments();
    // Get must return its value wrapped in a variant and Set returns nothing, so an invalid value
    // stands for the empty reply. A failure is checked first, and the value beside it is then
    // ignored.
    const auto answer = [&](const auto& result, const QVariant& value) {
        if (result.Failed()) return Fail(message, QLatin1String(kErrorName), QString::fromStdString(result.error));
        Reply(message, value.isValid() ? QVariantList{QVariant::fromValue(QDBusVariant(value))} : QVariantList{});
    };
    // Get brings the interface and the property name, Set the new value as well. GetAll is not
    // among them and gets InvalidArgs.
    const bool get = member == QLatin1String("Get") && message.signature() == QLatin1String("ss");
    const bool set = member == QLatin1String("Set") && message.signature() == QLatin1String("ssv");
    if ((!get && !set) || args[0].toString() != QLatin1String(kDocumentInterface))
        return Fail(message, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), member);
    const QString name = args[1].toString();
    // Only Set has a third argument; reading args[2] for a Get would run past the list.
    const QVariant value = set ? args[2].value<QDBusVariant>().variant() : QVariant();
    if (name == QLatin1String("PathName") && get) {
        const auto result = document.GetPathName();
        return answer(result, QString::fromStdString(result.value));
    }
    if (name == QLatin1String("Title") && get) {
        const auto result = document.GetTitle();
        return answer(result, QString::fromStdString(result.value));
    }
    if (name == QLatin1String("SaveAsMsg") && get) {
        const auto result = document.GetSaveAsMsg();
        return answer(result, QString::fromStdString(result.value));
    }
    if (name == QLatin1String("FireSaveAsPathName") && get) {
        const auto result = document.GetFireSaveAsPathName();
        return answer(result, int(result.value));
    }
    // A value of the wrong type, a write to PathName and an unknown name match no branch and end
    // in the InvalidArgs error that names the property.
    if (name == QLatin1String("Title") && set && value.metaType().id() == QMetaType::QString)
        return answer(document.PutTitle(value.toString().toStdString()), {});
    if (name == QLatin1String("SaveAsMsg") && set && value.metaType().id() == QMetaType::QString)
        return answer(document.PutSaveAsMsg(value.toString().toStdString()), {});
    if (name == QLatin1String("FireSaveAsPathName") && set && value.metaType().id() == QMetaType::Int)
        return answer(document.PutFireSaveAsPathName(value.toInt()), {});
    Fail(message, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), name);
}

void CAutomationBus::CallEnumerator(const QDBusMessage& message, int serial)
{
    const auto it = m_enumerators.find(serial);
    const QString member = message.member();
    const QString signature = message.signature();
    if (it == m_enumerators.end())
        return Fail(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"), message.path());
    CAutoDocumentsEnum& enumerator = *it->second.enumerator;
    if (member == QLatin1String("Next") && signature == QLatin1String("u")) {
        const CAutoDocumentsEnum::Fetched fetched = enumerator.Next(message.arguments()[0].toUInt());
        QList<QDBusObjectPath> paths;
        // Each document goes through Hand, so a client that only enumerates is told their events
        // too.
        for (CAutoDocument* document : fetched.documents) paths.append(QDBusObjectPath(Hand(*document, message.service())));
        return Reply(message, {QVariant::fromValue(paths), fetched.complete});
    }
    if (member == QLatin1String("Skip") && signature == QLatin1String("u")) {
        enumerator.Skip(message.arguments()[0].toUInt());
        return Reply(message, {});
    }
    if (member == QLatin1String("Reset") && signature.isEmpty()) {
        enumerator.Reset();
        return Reply(message, {});
    }
    if (member == QLatin1String("Clone") && signature.isEmpty())
        return Reply(message, {QVariant::fromValue(QDBusObjectPath(AddEnumerator(enumerator.Clone(), message.service())))});
    if (member == QLatin1String("Release") && signature.isEmpty()) {
        // Destroys the enumerator and with it its hold on the lock; the iterator and the reference
        // to it are dangling from here, so only message is used afterwards.
        m_enumerators.erase(it);
        return Reply(message, {});
    }
    Fail(message, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), member);
}

// A client is added once per document however often it asks; insert tells whether it is new.
// Serial 3 gives "/Documents/3".
QString CAutomationBus::Hand(CAutoDocument& document, const QString& client)
{
    if (m_holders[document.GetSerial()].insert(client).second) m_watcher->addWatchedService(client);
    return QLatin1String(kDocumentPrefix) + QString::number(document.GetSerial());
}

QString CAutomationBus::AddEnumerator(std::unique_ptr<CAutoDocumentsEnum> enumerator, const QString& owner)
{
    // Counting on instead of filling gaps keeps a released path dead: after 1 is released the next
    // enumerator is 2, so an old path cannot reach it.
    const int serial = m_nextEnumerator++;
    m_enumerators[serial] = {std::move(enumerator), owner};
    m_watcher->addWatchedService(owner);
    return QLatin1String(kEnumPrefix) + QString::number(serial);
}

// The bus itself is asked for the user id behind the sender's name, and the answer is kept so that
// later calls need not wait for that query. An invalid reply counts as another user.
bool CAutomationBus::CallerIsThisUser(const QString& sender)
{
    const auto known = m_callerChecked.find(sender);
    if (known != m_callerChecked.end()) return known->second;
    const QDBusReply<uint> uid = m_connection.interface()->serviceUid(sender);
    const bool same = uid.isValid() && uid.value() == uint(getuid());
    m_callerChecked[sender] = same;
    m_watcher->addWatchedService(sender);
    return same;
}

void CAutomationBus::OnEvent(const CAutoDocument& document, AutoEvent event, const QString& path)
{
    // Indexed by the event's number, so the order has to follow AutoEvent; slot 0 is a blank.
    static const char* const kNames[] = {"", "OnClose", "OnSave", "OnSaveAs", "OnSaveAsPathName"};
    const auto holders = m_holders.find(document.GetSerial());
    if (holders == m_holders.end()) return;
    // OnSaveAsPathName carries the path; the other events send a constant 1 as their bModified.
    const QVariant argument = event == AutoEvent::OnSaveAsPathName ? QVariant(path) : QVariant(1);
    for (const QString& client : holders->second) {
        QDBusMessage signal = QDBusMessage::createTargetedSignal(
            client, QLatin1String(kDocumentPrefix) + QString::number(document.GetSerial()),
            QLatin1String(kDocumentInterface), QLatin1String(kNames[int(event)]));
        signal << argument;
        m_connection.send(signal);
    }
}

void CAutomationBus::OnClientGone(const QString& client)
{
    m_watcher->removeWatchedService(client);
    m_callerChecked.erase(client);
    for (auto& [serial, holders] : m_holders) holders.erase(client);
    // Ending the client's enumerators lets go of their locks, so a client that quits without
    // Release does not keep documents open.
    std::erase_if(m_enumerators, [&](const auto& entry) { return entry.second.owner == client; });
}

void CAutomationBus::Reply(const QDBusMessage& call, const QVariantList& values)
{
    QDBusMessage reply = call.createReply(values);
    m_connection.send(reply);
}

void CAutomationBus::Fail(const QDBusMessage& call, const QString& name, const QString& text)
{
    m_connection.send(call.createErrorReply(name, text));
}
