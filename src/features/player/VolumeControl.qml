import QtQuick
import Corvina.Common

// The mute button, the volume slider and the level read-out.
Row {
    id: control
    objectName: "volumeControl"

    // The slider's width.
    property real sliderWidth: 70
    readonly property var volume: App.player.volume
    readonly property real shown: volume.muted ? 0 : volume.level

    spacing: 4

    PlayerButton {
        objectName: "muteButton"
        anchors.verticalCenter: parent.verticalCenter
        iconName: control.volume.muted || control.volume.level === 0 ? "volumeOff"
                  : control.volume.level >= 50 ? "volumeUp" : "volumeDown"
        iconColor: control.volume.muted ? Theme.red : Theme.text
        tooltip: control.volume.muted ? qsTr("Unmute") : qsTr("Mute")
        onClicked: control.volume.toggleMute()
    }
    PlayerSlider {
        id: slider
        objectName: "volumeSlider"
        Accessible.name: qsTr("Volume")
        anchors.verticalCenter: parent.verticalCenter
        width: control.sliderWidth
        from: 0
        to: 100
        showsValue: true
        onMoved: control.volume.setLevel(value)
    }
    Binding {
        target: slider
        property: "value"
        value: control.shown
        when: !slider.pressed
        restoreMode: Binding.RestoreNone
    }
    Text {
        objectName: "volumeLevel"
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        LayoutMirroring.enabled: false
        text: Math.round(control.shown)
        textFormat: Text.PlainText
        color: Theme.muted
        font.family: Theme.monoFamily
        font.pixelSize: 12
    }
}
