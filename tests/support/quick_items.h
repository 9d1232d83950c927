#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class QQuickItem;
class QQuickWindow;

// Finding the items of a running interface by objectName. The search walks the visual tree from the
// window's content item, so it also reaches list delegates and the contents of open popups, which
// are not QObject children of the screens.
QList<QQuickItem*> findItems(QQuickWindow& window, const QString& objectName);
QList<QQuickItem*> findItems(QQuickItem& under, const QString& objectName);
// The first item of that name, shown or not; nullptr when there is none.
QQuickItem* findItem(QQuickWindow& window, const QString& objectName);
// The first item of that name that is shown (some names are carried by both layouts of a screen).
QQuickItem* findShown(QQuickWindow& window, const QString& objectName);
QPoint centreOf(const QQuickItem* item);
// Makes the window the active one again, so that the keyboard reaches its focused item: another
// program's window on the same display may have taken it. False when it could not be activated.
bool keepActive(QQuickWindow& window);
// Points the mouse at a menu entry, moving it a little each time, until the menu highlights the entry
// (a menu that has just opened or moved under a still pointer does not see it); false once
// eventTimeout has passed.
bool pointAt(QQuickWindow& window, QQuickItem& entry);
// Clicks the middle of the shown item of that name, once there is one; false when none is shown
// within eventTimeout.
bool clickShown(QQuickWindow& window, const QString& objectName);
// Takes the menu entry of that name as a person does: points at it until the menu highlights it,
// then clicks. False when the entry is not shown or not highlighted.
bool chooseEntry(QQuickWindow& window, const QString& objectName);

// Saves what the window shows as screenshots/<name>.png under the working folder, once images and
// animations have settled; false when it could not be written.
bool saveScreenshot(QQuickWindow& window, const QString& name);
