import QtQuick
import QtQuick.Controls
import Corvina.Common
import Corvina.Player

// The page in which the video fills the window, with the on-screen display that any activity shows
// and that hides again after a pause, taking the pointer with it. The arrow keys zap and seek; a
// dropped subtitle file loads into what plays. Closing the page does not stop playback.
PlayerKeys {
    id: page
    objectName: "fullscreenPlayer"

    // The window is in full-screen mode, and how it was shown before this page switched it there.
    readonly property bool windowFullScreen: Window.visibility === Window.FullScreen
    property int visibilityBefore: Window.Windowed

    keyMap: ({
        [Qt.Key_F]: () => page.toggleWindowFullscreen(),
        [Qt.Key_M]: () => screen.toggleMute(),
        [Qt.Key_P]: () => Navigation.openMiniPlayer(),
        [Qt.Key_L]: () => { player.goLive(); screen.showOsd() },
        [Qt.Key_C]: () => { subtitles.toggle(); screen.showOsd() },
        [Qt.Key_Z]: () => { subtitles.nudgeDelay(-100); screen.showOsd() },
        [Qt.Key_X]: () => { subtitles.nudgeDelay(100); screen.showOsd() }
    })

    function exit() {
        Navigation.closePage()
    }

    function toggleWindowFullscreen() {
        const window = Window.window
        if (!window)
            return
        if (windowFullScreen) {
            if (visibilityBefore === Window.Maximized)
                window.showMaximized()
            else
                window.showNormal()
        } else {
            visibilityBefore = window.visibility
            window.showFullScreen()
        }
    }

    // Leaving the page leaves full-screen mode too.
    StackView.onDeactivating: {
        if (windowFullScreen)
            toggleWindowFullscreen()
    }

    // The keyboard comes here as soon as the page is on top.
    StackView.onActivated: keys.forceActiveFocus()

    PlayerScreen {
        id: screen
        objectName: "playerScreen"
        state: App.state
        player: App.player
        onExitRequested: page.exit()
        onSubtitlesLoaded: Snack.show(qsTr("Subtitles loaded"))
        // A menu of the display stays usable for as long as it is open.
        held: osd.menuOpen
    }
    PlayerView {
        id: player
        state: App.player
    }
    SubtitleControl {
        id: subtitles
        state: App.player
    }

    Item {
        id: keys
        anchors.fill: parent
        focus: true
        Keys.onPressed: event => event.accepted = screen.pressKey(event.key)

        DropArea {
            anchors.fill: parent
            onDropped: drop => {
                const items = []
                for (const url of drop.urls)
                    items.push(url.toString())
                screen.drop(items)
            }
        }

        Rectangle {
            anchors.fill: parent
            color: "black"
        }

        PlayerSurface {
            anchors.fill: parent
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: screen.osdVisible ? Qt.ArrowCursor : Qt.BlankCursor
            onClicked: screen.showOsd()
            onDoubleClicked: page.toggleWindowFullscreen()
        }

        PlayerOsd {
            id: osd
            anchors.fill: parent
            screen: screen
            windowFullScreen: page.windowFullScreen
            visible: screen.hasChannel && opacity > 0
            opacity: screen.osdVisible ? 1 : 0
            enabled: screen.osdVisible
            Behavior on opacity { NumberAnimation { duration: 200 } }
            onBack: page.exit()
            onToggleFullScreen: page.toggleWindowFullscreen()
        }

        // Pointer movement, over the display's controls too, counts as activity; the scene
        // changing under a resting pointer does not.
        HoverHandler {
            property point last
            onPointChanged: {
                if (point.scenePosition.x === last.x && point.scenePosition.y === last.y)
                    return
                last = point.scenePosition
                screen.showOsd()
            }
        }
    }
}
