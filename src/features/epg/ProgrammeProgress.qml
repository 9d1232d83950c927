import QtQuick
import Corvina.Common

// A thin bar filled to `value` (0 to 1) over a dark track, with rounded ends.
Rectangle {
    id: bar

    property real value: 0
    property real barHeight: 3

    implicitHeight: barHeight
    radius: barHeight
    color: Theme.line

    Rectangle {
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: parent.width * Math.max(0, Math.min(1, bar.value))
        radius: bar.barHeight
        color: Theme.accent
    }
}
