#pragma once
// What a client hears of one document object on the bus: its signals, as "member:argument".
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

class BusSignalRecorder : public QObject {
    Q_OBJECT
public:
    // Listens to the four document events of the object at the path; false when refused.
    bool Listen(QDBusConnection connection, const QString& path);
    QStringList heard;

public slots:
    void Heard(const QDBusMessage& message);
};
