import QtQuick
import QtQuick.Controls.Basic

// A 28 by 28 icon button for section headings.
AbstractButton {
    id: button

    property string tooltip
    property string iconName
    property bool active: false

    width: 28
    height: 28
    padding: 0
    hoverEnabled: true
    // Reached with Tab, never taken by a click, so a click leaves the keyboard where it was.
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.name: tooltip
    // Qt 6.4 leaves the press action of a Basic-style button without effect: a reader clicks here.
    Accessible.onPressAction: clicked()

    background: Rectangle {
        radius: 6
        color: button.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
        FocusRing { shown: button.visualFocus; outset: 1 }
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: button.iconName
            size: 16
            color: button.active ? Theme.accent : Theme.muted
        }
    }

    ToolTip.visible: hovered && tooltip !== ""
    ToolTip.delay: 500
    ToolTip.text: tooltip
}
