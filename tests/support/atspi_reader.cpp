/*
 * Each request goes through firstArgument and answer, which turn a failed, late or empty reply
 * into an empty optional, so the methods above them handle a single kind of failure. The order of
 * calls matters: connect opens bus_, waitForApplication stores its match in application_, and
 * visibleObjects walks the tree from there. The walk is collect calling itself on what children
 * returns.
 */
#include "atspi_reader.h"

#include "event_timeout.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace {

const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString registryService = QStringLiteral("org.a11y.atspi.Registry");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// AT-SPI's state bits (AtspiStateType): a set of 64, sent as two words.
constexpr int focusedState = 12;
constexpr int visibleState = 30;

// Bit 30 lies in word 0 (30 / 32) under the mask 1u << 30; bit 32 would be the lowest bit of word
// 1. A word that was not sent counts as all unset, so an empty list has no state.
bool hasState(const QList<uint>& words, int state)
{
    const qsizetype word = state / 32;
    return word < words.size() && (words.at(word) & (1u << (state % 32))) != 0;
}

// The answer to a call, or none when it failed or did not come within eventTimeout.
std::optional<QDBusMessage> answer(const QDBusConnection& bus, const QDBusMessage& call)
{
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, eventTimeout));
    // A call that has already finished, such as one that failed at once, skips the loop.
    if (!watcher.isFinished()) {
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(eventTimeout, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The timer and the call's own timeout have the same length, so the loop may end by the timer
    // with the call still pending; that counts as no answer too.
    if (!watcher.isFinished() || watcher.isError()) {
        return std::nullopt;
    }
    return watcher.reply();
}

std::optional<QVariant> firstArgument(const QDBusConnection& bus, const QDBusMessage& call)
{
    const std::optional<QDBusMessage> reply = answer(bus, call);
    if (!reply || reply->arguments().isEmpty()) {
        return std::nullopt;
    }
    return reply->arguments().constFirst();
}

} // namespace

bool AtSpiReader::connect()
{
    const QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const std::optional<QVariant> address = firstArgument(QDBusConnection::sessionBus(), call);
    if (!address) {
        return false;
    }
    // QtDBus keeps connections by name: while this one is registered, connecting again under the
    // same name gives it back and ignores the address.
    bus_ = QDBusConnection::connectToBus(address->toString(), QStringLiteral("atspi-reader"));
    return bus_.isConnected();
}

bool AtSpiReader::waitForApplication(const QString& wanted)
{
    // The list is fetched anew on each try, and a failed fetch counts as an empty list. An
    // application whose name can't be read gives an empty optional, which equals no string, not
    // even an empty one.
    return QTest::qWaitFor(
        [&] {
            const std::optional<QList<Reference>> applications =
                children({registryService, QDBusObjectPath(rootPath)});
            for (const Reference& application : applications.value_or(QList<Reference>())) {
                if (name(application) == wanted) {
                    application_ = application;
                    return true;
                }
            }
            return false;
        },
        eventTimeout);
}

QList<AtSpiReader::Object> AtSpiReader::visibleObjects()
{
    QList<Object> objects;
    if (application_) {
        collect(*application_, objects);
    }
    return objects;
}

std::optional<QList<AtSpiReader::Reference>> AtSpiReader::children(const Reference& of)
{
    const std::optional<QVariant> reply =
        firstArgument(bus_, QDBusMessage::createMethodCall(of.service, of.path.path(), accessibleInterface,
                                                           QStringLiteral("GetChildren")));
    if (!reply) {
        return std::nullopt;
    }
    QList<Reference> references;
    // The reply is an array of (service, path) structures, which QtDBus leaves for the caller to
    // unpack in that order. The const matters: on a non-const QDBusArgument, beginStructure and
    // endStructure would pick their writing overloads.
    const QDBusArgument list = reply->value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        Reference reference;
        list.beginStructure();
        list >> reference.service >> reference.path;
        list.endStructure();
        references.append(reference);
    }
    list.endArray();
    return references;
}

std::optional<QString> AtSpiReader::name(const Reference& of)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        of.service, of.path.path(), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << accessibleInterface << QStringLiteral("Name");
    const std::optional<QVariant> reply = firstArgument(bus_, call);
    if (!reply) {
        return std::nullopt;
    }
    // Get wraps the property's value in a D-Bus variant, hence the second unwrapping before the
    // string.
    return reply->value<QDBusVariant>().variant().toString();
}

void AtSpiReader::collect(const Reference& from, QList<Object>& into)
{
    const auto call = [&](const QString& method) {
        return firstArgument(bus_, QDBusMessage::createMethodCall(from.service, from.path.path(),
                                                                  accessibleInterface, method));
    };
    const std::optional<QVariant> state = call(QStringLiteral("GetState"));
    // Without a state reply the list stays empty, so the object counts as hidden and is dropped
    // with its subtree.
    const QList<uint> words = state ? qdbus_cast<QList<uint>>(*state) : QList<uint>();
    if (!hasState(words, visibleState)) {
        return;
    }
    // The object goes in before its children, which gives the depth-first order. A role or name
    // that can't be read becomes an empty string, and the object is still listed.
    into.append({.roleName = call(QStringLiteral("GetRoleName")).value_or(QVariant()).toString(),
                 .name = name(from).value_or(QString()),
                 .focused = hasState(words, focusedState)});
    for (const Reference& child : children(from).value_or(QList<Reference>())) {
        collect(child, into);
    }
}
