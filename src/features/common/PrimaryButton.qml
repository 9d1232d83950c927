import QtQuick
import QtQuick.Controls.Basic

// A filled accent button.
Button {
    id: button

    property string iconName

    hoverEnabled: true
    // Reached with Tab, never taken by a click, so a click leaves the keyboard where it was.
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    // Qt 6.4 leaves the press action of a Basic-style button without effect: a reader clicks here.
    Accessible.onPressAction: clicked()
    leftPadding: 16
    rightPadding: 16
    implicitHeight: 40

    contentItem: Row {
        spacing: 8
        Icon {
            visible: button.iconName !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: button.iconName
            size: 18
            color: Theme.textOnAccent
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            color: button.enabled ? Theme.textOnAccent : Theme.dim
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }
    background: Rectangle {
        radius: 10
        color: !button.enabled ? Theme.line : button.hovered ? Qt.lighter(Theme.accent, 1.08) : Theme.accent
        FocusRing { shown: button.visualFocus }
    }
}
