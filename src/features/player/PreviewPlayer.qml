import QtQuick
import QtQuick.Layouts
import Corvina.Common
import Corvina.Player

// The small player of the live screen: the video surface and, while the mouse is over it and
// something plays, a control bar over its bottom edge. A double click opens the full-screen player.
Item {
    id: preview
    objectName: "previewPlayer"

    // False while the preview is not shown: it holds no video view then.
    property bool active: true
    readonly property bool hovered: hover.hovered

    HoverHandler { id: hover }

    Loader {
        anchors.fill: parent
        active: preview.active
        sourceComponent: Item {
            PlayerView {
                id: player
                state: App.player
            }

            PlayerSurface { anchors.fill: parent }

            MouseArea {
                anchors.fill: parent
                onDoubleClicked: if (player.playing) Navigation.openFullscreenPlayer()
            }

            Item {
                id: bar
                objectName: "previewBar"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 64
                visible: player.playing && opacity > 0
                opacity: preview.hovered ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 180 } }

                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.9) }
                    }
                }

                RowLayout {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
                    spacing: 0

                    VodControls {
                        visible: !player.live
                        Layout.fillWidth: true
                        compact: true
                    }
                    TimeshiftControls {
                        visible: player.live
                        compact: true
                    }
                    Item { visible: player.live; implicitWidth: 4 }
                    VolumeControl { sliderWidth: 70 }
                    Item { visible: player.live; Layout.fillWidth: true }
                    SubtitleMenu {}
                    PlayerButton {
                        objectName: "previewMiniPlayerButton"
                        iconName: "pictureInPicture"
                        tooltip: qsTr("Mini player")
                        onClicked: Navigation.openMiniPlayer()
                    }
                    PlayerButton {
                        objectName: "previewFullscreenButton"
                        iconName: "fullscreen"
                        tooltip: qsTr("Fullscreen")
                        onClicked: Navigation.openFullscreenPlayer()
                    }
                }
            }
        }
    }
}
