import QtQuick
import Qt5Compat.GraphicalEffects

// The red "live" marker.
Rectangle {
    id: pill

    property string label

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 6
    radius: 5
    color: Theme.alpha(Theme.red, 0.14)
    border.color: Theme.alpha(Theme.red, 0.7)
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: Theme.red
            layer.enabled: Theme.effects
            layer.effect: Glow { color: Theme.red; radius: 6; samples: 13; cached: true }
        }
        Text {
            text: pill.label
            textFormat: Text.PlainText
            color: Theme.red
            font.family: Theme.fontFamily
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 1.2
        }
    }
}
