import QtQuick
import Corvina.Common
import Corvina.Player

// The audio track button of the full-screen player: shown when the stream offers a choice.
PlayerButton {
    id: button
    objectName: "audioTrackButton"

    // The menu is open: the display around the button stays.
    readonly property bool menuOpen: menu.visible

    visible: control.choice
    iconName: "musicNote"
    tooltip: qsTr("Audio")
    onClicked: menu.open()

    // What a track is called in the menu: its title and language, or its number.
    function trackLabel(track) {
        return track.name !== "" ? track.name : qsTr("Track %1").arg(track.id)
    }

    AudioTrackControl {
        id: control
        state: App.player
    }

    ThemedMenu {
        id: menu
        objectName: "audioTrackMenu"
        y: -height - 6

        Repeater {
            model: control.tracks
            delegate: ThemedMenuItem {
                required property var modelData
                objectName: "audioTrackItem"
                checkable: true
                checked: modelData.selected
                text: button.trackLabel(modelData)
                onTriggered: control.choose(modelData.id)
            }
        }
    }
}
