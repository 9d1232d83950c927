import QtQuick
import QtQuick.Layouts
import Corvina.Common
import Corvina.Epg
import Corvina.Player

// The full-screen player's on-screen display: a top bar with the way back and the clock, and a
// bottom panel with the channel shown, its chips and guide, and every control of the player.
Item {
    id: osd
    objectName: "playerOsd"

    required property PlayerScreen screen
    property bool windowFullScreen: false
    // One of the display's menus or dialogs is open.
    readonly property bool menuOpen: audioMenu.menuOpen || subtitleMenu.menuOpen || fitMenu.menuOpen
                                     || nowNext.detailsOpen

    signal back()
    signal toggleFullScreen()

    PlayerView {
        id: player
        state: App.player
    }
    SubtitleControl {
        id: subtitles
        state: App.player
    }

    Rectangle {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 96
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.85) }
            GradientStop { position: 1; color: "transparent" }
        }

        RowLayout {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            spacing: 16

            OutlinedButton {
                objectName: "osdBackButton"
                focusPolicy: Qt.TabFocus
                iconName: "back"
                text: qsTr("Back")
                onClicked: osd.back()
            }
            BrandMark {}
            Item { Layout.fillWidth: true }
            HeaderClock {}
        }
    }

    Rectangle {
        id: panel
        objectName: "osdPanel"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 24 }
        height: panelColumn.implicitHeight + 32
        radius: 14
        color: Qt.rgba(0.06, 0.08, 0.11, 0.95)
        border.color: Qt.rgba(1, 1, 1, 0.08)

        // Clicks on the panel's background stay here rather than reaching the video.
        MouseArea { anchors.fill: parent }

        ColumnLayout {
            id: panelColumn
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
            spacing: 12

            VodControls {
                visible: !player.live
                Layout.fillWidth: true
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 14

                ChannelLogo {
                    Layout.alignment: Qt.AlignVCenter
                    name: osd.screen.name
                    logoUrl: osd.screen.logoUrl
                    size: 64
                }

                Row {
                    objectName: "osdNumber"
                    visible: osd.screen.favoriteNumber > 0 || osd.screen.number > 0
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 8
                    LayoutMirroring.enabled: false
                    Icon {
                        visible: osd.screen.favoriteNumber > 0
                        anchors.verticalCenter: parent.verticalCenter
                        name: "starFilled"
                        size: 24
                        color: Theme.amber
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: osd.screen.favoriteNumber > 0 ? osd.screen.favoriteNumber : osd.screen.number
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.family: Theme.monoFamily
                        font.pixelSize: 38
                        font.weight: Font.DemiBold
                    }
                }
                Rectangle {
                    visible: osd.screen.favoriteNumber > 0 || osd.screen.number > 0
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 48
                    color: Theme.line
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    Text {
                        objectName: "osdChannelName"
                        Layout.fillWidth: true
                        text: osd.screen.name
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: 22
                        font.weight: Font.DemiBold
                    }
                    Flow {
                        objectName: "osdChips"
                        Layout.fillWidth: true
                        spacing: 8
                        LivePill {
                            objectName: "osdLive"
                            visible: !osd.screen.zapping && player.atLiveEdge
                            label: qsTr("LIVE")
                        }
                        StatusChip {
                            objectName: "osdStatus"
                            visible: !osd.screen.zapping
                            status: player.status
                        }
                        InfoChip {
                            visible: !osd.screen.zapping && player.videoHeight >= 1
                            mono: true
                            icon: "hd"
                            text: player.videoHeight + "p"
                        }
                        InfoChip {
                            objectName: "osdSubtitleDelay"
                            visible: subtitles.delayMs !== 0
                            mono: true
                            icon: "subtitles"
                            text: subtitles.delayText
                        }
                        InfoChip {
                            visible: osd.screen.groupName !== ""
                            icon: "folder"
                            text: osd.screen.groupName
                        }
                    }
                    NowNextPanel {
                        id: nowNext
                        Layout.fillWidth: true
                        Layout.maximumWidth: 520
                        channelId: osd.screen.channelId
                        compact: true
                    }
                }

                TimeshiftControls {
                    visible: player.live
                    Layout.alignment: Qt.AlignVCenter
                }

                Rectangle { Layout.preferredWidth: 1; Layout.preferredHeight: 32; color: Theme.line }
                VolumeControl {
                    Layout.alignment: Qt.AlignVCenter
                    sliderWidth: 120
                }
                Rectangle { Layout.preferredWidth: 1; Layout.preferredHeight: 32; color: Theme.line }

                PlayerButton {
                    objectName: "osdFavoriteButton"
                    visible: osd.screen.sourceId > 0
                    iconName: osd.screen.favorite ? "starFilled" : "star"
                    iconColor: osd.screen.favorite ? Theme.amber : Theme.text
                    tooltip: osd.screen.favorite ? qsTr("Remove from favorites") : qsTr("Add to favorites")
                    onClicked: osd.screen.toggleFavorite()
                }
                AudioTrackMenu { id: audioMenu }
                SubtitleMenu { id: subtitleMenu }
                FitMenu { id: fitMenu }
                PlayerButton {
                    objectName: "osdMiniPlayerButton"
                    iconName: "pictureInPicture"
                    tooltip: qsTr("Mini player")
                    onClicked: Navigation.openMiniPlayer()
                }
                PlayerButton {
                    objectName: "osdFullscreenButton"
                    iconName: osd.windowFullScreen ? "fullscreenExit" : "fullscreen"
                    tooltip: osd.windowFullScreen ? qsTr("Exit fullscreen") : qsTr("Fullscreen")
                    onClicked: osd.toggleFullScreen()
                }
            }
        }
    }
}
