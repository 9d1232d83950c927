/*
 * Finds Quick items by objectName with a recursive walk of the visual tree, and plays mouse input
 * on them. The lookups by name all end in collect(). clickShown() and chooseEntry() poll
 * findShown() until an item turns up, then click at the scene position centreOf() gives. The waits
 * for activation, highlighting and shown items are bounded by eventTimeout and report failure as
 * false.
 */
#include "quick_items.h"

#include "event_timeout.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// Depth first, parents before their children. The walk goes on below a match, so nested items of
// the same name are found too; the starting item itself is not tested.
void collect(QQuickItem* item, const QString& objectName, QList<QQuickItem*>& found)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == objectName) {
            found.append(child);
        }
        collect(child, objectName, found);
    }
}

} // namespace

QList<QQuickItem*> findItems(QQuickItem& under, const QString& objectName)
{
    QList<QQuickItem*> found;
    collect(&under, objectName, found);
    return found;
}

QList<QQuickItem*> findItems(QQuickWindow& window, const QString& objectName)
{
    return findItems(*window.contentItem(), objectName);
}

QQuickItem* findItem(QQuickWindow& window, const QString& objectName)
{
    const QList<QQuickItem*> found = findItems(window, objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QQuickItem* findShown(QQuickWindow& window, const QString& objectName)
{
    for (QQuickItem* item : findItems(window, objectName)) {
        // isVisible() is already false when a parent is hidden; an item without width counts as
        // not shown either.
        if (item->isVisible() && item->width() > 0) {
            return item;
        }
    }
    return nullptr;
}

QPoint centreOf(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

bool keepActive(QQuickWindow& window)
{
    if (window.isActive()) {
        return true;
    }
    window.requestActivate();
    return QTest::qWaitForWindowActive(&window, eventTimeout);
}

bool pointAt(QQuickWindow& window, QQuickItem& entry)
{
    QElapsedTimer clock;
    clock.start();
    for (int nudge = 0; clock.elapsed() < eventTimeout; ++nudge) {
        // The offset alternates between 0 and 1 pixel, so consecutive rounds differ in position.
        // The centre is worked out anew each round, which follows an entry that is still moving.
        QTest::mouseMove(&window, centreOf(&entry) + QPoint(nudge % 2, 0));
        if (entry.property("highlighted").toBool()) {
            return true;
        }
        QTest::qWait(50);
    }
    return false;
}

bool clickShown(QQuickWindow& window, const QString& objectName)
{
    QQuickItem* item = nullptr;
    if (!QTest::qWaitFor([&] { return (item = findShown(window, objectName)) != nullptr; }, eventTimeout)) {
        return false;
    }
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(item));
    return true;
}

bool chooseEntry(QQuickWindow& window, const QString& objectName)
{
    QQuickItem* entry = nullptr;
    if (!QTest::qWaitFor([&] { return (entry = findShown(window, objectName)) != nullptr; }, eventTimeout) ||
        !pointAt(window, *entry)) {
        return false;
    }
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(entry));
    return true;
}

bool saveScreenshot(QQuickWindow& window, const QString& name)
{
    QTest::qWait(300);
    const QString folder = QDir::currentPath() + QStringLiteral("/screenshots");
    return QDir().mkpath(folder) &&
           window.grabWindow().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
