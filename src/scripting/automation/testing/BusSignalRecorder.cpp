/*
 * Turns the bus signals of one document object into strings that a test can compare in order of
 * arrival.
 */
#include "src/scripting/automation/testing/BusSignalRecorder.h"

bool BusSignalRecorder::Listen(QDBusConnection connection, const QString& path)
{
    bool listening = true;
    // The &= does not stop at a refusal, so the remaining signals are still connected.
    for (const char* signal : {"OnClose", "OnSave", "OnSaveAs", "OnSaveAsPathName"})
        listening &= connection.connect(QStringLiteral("org.ondix.Lumivex"), path, QStringLiteral("org.ondix.Lumivex.Document"),
                                        QLatin1String(signal), this, SLOT(Heard(QDBusMessage)));
    return listening;
}

void BusSignalRecorder::Heard(const QDBusMessage& message)
{
    // A signal without arguments gives an empty text after the colon, as in "OnSave:".
    heard.push_back(message.member() + ":" + message.arguments().value(0).toString());
}
