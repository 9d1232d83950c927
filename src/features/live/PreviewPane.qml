import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Corvina.Common
import Corvina.Epg
import Corvina.Player
import Corvina.Live

// The right pane of the wide layout: the preview player and what is playing.
Flickable {
    id: pane
    objectName: "previewPane"

    // False while the narrow layout is shown: nothing here plays then.
    property bool active: true

    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ThemedScrollBar {}

    NowPlayingView {
        id: playing
        state: App.state
        player: App.player
    }
    PlayerView {
        id: player
        state: App.player
    }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: pane.width - 32
        spacing: 0

        Item {
            id: frame
            Layout.fillWidth: true
            Layout.preferredHeight: (width - 4) * 9 / 16 + 4

            // The glow is computed per pixel from the frame's shape: no layer of the frame or the
            // video is kept in memory for it.
            RectangularGlow {
                visible: Theme.effects
                anchors.fill: parent
                glowRadius: 24
                spread: 0
                color: Theme.alpha(Theme.accent, 0.06)
                cornerRadius: 6 + glowRadius
            }
            Rectangle {
                anchors.fill: parent
                radius: 6
                gradient: Gradient {
                    GradientStop { position: 0; color: "#465366" }
                    GradientStop { position: 0.35; color: "#242D39" }
                    GradientStop { position: 1; color: "#06080B" }
                }
            }

            PreviewPlayer {
                anchors { fill: parent; margins: 2 }
                active: pane.active
            }
        }

        Item { Layout.preferredHeight: 18; visible: playing.playing }

        RowLayout {
            objectName: "nowPlaying"
            visible: playing.playing
            Layout.fillWidth: true
            spacing: 16
            // The caption names the group; the title and the chips are read inside it.
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTr("Now playing")

            ChannelLogo {
                Layout.alignment: Qt.AlignTop
                name: playing.name
                logoUrl: playing.logoUrl
                size: 60
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Text {
                    text: qsTr("Now playing").toUpperCase()
                    textFormat: Text.PlainText
                    color: Theme.muted
                    font.family: Theme.fontFamily
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1.6
                }
                Item { Layout.preferredHeight: 4 }
                Text {
                    objectName: "nowPlayingTitle"
                    Layout.fillWidth: true
                    text: playing.title
                    Accessible.name: text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                }
                Item { Layout.preferredHeight: 10 }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    LivePill {
                        visible: playing.live && player.atLiveEdge
                        label: qsTr("LIVE")
                    }
                    StatusChip { objectName: "previewStatus"; status: player.status }
                    InfoChip {
                        visible: player.videoHeight > 0
                        mono: true
                        icon: "hd"
                        text: player.videoHeight + "p"
                    }
                    InfoChip {
                        visible: playing.groupName !== ""
                        icon: "folder"
                        text: playing.groupName
                    }
                }
            }
        }

        Item { Layout.preferredHeight: 18; visible: playing.playing }
        NowNextPanel {
            visible: playing.playing
            Layout.fillWidth: true
            channelId: playing.channelId
            compact: false
        }

        Item { Layout.preferredHeight: 20; visible: playing.playing }
        RowLayout {
            visible: playing.playing
            Layout.fillWidth: true
            OutlinedButton {
                visible: playing.sourceId > 0
                iconName: playing.favorite ? "starFilled" : "star"
                iconColor: playing.favorite ? Theme.amber : Theme.text
                text: playing.favorite ? qsTr("Remove from favorites") : qsTr("Add to favorites")
                onClicked: playing.toggleFavorite()
            }
            Item { Layout.fillWidth: true }
            PrimaryButton {
                iconName: "fullscreen"
                text: qsTr("Fullscreen")
                onClicked: Navigation.openFullscreenPlayer()
            }
        }
    }
}
