import QtQuick
import QtQuick.Controls.Basic

// A flat button with a text label and an optional icon before it.
Button {
    id: button

    property color textColor: Theme.muted
    property string iconName

    flat: true
    hoverEnabled: true
    // Reached with Tab, never taken by a click, so a click leaves the keyboard where it was.
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    // Qt 6.4 leaves the press action of a Basic-style button without effect: a reader clicks here.
    Accessible.onPressAction: clicked()
    padding: 8
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            opacity: button.enabled ? 1 : 0.45
            Icon {
                visible: button.iconName !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: button.iconName
                size: 18
                color: label.color
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                color: button.enabled ? button.textColor : Theme.dim
                font.family: Theme.fontFamily
                font.pixelSize: 14
                font.weight: Font.Medium
            }
        }
    }
    background: Rectangle {
        radius: 10
        color: button.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
        FocusRing { shown: button.visualFocus }
    }
}
