import QtQuick
import QtQuick.Controls.Basic

// A flat button with a text label.
Button {
    id: button

    property color textColor: Theme.muted

    flat: true
    hoverEnabled: true
    padding: 8
    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        color: button.enabled ? button.textColor : Theme.dim
        font.family: Theme.fontFamily
        font.pixelSize: 14
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 10
        color: button.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
    }
}
