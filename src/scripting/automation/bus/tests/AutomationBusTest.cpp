// The automation objects on a private bus: calls and their error replies, property access, the
// documents' events reaching only the clients that got the document, enumerators released by
// their client or by its leaving the bus, and calls refused while a modal dialog is open.
#include "src/scripting/automation/bus/AutomationBus.h"
#include "src/scripting/automation/bus/ServedWhileOpen.h"

#include "platform/testing/ScratchFolder.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/scripting/automation/AutoApplication.h"
#include "src/scripting/automation/AutoDocuments.h"
#include "src/scripting/automation/testing/BusSignalRecorder.h"
#include "platform/testing/PrivateSessionBus.h"
#include "src/scripting/automation/testing/TestAutomationHost.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDialog>

#include <gtest/gtest.h>

namespace {

const QString kService = QString::fromLatin1(CAutomationBus::kServiceName);

// Server and clients live in this one thread, each on its own named connection to a private bus,
// so calls pass through the bus and the event loop as they would between programs.
class AutomationBusTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start";
        server = std::make_unique<CAutomationBus>(application, Connect("server"));
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override
    {
        // The server goes first, while its connection still works for unregistering. Qt keeps
        // connections by name, so without the closing below the next test would be given a
        // connection to this test's bus.
        server.reset();
        for (const char* name : {"server", "client", "other", "leaving"}) QDBusConnection::disconnectFromBus(name);
    }
    // Gives the connection already open under that name, or makes it; asking for "client" twice is
    // the same client to the server.
    QDBusConnection Connect(const char* name) { return QDBusConnection::connectToBus(bus.Address(), name); }
    QDBusMessage Call(const char* client, const QString& path, const char* interface, const char* member,
                      const QVariantList& args = {})
    {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, path, QLatin1String(interface), QLatin1String(member));
        call.setArguments(args);
        // BlockWithGui keeps the event loop turning while the call waits. The server has to answer
        // from this same thread, so a plain blocking call would wait in vain.
        return Connect(client).call(call, QDBus::BlockWithGui);
    }
    QDBusMessage Documents(const char* member, const QVariantList& args = {}, const char* client = "client")
    {
        return Call(client, "/Documents", "org.ondix.Lumivex.Documents", member, args);
    }
    QDBusMessage Document(const QString& path, const char* member, const QVariantList& args = {}, const char* client = "client")
    {
        return Call(client, path, "org.ondix.Lumivex.Document", member, args);
    }
    // An invalid value means Get, any other a Set that sends it wrapped as the third argument.
    QDBusMessage Property(const QString& path, const char* name, const QVariant& value = {})
    {
        QVariantList args{QStringLiteral("org.ondix.Lumivex.Document"), QLatin1String(name)};
        if (value.isValid()) args.append(QVariant::fromValue(QDBusVariant(value)));
        return Call("client", path, "org.freedesktop.DBus.Properties", value.isValid() ? "Set" : "Get", args);
    }
    static QString PathOf(const QDBusMessage& reply) { return reply.arguments().value(0).value<QDBusObjectPath>().path(); }
    static QVariant ValueOf(const QDBusMessage& reply) { return reply.arguments().value(0).value<QDBusVariant>().variant(); }
    // Opened through the template, not through automation, so no client is a holder of the
    // document yet.
    CTavrinDoc* OpenPicture(const std::string& name)
    {
        EXPECT_TRUE(WriteTestPicture(folder / name));
        return host.docTemplate.OpenDocumentFile(folder / name);
    }

    PrivateSessionBus bus;
    ScratchFolder folder{"lumvex-automation-bus"};
    CTestAutomationHost host;
    CAutoApplication application{host};
    std::unique_ptr<CAutomationBus> server;
};

// The texts come in as literals, not from AutomationErrors, so a changed constant fails the test
// as it would fail a client that compares it.
void ExpectError(const QDBusMessage& reply, const char* text)
{
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QLatin1String(CAutomationBus::kErrorName));
    EXPECT_EQ(reply.errorMessage(), QLatin1String(text));
}

TEST_F(AutomationBusTest, MembersAnswerAndFailWithTheirTexts)
{
    OpenPicture("first.png");
    OpenPicture("second.png");
    EXPECT_EQ(PathOf(Call("client", "/Application", "org.ondix.Lumivex.Application", "Documents")), "/Documents");
    EXPECT_EQ(Documents("Count").arguments().value(0).toInt(), 2);

    // The first object a client asks for gets serial 1; the second request, with a 16-bit index,
    // gives the same object and path.
    const QString first = PathOf(Documents("Item", {QVariant::fromValue(QDBusVariant(1))}));
    EXPECT_EQ(first, "/Documents/1");
    EXPECT_EQ(PathOf(Documents("Item", {QVariant::fromValue(QDBusVariant(QVariant::fromValue(short(1))))})), first);
    EXPECT_EQ(Property(first, "PathName").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(ValueOf(Property(first, "PathName")).toString().toStdString(), (folder / "first.png").string());
    // With two documents 0 and 3 lie outside the positions 1 to 2; the string and the 64-bit 1
    // name an existing position in a type that is not taken as an index.
    for (const QVariant& index : {QVariant(0), QVariant(3), QVariant(QStringLiteral("1")), QVariant(qlonglong(1))})
        ExpectError(Documents("Item", {QVariant::fromValue(QDBusVariant(index))}), "Could not find named element in the collection.");
    ExpectError(Documents("Open", {QString::fromStdString((folder / "missing.png").string()), 0}), "Failed to open document.");

    // 5 is written and 1 read back: the property keeps only whether it is on.
    Property(first, "FireSaveAsPathName", 5);
    EXPECT_EQ(ValueOf(Property(first, "FireSaveAsPathName")).toInt(), 1);
    EXPECT_EQ(Document(first, "Close", {0}).arguments().value(0).toInt(), 1);
    // The closed document's object still answers under its path, now with its failure texts.
    ExpectError(Document(first, "Save"), "Failed to save document.");
    ExpectError(Property(first, "PathName"), "GetPathName failed with an invalid document pointer.");
    // The extra argument makes the signature "i" where Save takes none, which is a bad call,
    // unlike a serial that no object has.
    EXPECT_EQ(Document(first, "Save", {1}).errorName(), "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_EQ(Document("/Documents/99", "Save").errorName(), "org.freedesktop.DBus.Error.UnknownMethod");

    // No client got document 2, yet its path is described, since introspect goes by the form of
    // the path.
    const QDBusMessage introspection =
        Call("client", "/Documents/2", "org.freedesktop.DBus.Introspectable", "Introspect");
    EXPECT_TRUE(introspection.arguments().value(0).toString().contains("OnSaveAsPathName"))
        << introspection.errorMessage().toStdString() << introspection.arguments().value(0).toString().toStdString();
}

// A peer's relative path would name a file in the program's own current folder: refused,
// with the path in the error, and nothing is written or read there.
TEST_F(AutomationBusTest, OpenAndSaveAsRefuseAPathThatIsNotAFullPath)
{
    OpenPicture("first.png");
    // The process id keeps test runs that share a current folder from seeing each other's file.
    const QString name = QStringLiteral("automation-relative-%1.png").arg(QCoreApplication::applicationPid());
    const QString first = PathOf(Documents("Item", {QVariant::fromValue(QDBusVariant(1))}));
    const QDBusMessage saved = Document(first, "SaveAs", {name});
    EXPECT_EQ(saved.errorName().toStdString(), "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_TRUE(saved.errorMessage().contains(name)) << saved.errorMessage().toStdString();
    // Server and test share one process and so one current folder, which is where a relative save
    // would show up.
    EXPECT_FALSE(std::filesystem::exists(name.toStdString()));
    const QDBusMessage opened = Documents("Open", {name, 0});
    EXPECT_EQ(opened.errorName().toStdString(), "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_TRUE(opened.errorMessage().contains(name)) << opened.errorMessage().toStdString();
}

TEST_F(AutomationBusTest, ADocumentsEventsReachOnlyTheClientsThatGotIt)
{
    CTavrinDoc* document = OpenPicture("held.png");
    // The document is open already, so Open gives that one and makes "client" its holder; "other"
    // listens on the same path without having got it.
    const QString path = PathOf(Documents("Open", {QString::fromStdString(document->GetPathName().string()), 0}));
    BusSignalRecorder holder, bystander;
    ASSERT_TRUE(holder.Listen(Connect("client"), path));
    ASSERT_TRUE(bystander.Listen(Connect("other"), path));

    // Saved by the program, not by a client's call: the events report these saves too.
    ASSERT_TRUE(CDocumentFile(*document, host.docTemplate).DoSave(document->GetPathName(), true));
    ProcessEventsUntil([&] { return !holder.heard.isEmpty(); });
    EXPECT_EQ(holder.heard, QStringList{"OnSave:1"});
    Documents("Count", {}, "other"); // a round trip: a signal sent to it would have come first
    EXPECT_TRUE(bystander.heard.isEmpty());

    Property(path, "FireSaveAsPathName", 1);
    host.prompts.answerYes = true;
    host.prompts.saveAsPath = folder / "elsewhere.png";
    ASSERT_TRUE(CDocumentFile(*document, host.docTemplate).DoSave({}, true));
    Document(path, "Close", {0});
    // One signal from the first save, two from the save under a new name and one from Close make
    // four.
    ProcessEventsUntil([&] { return holder.heard.size() >= 4; });
    EXPECT_EQ(holder.heard, (QStringList{"OnSave:1", "OnSaveAs:1",
                                         "OnSaveAsPathName:" + QString::fromStdString((folder / "elsewhere.png").string()),
                                         "OnClose:1"}));
}

TEST_F(AutomationBusTest, AnEnumeratorHoldsTheDocumentsOpenUntilReleasedOrItsClientLeaves)
{
    for (const char* name : {"a.png", "b.png", "c.png"}) OpenPicture(name);
    const QString enumerator = PathOf(Documents("_NewEnum"));
    const auto next = [&](uint count) {
        return Call("client", enumerator, "org.ondix.Lumivex.DocumentsEnum", "Next", {count}).arguments();
    };
    // Of three documents the first call takes two and is complete; the second asks for two, finds
    // one and says it is not.
    const QVariantList two = next(2);
    EXPECT_EQ(qdbus_cast<QList<QDBusObjectPath>>(two.value(0)).size(), 2);
    EXPECT_TRUE(two.value(1).toBool());
    const QVariantList rest = next(2);
    EXPECT_EQ(qdbus_cast<QList<QDBusObjectPath>>(rest.value(0)).size(), 1);
    EXPECT_FALSE(rest.value(1).toBool());

    const QString first = PathOf(Documents("Item", {QVariant::fromValue(QDBusVariant(1))}));
    // Close answers 1 here although the document stays open, so the count is what shows the lock
    // at work.
    EXPECT_EQ(Document(first, "Close", {0}).arguments().value(0).toInt(), 1);
    EXPECT_EQ(host.docTemplate.GetDocumentCount(), 3) << "the enumerator keeps it open";
    Call("client", enumerator, "org.ondix.Lumivex.DocumentsEnum", "Release");
    EXPECT_EQ(Document(first, "Close", {0}).arguments().value(0).toInt(), 1);
    EXPECT_EQ(host.docTemplate.GetDocumentCount(), 2);

    // The path is not kept: this enumerator is never released and can end only with its client.
    PathOf(Documents("_NewEnum", {}, "leaving"));
    // Position 1 is now the former second document, as the first one has closed.
    const QString second = PathOf(Documents("Item", {QVariant::fromValue(QDBusVariant(1))}));
    Document(second, "Close", {0});
    EXPECT_EQ(host.docTemplate.GetDocumentCount(), 2);
    QDBusConnection::disconnectFromBus("leaving");
    CAutoDocuments& documents = application.Documents();
    // The departure reaches the server as a signal, so the lock is polled with the event loop
    // running before Close is tried again.
    ProcessEventsUntil([&] { return !documents.IsCloseLocked(*host.docTemplate.GetDocument(0)); });
    Document(second, "Close", {0});
    EXPECT_EQ(host.docTemplate.GetDocumentCount(), 1) << "a client that left holds nothing";
}

TEST_F(AutomationBusTest, NothingIsServedWhileAModalDialogIsOpen)
{
    OpenPicture("busy.png");
    // Fetched before the dialog opens, because Item would be refused as well.
    const QString path = PathOf(Documents("Item", {QVariant::fromValue(QDBusVariant(1))}));
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    const QDBusMessage refused = Document(path, "Close", {0});
    EXPECT_EQ(refused.errorName(), "org.ondix.Lumivex.Error.Busy");
    EXPECT_EQ(host.docTemplate.GetDocumentCount(), 1);
    dialog.hide();
    EXPECT_EQ(Document(path, "Close", {0}).arguments().value(0).toInt(), 1);
    EXPECT_EQ(host.docTemplate.GetDocumentCount(), 0);
}

TEST_F(AutomationBusTest, AModalWindowMarkedAsHoldingNoDocumentLetsCallsThrough)
{
    OpenPicture("wizard.png");
    const QString path = PathOf(Documents("Item", {QVariant::fromValue(QDBusVariant(1))}));
    QDialog wizard;
    wizard.setModal(true);
    // The mark is the one difference from the refused dialog above.
    wizard.setProperty(kServedWhileOpen, true);
    wizard.show();
    EXPECT_EQ(Document(path, "Close", {0}).arguments().value(0).toInt(), 1);
    EXPECT_EQ(host.docTemplate.GetDocumentCount(), 0);
}

TEST_F(AutomationBusTest, ASecondServerDoesNotTakeTheName)
{
    // Another connection on the same bus, so the name is already owned and Start fails; it
    // withdraws its own objects, and the first server's stay.
    CAutomationBus second(application, Connect("other"));
    EXPECT_FALSE(second.Start());
    EXPECT_EQ(Documents("Count").type(), QDBusMessage::ReplyMessage) << "the first one still serves";
}

} // namespace
