import QtQuick
import QtQuick.Controls.Basic
import Corvina.Common

// A round icon button of the player's control bars, with its tooltip. Only Tab gives it the
// keyboard, so that after a click Space and the number keys stay with the player keys.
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
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.name: tooltip
    // Qt 6.4 leaves the press action of a Basic-style button without effect: a reader clicks here.
    Accessible.onPressAction: clicked()
    opacity: enabled ? 1 : 0.35

    background: Rectangle {
        radius: width / 2
        color: button.pressed ? Qt.rgba(1, 1, 1, 0.14) : button.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
        FocusRing { shown: button.visualFocus; outset: 2 }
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
