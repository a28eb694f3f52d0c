#include "app/SingleInstance.h"

#include "common/ErrorLine.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>
#include <chrono>
#include <memory>

namespace lumivane {

namespace {

// How long a later start waits for the running program: it may be
// starting (fetching a feed) or ending (writing its settings).
constexpr int kStartTimeoutMilliseconds = 10000;
constexpr std::chrono::milliseconds kConnectTimeout{1000};
constexpr std::chrono::milliseconds kAnswerTimeout{3000};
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
            if (AskInstanceToShow(FLock.ChannelName(), kConnectTimeout, kAnswerTimeout))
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
    if (!FListener.Listen(FLock.ChannelName()))
        return false;
    auto* notifier = new QSocketNotifier(FListener.Descriptor(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::AcceptRequests);
    return true;
}

// Each connection is watched until its request line is complete, so that a
// slow peer never holds up the clock.
void SingleInstance::AcceptRequests() {
    while (std::unique_ptr<InstanceRequest> accepted = FListener.Accept()) {
        std::shared_ptr<InstanceRequest> request = std::move(accepted);
        auto* notifier = new QSocketNotifier(request->Descriptor(), QSocketNotifier::Read, this);
        // The request lives as long as this connection, which ends with the
        // notifier.
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier, request] {
            const InstanceRequest::TState state = request->Read();
            if (state == InstanceRequest::TState::Waiting)
                return;
            notifier->setEnabled(false);
            notifier->deleteLater();
            if (state == InstanceRequest::TState::Show) {
                emit showRequested();
                request->Answer();
            }
        });
    }
}

} // namespace lumivane
