import QtQuick
import QtQuick.Layouts
import Corvina.Common
import Corvina.Player

// The control row of an on-demand video, left to right in every language: back 10 and forward 30
// seconds, pause and resume (or play again at the end), the elapsed time, the position slider,
// which seeks only when released, and the length.
RowLayout {
    id: row
    objectName: "vodControls"

    property bool compact: false

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    spacing: 0

    PlayerView {
        id: player
        state: App.player
    }

    PlayerButton {
        visible: !row.compact
        iconName: "replay10"
        tooltip: qsTr("Back 10 seconds")
        onClicked: player.seekBy(-10000)
    }
    PlayerButton {
        objectName: "pauseButton"
        iconName: player.status === "ended" ? "replay" : player.paused ? "play" : "pause"
        tooltip: player.status === "ended" ? qsTr("Play again") : player.paused ? qsTr("Resume") : qsTr("Pause")
        onClicked: player.status === "ended" ? player.retry() : player.togglePause()
    }
    PlayerButton {
        visible: !row.compact
        iconName: "forward30"
        tooltip: qsTr("Forward 30 seconds")
        onClicked: player.seekBy(30000)
    }
    Item { implicitWidth: 6 }

    Text {
        objectName: "elapsed"
        text: TextTools.formatDelay(Math.round(slider.value))
        textFormat: Text.PlainText
        color: Theme.text
        font.family: Theme.monoFamily
        font.pixelSize: 12
    }
    PlayerSlider {
        id: slider
        objectName: "positionSlider"
        Accessible.name: qsTr("Position")
        Layout.fillWidth: true
        Layout.leftMargin: 10
        Layout.rightMargin: 10
        from: 0
        to: player.durationMs > 0 ? player.durationMs : 1
        enabled: player.durationMs > 0
        onPressedChanged: if (!pressed) player.seek(Math.round(value))
    }
    // The reported position, except while the user drags.
    Binding {
        target: slider
        property: "value"
        value: player.positionMs
        when: !slider.pressed
        restoreMode: Binding.RestoreNone
    }
    Text {
        objectName: "total"
        text: player.durationMs > 0 ? TextTools.formatDelay(player.durationMs) : "--:--"
        textFormat: Text.PlainText
        color: Theme.dim
        font.family: Theme.monoFamily
        font.pixelSize: 12
    }
}
