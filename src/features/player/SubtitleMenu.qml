import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Corvina.Common
import Corvina.Player

// The subtitle button of the player's control bars: pick a track or switch subtitles off, load a
// subtitle file into an on-demand video, or open the subtitle settings.
PlayerButton {
    id: button
    objectName: "subtitleMenuButton"

    // The menu, the file chooser or the settings are open: the display around the button stays.
    readonly property bool menuOpen: menu.visible || fileChooser.visible || settings.visible

    iconName: control.shown ? "subtitles" : "subtitlesOff"
    iconColor: control.shown ? Theme.accent : Theme.text
    tooltip: qsTr("Subtitles")
    onClicked: menu.open()

    // What a track is called in the menu: its title and language, or its number.
    function subtitleTrackLabel(track) {
        return track.name !== "" ? track.name : qsTr("Track %1").arg(track.id)
    }

    SubtitleControl {
        id: control
        state: App.player
        onFileLoaded: Snack.show(qsTr("Subtitles loaded"))
    }

    ThemedMenu {
        id: menu
        objectName: "subtitleMenu"
        y: -height - 6

        ThemedMenuItem {
            visible: control.tracks.length === 0
            height: visible ? implicitHeight : 0
            enabled: false
            text: qsTr("No subtitles in this stream")
        }
        ThemedMenuItem {
            objectName: "subtitlesOffItem"
            visible: control.tracks.length > 0
            height: visible ? implicitHeight : 0
            checkable: true
            checked: !control.shown
            text: qsTr("Off")
            onTriggered: control.chooseTrack("")
        }
        Repeater {
            model: control.tracks
            delegate: ThemedMenuItem {
                required property var modelData
                objectName: "subtitleTrackItem"
                checkable: true
                checked: modelData.selected
                text: button.subtitleTrackLabel(modelData)
                onTriggered: control.chooseTrack(modelData.id)
            }
        }
        MenuSeparator {
            contentItem: Rectangle { implicitHeight: 1; color: Theme.line }
        }
        ThemedMenuItem {
            objectName: "loadSubtitleFileItem"
            visible: !control.live
            height: visible ? implicitHeight : 0
            text: qsTr("Load subtitle file…")
            onTriggered: Choosers.open(fileChooser)
        }
        ThemedMenuItem {
            objectName: "subtitleSettingsItem"
            text: qsTr("Subtitle settings…")
            onTriggered: settings.open()
        }
    }

    FileDialog {
        id: fileChooser
        objectName: "subtitleFileChooser"
        // Made with the page, maybe before the page is in the window: without a window of its own
        // the chooser would not open.
        parentWindow: button.Window.window
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Subtitles (%1)").arg("*.srt *.ass *.ssa *.vtt *.sub *.sup")]
        onAccepted: control.addFile(selectedFile)
    }

    SubtitleSettingsDialog {
        id: settings
        subtitles: control
    }
}
