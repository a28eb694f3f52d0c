/*
 * Hands out Qt's own X connection and puts off flushing it until the event loop is about to block.
 */
#include "platform/x11/X11Connection.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <xcb/xcb.h>

namespace lumivane {

xcb_connection_t* X11Connection() {
    auto* app = qGuiApp;
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void FlushBeforeWaiting(xcb_connection_t* connection) {
    static QAbstractEventDispatcher* watched = nullptr;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Without a dispatcher no aboutToBlock signal will come, so the requests go at once.
    if (!dispatcher) {
        xcb_flush(connection);
        return;
    }
    // Connects once for a dispatcher, however many calls follow while it stays the same.
    if (dispatcher != watched) {
        watched = dispatcher;
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [] {
            if (xcb_connection_t* current = X11Connection())
                xcb_flush(current);
        });
    }
}

} // namespace lumivane
