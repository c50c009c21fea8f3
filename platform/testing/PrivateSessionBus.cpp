/*
 * The constructor writes a configuration, starts the daemon with it and reads the address the
 * daemon prints; the destructor ends the process.
 */
#include "platform/testing/PrivateSessionBus.h"

#include <QFile>

PrivateSessionBus::PrivateSessionBus()
{
    const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                   .arg(m_folder.filePath(QStringLiteral("socket")))
                   .toUtf8());
    // Closing flushes the configuration to disk before the daemon reads it.
    file.close();
    // Without forking, the daemon stays the process that m_daemon controls and can end.
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                                                  QStringLiteral("--config-file=") + config});
    if (!m_daemon.waitForStarted()) return;
    // Waits for a whole line; ends early when the daemon exits or stays silent for ten seconds.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateSessionBus::~PrivateSessionBus()
{
    if (m_daemon.state() == QProcess::NotRunning) return;
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000)) m_daemon.kill();
    // Also waits after a kill, so the process is gone before the folder with its socket is
    // removed.
    m_daemon.waitForFinished();
}
