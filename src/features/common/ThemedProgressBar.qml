import QtQuick
import QtQuick.Controls.Basic

// A flat progress line in the accent colour on the field colour; an indeterminate one runs a short
// segment across, over and over.
ProgressBar {
    id: bar

    property real thickness: 6

    implicitHeight: thickness
    padding: 0

    background: Rectangle {
        implicitHeight: bar.thickness
        radius: bar.thickness / 2
        color: Theme.field
        border.color: Theme.line
    }
    contentItem: Item {
        implicitHeight: bar.thickness
        clip: true

        Rectangle {
            visible: !bar.indeterminate
            anchors.left: parent.left
            width: parent.width * bar.position
            height: parent.height
            radius: bar.thickness / 2
            color: Theme.accent
            Behavior on width { NumberAnimation { duration: 150 } }
        }
        Rectangle {
            id: segment
            visible: bar.indeterminate
            width: parent.width * 0.3
            height: parent.height
            radius: bar.thickness / 2
            color: Theme.accent

            NumberAnimation on x {
                from: -segment.width
                to: segment.parent.width
                duration: 1200
                loops: Animation.Infinite
                running: bar.indeterminate && bar.visible
            }
        }
    }
}
