#pragma once

#include <optional>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QList>
#include <QString>

// Reads a program's accessible objects over AT-SPI, as a screen reader does: the accessibility bus's
// address from the session bus, the program among the registry's applications, then each object's
// role, name and state. Every call waits for its answer in an event loop of its own, so a program in
// this same process answers while the reader waits.
class AtSpiReader {
public:
    // One object as a reader sees it; roleName is AT-SPI's own ("push button", "list item").
    struct Object {
        QString roleName;
        QString name;
        bool focused = false;
    };

    // Starts the accessibility bus on the session bus (asking for it starts it) and connects to it;
    // false when there is no session bus or no accessibility bus.
    bool connect();
    // The application of that name once the registry lists it; false after eventTimeout.
    bool waitForApplication(const QString& name);
    // The application's visible objects, depth first, also those scrolled out of view; what is
    // hidden is left out with all it holds, as readers leave it out.
    QList<Object> visibleObjects();

private:
    struct Reference {
        QString service;
        QDBusObjectPath path;
    };
    std::optional<QList<Reference>> children(const Reference& of);
    std::optional<QString> name(const Reference& of);
    void collect(const Reference& from, QList<Object>& into);

    QDBusConnection bus_{QString()};
    std::optional<Reference> application_;
};
