import QtQuick
import QtQuick.Controls.Basic
import "../common"

// A round icon button of the player's control bars, with its tooltip. It never takes the keyboard,
// so that Space and the number keys stay with the player keys.
AbstractButton {
    id: button

    property string iconName
    property string tooltip
    property color iconColor: Theme.text
    property real iconSize: 20

    implicitWidth: 36
    implicitHeight: 36
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    opacity: enabled ? 1 : 0.35

    background: Rectangle {
        radius: width / 2
        color: button.pressed ? Qt.rgba(1, 1, 1, 0.14) : button.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: button.iconName
            size: button.iconSize
            color: button.iconColor
        }
    }

    ToolTip.visible: hovered && tooltip !== ""
    ToolTip.delay: 500
    ToolTip.text: tooltip
}
