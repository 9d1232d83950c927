import QtQuick
import QtQuick.Controls.Basic

// A button with a line outline, an optional icon and its text.
Button {
    id: button

    property string iconName
    property color iconColor: Theme.text

    hoverEnabled: true
    // Reached with Tab, never taken by a click, so a click leaves the keyboard where it was.
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    // Qt 6.4 leaves the press action of a Basic-style button without effect: a reader clicks here.
    Accessible.onPressAction: clicked()
    leftPadding: 14
    rightPadding: 14
    implicitHeight: 40

    contentItem: Row {
        spacing: 8
        Icon {
            visible: button.iconName !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: button.iconName
            size: 18
            color: button.iconColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: Font.Medium
        }
    }
    background: Rectangle {
        radius: 10
        color: button.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
        border.color: Theme.line
        FocusRing { shown: button.visualFocus }
    }
}
