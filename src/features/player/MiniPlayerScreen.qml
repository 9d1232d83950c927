import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvina.Common
import Corvina.Player

// The whole window as a small always-on-top video in the corner of the screen. Bars over the video
// while the pointer is over it; dragging moves the window, a double click or Escape gives the
// window back with playback going on.
PlayerKeys {
    id: page
    objectName: "miniPlayer"

    compact: true
    keyMap: ({ [Qt.Key_M]: () => App.player.volume.toggleMute() })

    // Gives the window back; with stop, playback stops too. Only the first call acts.
    function close(stop) {
        mini.close(stop)
    }

    Component.onCompleted: mini.shrink()

    MiniWindow {
        id: mini
        objectName: "miniWindow"
        window: page.Window.window
        player: App.player
        onClosed: Navigation.closePage()
    }
    PlayerScreen {
        id: screen
        mini: true
        state: App.state
        player: App.player
        onExitRequested: page.close(false)
    }
    PlayerView {
        id: player
        state: App.player
    }

    // The keyboard comes here as soon as the page is on top.
    StackView.onActivated: keys.forceActiveFocus()

    Item {
        id: keys
        anchors.fill: parent
        focus: true
        Keys.onPressed: event => event.accepted = screen.pressKey(event.key)

        PlayerSurface { anchors.fill: parent }

        HoverHandler { id: hover }

        // Dragging moves the window: by the window manager where it can, else by following the
        // pointer on the screen.
        MouseArea {
            anchors.fill: parent
            property point pressedAt
            property point windowAt
            property bool following: false
            onPressed: mouse => {
                following = !page.Window.window.startSystemMove()
                pressedAt = mapToGlobal(mouse.x, mouse.y)
                windowAt = Qt.point(page.Window.window.x, page.Window.window.y)
            }
            onPositionChanged: mouse => {
                if (!following || !pressed)
                    return
                const at = mapToGlobal(mouse.x, mouse.y)
                page.Window.window.x = windowAt.x + at.x - pressedAt.x
                page.Window.window.y = windowAt.y + at.y - pressedAt.y
                windowAt = Qt.point(page.Window.window.x, page.Window.window.y)
                pressedAt = at
            }
            onDoubleClicked: page.close(false)
        }

        component Bar: Rectangle {
            visible: opacity > 0
            opacity: hover.hovered ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
            height: 44
        }

        Bar {
            objectName: "miniTopBar"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.85) }
                GradientStop { position: 1; color: "transparent" }
            }
            RowLayout {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 6; leftMargin: 10 }
                spacing: 2
                Text {
                    objectName: "miniChannelName"
                    Layout.fillWidth: true
                    text: screen.name
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                PlayerButton {
                    objectName: "backToCorvinaButton"
                    iconName: "fullscreenExit"
                    iconSize: 18
                    tooltip: qsTr("Back to Corvina")
                    onClicked: page.close(false)
                }
                PlayerButton {
                    objectName: "closeAndStopButton"
                    iconName: "close"
                    iconSize: 18
                    tooltip: qsTr("Close and stop")
                    onClicked: page.close(true)
                }
            }
        }

        Bar {
            objectName: "miniBottomBar"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.85) }
            }
            RowLayout {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 4 }
                spacing: 0
                PlayerButton {
                    objectName: "previousChannelButton"
                    iconName: "skipPrevious"
                    iconSize: 18
                    tooltip: qsTr("Previous channel")
                    onClicked: screen.zap(-1)
                }
                PlayerButton {
                    objectName: "nextChannelButton"
                    iconName: "skipNext"
                    iconSize: 18
                    tooltip: qsTr("Next channel")
                    onClicked: screen.zap(1)
                }
                TimeshiftControls {
                    visible: player.live
                    compact: true
                }
                Item { visible: player.live; Layout.fillWidth: true }
                VodControls {
                    visible: !player.live
                    Layout.fillWidth: true
                    compact: true
                }
                VolumeControl { sliderWidth: 80 }
            }
        }
    }
}
