#pragma once

#include "platform/InstanceChannel.h"
#include "platform/InstanceLock.h"

#include <QObject>
#include <string>

namespace lumivane {

// One running program per settings file. The first start takes the lock
// and listens on a local socket; a later start asks it to show its windows
// and ends, so that two programs never overwrite each other's settings.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class TStart {
        Only,       // this is the program on the settings file
        Unguarded,  // no lock can be made here: runs like a program of its own
        HandedOver, // the running program was asked to show its windows
        NoAnswer,   // another one holds the file but does not answer
    };

    explicit SingleInstance(const std::string& settingsFile, QObject* parent = nullptr);

    // Takes the settings file or hands over to the program that has it. A
    // program that is just starting or ending is waited for a few seconds.
    TStart Start();

signals:
    // Another start of the program asks for the windows.
    void showRequested();

private:
    bool Listen();
    void AcceptRequests();

    std::string FSettingsFile;
    InstanceLock FLock;
    InstanceListener FListener;
};

} // namespace lumivane
