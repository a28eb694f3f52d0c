/*
 * Marks chosen windows with a dynamic property and installs an accessibility factory that answers
 * for marked top-level widgets alone.
 */
#include "app/dialogs/ToolWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace lumivane {

namespace {

constexpr char kToolWindowProperty[] = "lumivaneToolWindow";

QAccessibleInterface* ToolWindowFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow() && widget->property(kToolWindowProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Window);
    // Null passes the object on to Qt's other factories.
    return nullptr;
}

} // namespace

void MakeToolWindowAccessible(QWidget& window) {
    // The static installs the factory on the first call; later windows need just the property.
    static const bool installed = [] {
        QAccessible::installFactory(ToolWindowFactory);
        return true;
    }();
    (void)installed;
    window.setProperty(kToolWindowProperty, true);
}

} // namespace lumivane
