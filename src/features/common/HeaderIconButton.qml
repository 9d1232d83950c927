import QtQuick
import QtQuick.Controls.Basic

// An icon button of a screen header, with its tooltip.
AbstractButton {
    id: button

    property string iconName
    property string tooltip
    property color iconColor: Theme.muted

    width: 40
    height: 40
    hoverEnabled: true

    background: Rectangle {
        radius: 10
        color: button.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: button.iconName
            size: 20
            color: button.iconColor
        }
    }

    ToolTip.visible: hovered && tooltip !== ""
    ToolTip.delay: 500
    ToolTip.text: tooltip
}
