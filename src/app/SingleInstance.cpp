#include "app/SingleInstance.h"

#include "app/settings/ErrorLine.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace lumivane {

namespace {

constexpr const char* kShowRequest = "show\n";
constexpr const char* kShowAnswer = "ok\n";
// A request is one short line; a peer that sends more is not this program.
constexpr qint64 kMaxRequestLength = 64;
// How long a later start waits for the running program: it may be
// starting (fetching a feed) or ending (writing its settings).
constexpr int kStartTimeoutMilliseconds = 10000;
constexpr int kConnectMilliseconds = 1000;
constexpr int kAnswerMilliseconds = 3000;
constexpr int kRetryMilliseconds = 50;

} // namespace

SingleInstance::SingleInstance(const std::string& settingsFile, QObject* parent)
    : QObject(parent), FSettingsFile(settingsFile), FLock(settingsFile) {}

SingleInstance::TStart SingleInstance::Start() {
    const QDeadlineTimer deadline(kStartTimeoutMilliseconds);
    for (;;) {
        switch (FLock.TryAcquire()) {
        case InstanceLock::TResult::Acquired:
            // Without a channel later starts find no answer, but they
            // still cannot run beside this one.
            if (!Listen())
                WriteErrorLine("Weitere Starts erreichen dieses Programm nicht");
            return TStart::Only;
        case InstanceLock::TResult::Unavailable:
            WriteErrorLine("Ohne Sperre gestartet: ein zweiter Start mit derselben "
                           "Einstellungsdatei wird nicht verhindert");
            return TStart::Unguarded;
        case InstanceLock::TResult::HeldByAnother:
            if (AskRunningToShow())
                return TStart::HandedOver;
            break;
        }
        if (deadline.hasExpired()) {
            WriteErrorLine("Das Programm läuft schon mit " + FSettingsFile +
                           ", antwortet aber nicht");
            return TStart::NoAnswer;
        }
        QThread::msleep(kRetryMilliseconds);
    }
}

bool SingleInstance::Listen() {
    const QString name = QString::fromStdString(FLock.ChannelName());
    // What a crashed holder left is only a name now: the lock is ours.
    QLocalServer::removeServer(name);
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(name))
        return false;
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = FServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (!PeerIsThisUser(static_cast<int>(socket->socketDescriptor()))) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Answer(socket); });
            Answer(socket);
        }
    });
    return true;
}

void SingleInstance::Answer(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequestLength)
            socket->abort();
        return;
    }
    if (socket->readLine(kMaxRequestLength) == kShowRequest) {
        emit showRequested();
        socket->write(kShowAnswer);
        socket->flush();
    }
    socket->disconnectFromServer();
}

bool SingleInstance::AskRunningToShow() {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(FLock.ChannelName()));
    if (!socket.waitForConnected(kConnectMilliseconds))
        return false;
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(kConnectMilliseconds))
        return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(kAnswerMilliseconds))
            return false;
    return socket.readLine(kMaxRequestLength) == kShowAnswer;
}

} // namespace lumivane
