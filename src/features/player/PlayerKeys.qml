import QtQuick
import Qt5Compat.GraphicalEffects
import Corvina.Common
import Corvina.Player

// Wraps a screen that plays video and gives it the keys of a remote control; shows the typed
// channel number, or a short message, in a badge over the screen.
FocusScope {
    id: wrapper

    property bool autofocus: false
    property bool compact: false
    // The screen's own letter keys: letter key code (Qt.Key_F) -> function, by the key's place on
    // the keyboard whatever the layout.
    property var keyMap: ({})
    default property alias content: holder.data

    focus: autofocus
    Component.onCompleted: if (autofocus) forceActiveFocus()

    RemoteKeys {
        id: keys
        state: App.player
        keyMap: wrapper.keyMap
    }

    Keys.onPressed: event => {
        event.accepted = keys.press(event.key, event.nativeScanCode, event.isAutoRepeat, Window.activeFocusItem)
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    Rectangle {
        id: badge
        objectName: "numberBadge"
        visible: keys.badge !== ""
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: wrapper.compact ? 10 : 84 }
        width: badgeRow.implicitWidth + (wrapper.compact ? 20 : 36)
        height: badgeRow.implicitHeight + (wrapper.compact ? 10 : 20)
        radius: wrapper.compact ? 8 : 14
        color: Qt.rgba(0.03, 0.04, 0.05, 0.88)
        border.width: 2
        border.color: keys.digitsPending ? Theme.accent : Theme.red
        layer.enabled: Theme.effects
        layer.effect: Glow { color: Theme.alpha(badge.border.color, 0.5); radius: 12; samples: 25; cached: true }

        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 10
            LayoutMirroring.enabled: false
            Icon {
                visible: keys.digitsPending
                anchors.verticalCenter: parent.verticalCenter
                name: "starFilled"
                size: wrapper.compact ? 16 : 28
                color: Theme.amber
            }
            Text {
                objectName: "numberBadgeText"
                text: keys.badge
                textFormat: Text.PlainText
                color: Theme.text
                font.family: keys.digitsPending ? Theme.monoFamily : Theme.fontFamily
                font.pixelSize: keys.digitsPending ? (wrapper.compact ? 22 : 44) : (wrapper.compact ? 13 : 17)
                font.weight: keys.digitsPending ? Font.DemiBold : Font.Normal
            }
        }
    }
}
