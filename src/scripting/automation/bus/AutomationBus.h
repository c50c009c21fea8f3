#pragma once
// CAutomationBus: the automation objects on a D-Bus connection under one service name. The
// application is /Application, the documents /Documents, a document a client got
// /Documents/<n> and an enumerator /Documents/Enum/<n> (n a serial never reused). Members keep
// their names and arguments; a failure is an error reply carrying its text; a document's events
// are signals of its object, sent to the clients that got it. Only callers running as this
// user are served, and nothing is served while a modal dialog is open, since a call could
// otherwise close the document the dialog works on (except under a window marked
// kServedWhileOpen, which works on none). An enumerator ends on its Release or when
// its client leaves the bus.
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>

#include <map>
#include <memory>
#include <set>

class CAutoApplication;
class CAutoDocument;
class CAutoDocumentsEnum;
class QDBusMessage;
class QDBusServiceWatcher;
enum class AutoEvent;

class CAutomationBus : public QDBusVirtualObject {
public:
    static constexpr const char* kServiceName = "org.ondix.Lumivex";
    static constexpr const char* kErrorName = "org.ondix.Lumivex.Error.Failed";

    CAutomationBus(CAutoApplication& application, QDBusConnection connection);
    ~CAutomationBus() override;

    // Registers the objects and takes the service name; false (nothing registered) when the
    // name is someone else's or the connection is not open.
    bool Start();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    struct Enumerator {
        std::unique_ptr<CAutoDocumentsEnum> enumerator;
        QString owner;
    };

    void Dispatch(const QDBusMessage& message);
    void CallApplication(const QDBusMessage& message);
    void CallDocuments(const QDBusMessage& message);
    void CallDocument(const QDBusMessage& message, CAutoDocument& document);
    // Answers an error naming a path argument that is not a full path; true when it did.
    bool RefusesPath(const QDBusMessage& message, const QVariant& path);
    void CallDocumentProperty(const QDBusMessage& message, CAutoDocument& document);
    void CallEnumerator(const QDBusMessage& message, int serial);
    // The object path of the document's object; the caller is told its events from now on.
    QString Hand(CAutoDocument& document, const QString& client);
    QString AddEnumerator(std::unique_ptr<CAutoDocumentsEnum> enumerator, const QString& owner);
    bool CallerIsThisUser(const QString& sender);
    void OnEvent(const CAutoDocument& document, AutoEvent event, const QString& path);
    void OnClientGone(const QString& client);
    void Reply(const QDBusMessage& call, const QVariantList& values);
    void Fail(const QDBusMessage& call, const QString& name, const QString& text);

    CAutoApplication& m_application;
    QDBusConnection m_connection;
    QDBusServiceWatcher* m_watcher;
    bool m_registered = false;
    bool m_serving = false;
    std::map<int, Enumerator> m_enumerators;
    int m_nextEnumerator = 1;
    // Per document object, the clients that got it.
    std::map<int, std::set<QString>> m_holders;
    std::map<QString, bool> m_callerChecked;
};
