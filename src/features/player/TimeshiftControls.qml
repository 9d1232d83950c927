import QtQuick
import QtQuick.Controls.Basic
import Corvina.Common
import Corvina.Player

// The control row of a live stream: back and forward 10 seconds, pause and resume, and the LIVE
// button with the delay behind the live edge, which counts while paused or behind.
Row {
    id: row
    objectName: "timeshiftControls"

    property bool compact: false

    spacing: 0

    PlayerView {
        id: player
        state: App.player
    }

    PlayerButton {
        anchors.verticalCenter: parent.verticalCenter
        visible: !row.compact
        enabled: player.active
        iconName: "replay10"
        tooltip: qsTr("Back 10 seconds")
        onClicked: player.seekBy(-10000)
    }
    PlayerButton {
        objectName: "pauseButton"
        anchors.verticalCenter: parent.verticalCenter
        enabled: player.active
        iconName: player.paused ? "play" : "pause"
        tooltip: player.paused ? qsTr("Resume") : qsTr("Pause")
        onClicked: player.togglePause()
    }
    PlayerButton {
        anchors.verticalCenter: parent.verticalCenter
        visible: !row.compact
        enabled: player.active && player.behind
        iconName: "forward10"
        tooltip: qsTr("Forward 10 seconds")
        onClicked: player.seekBy(10000)
    }
    Item { width: 4; height: 1 }

    AbstractButton {
        id: live
        objectName: "liveButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: player.active || player.paused
        enabled: player.behind
        focusPolicy: Qt.TabFocus
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        hoverEnabled: true
        leftPadding: 10
        rightPadding: 10
        implicitHeight: 28
        Accessible.name: qsTr("Back to live")
        Accessible.onPressAction: clicked()

        background: Rectangle {
            radius: 6
            color: live.hovered ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(1, 1, 1, 0.04)
            border.color: player.behind ? Qt.rgba(1, 1, 1, 0.14) : Theme.alpha(Theme.red, 0.6)
            FocusRing { shown: live.visualFocus; outset: 2 }
        }
        contentItem: Row {
            spacing: 6
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 7
                height: 7
                radius: 3.5
                color: player.behind ? Theme.dim : Theme.red
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("LIVE")
                textFormat: Text.PlainText
                color: player.behind ? Theme.text : Theme.red
                font.family: Theme.fontFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
                font.letterSpacing: 1.2
            }
            Text {
                objectName: "liveDelay"
                anchors.verticalCenter: parent.verticalCenter
                visible: player.behind
                LayoutMirroring.enabled: false
                text: "-" + TextTools.formatDelay(player.delayMs)
                textFormat: Text.PlainText
                color: Theme.muted
                font.family: Theme.monoFamily
                font.pixelSize: 12
            }
        }
        onClicked: player.goLive()

        ToolTip.visible: hovered && enabled
        ToolTip.delay: 500
        ToolTip.text: qsTr("Back to live")
    }
}
