import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Corvina.Common
import Corvina.Epg
import Corvina.Live
import Corvina.Player
import Corvina.Settings
import Corvina.Sources

// The root of the interface: the theme for the current language, one navigator for every screen,
// and the snack bar. The home screen is the live screen, or the first-run sources screen while there
// is no source; it follows the sources at every change, under whatever was pushed over it.
Item {
    id: app

    // Whether a source exists, taken at the start and then once each change has settled: a failed
    // first import stores its source and removes it again in one go, and the live screen must not
    // flash up in between. Undefined until the root is complete.
    property var hasSources: undefined

    Component.onCompleted: hasSources = App.state.sources.count > 0

    LayoutMirroring.enabled: App.state.locale.rightToLeft
    LayoutMirroring.childrenInherit: true
    Binding { target: Theme; property: "rtl"; value: App.state.locale.rightToLeft }
    Binding { target: Theme; property: "fontFamily"; value: App.state.locale.fontFamily }
    Binding { target: Theme; property: "effects"; value: App.effectsEnabled }

    // When a dialog or menu closes, Qt hands the keyboard to the window itself and the place is
    // lost; it goes back to the control that had it before the popup opened.
    property Item lastFocus: null

    function inPopup(item) {
        for (let up = item; up; up = up.parent) {
            if (up === Overlay.overlay)
                return true
        }
        return false
    }
    function restoreFocus() {
        const window = Window.window
        if (window && window.activeFocusItem === window.contentItem && lastFocus && lastFocus.visible)
            lastFocus.forceActiveFocus(Qt.TabFocusReason)
    }

    Connections {
        target: app.Window.window
        function onActiveFocusItemChanged() {
            const window = app.Window.window
            const item = window.activeFocusItem
            if (item === window.contentItem)
                Qt.callLater(app.restoreFocus)
            else if (item && !app.inPopup(item))
                app.lastFocus = item
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.window
    }

    StackView {
        id: navigator
        objectName: "navigator"
        anchors.fill: parent
        initialItem: Item {
            objectName: "home"
            Loader {
                anchors.fill: parent
                active: app.hasSources !== undefined
                sourceComponent: app.hasSources ? liveScreen : firstRunScreen
            }
        }
    }

    Component {
        id: liveScreen
        LiveScreen {}
    }
    Component {
        id: firstRunScreen
        SourcesScreen { firstRun: true }
    }
    Component {
        id: sourcesScreen
        SourcesScreen {}
    }
    // The player pages come and go without a transition: the page below lets go of the video only
    // once it is covered, and one video view at a time draws the picture.
    Component {
        id: fullscreenPlayer
        FullscreenPlayerScreen {}
    }
    Component {
        id: miniPlayer
        MiniPlayerScreen {}
    }
    Component {
        id: guideScreen
        GuideScreen {}
    }
    Component {
        id: settingsScreen
        SettingsScreen {}
    }

    Timer {
        id: settle
        interval: 0
        onTriggered: app.hasSources = App.state.sources.count > 0
    }
    Connections {
        target: App.state.sources
        function onSourcesChanged() {
            settle.restart()
        }
    }

    // One source dialog at a time, made for each showing.
    Loader {
        id: sourceDialogHost
        property var sourceId: 0
        active: false
        sourceComponent: SourceDialog {
            parent: app
            sourceId: sourceDialogHost.sourceId
            Component.onCompleted: open()
            onClosed: Qt.callLater(() => sourceDialogHost.active = false)
        }
    }

    // The dialogs any screen may open, each made for its showing (it opens itself) and gone when
    // closed. Several can be open at once: the About dialog opens the update notice and the licences
    // over itself.
    component DialogHost: Loader {
        id: host
        active: false
        Connections {
            target: host.item
            function onClosed() {
                Qt.callLater(() => host.active = false)
            }
        }
    }
    DialogHost {
        id: updateDialogHost
        sourceComponent: UpdateDialog { parent: app }
    }
    DialogHost {
        id: aboutDialogHost
        sourceComponent: AboutDialog { parent: app }
    }
    DialogHost {
        id: contactDialogHost
        sourceComponent: ContactDialog { parent: app }
    }
    DialogHost {
        id: licensesDialogHost
        sourceComponent: LicensesDialog { parent: app }
    }
    readonly property var dialogHosts: ({
        update: updateDialogHost,
        about: aboutDialogHost,
        contact: contactDialogHost,
        licenses: licensesDialogHost
    })

    // Pages close through here: their video surfaces give the video view back first. Without a
    // source the home screen has no preview to go on playing in: back there, the video stops, unless
    // the page closes for another player page.
    function closePage(playingOn) {
        if (navigator.depth < 2)
            return
        VideoViewHost.releaseWithin(navigator.currentItem)
        navigator.pop(StackView.Immediate)
        if (!playingOn && navigator.depth === 1 && app.hasSources === false)
            App.player.nowPlaying.stop()
    }

    // A video opened while there is no source yet (from the command line, a second start or the
    // desktop's media controls) plays on the player page, which the first-run screen cannot show.
    Connections {
        target: App.player.nowPlaying
        function onNowPlayingChanged() {
            if (App.player.nowPlaying.active && app.hasSources === false && navigator.depth === 1)
                navigator.push(fullscreenPlayer, StackView.Immediate)
        }
    }

    Connections {
        target: Navigation
        function onFullscreenPlayerRequested() {
            if (navigator.currentItem.objectName !== "fullscreenPlayer")
                navigator.push(fullscreenPlayer, StackView.Immediate)
        }
        function onMiniPlayerRequested() {
            if (navigator.currentItem.objectName === "miniPlayer")
                return
            while (navigator.depth > 1)
                app.closePage(true)
            navigator.push(miniPlayer, StackView.Immediate)
        }
        function onGuideRequested() {
            navigator.push(guideScreen, StackView.Immediate)
        }
        function onClosePageRequested() {
            app.closePage()
        }
        function onSourcesRequested() {
            navigator.push(sourcesScreen)
        }
        function onSettingsRequested() {
            navigator.push(settingsScreen, StackView.Immediate)
        }
        function onDialogRequested(name) {
            app.dialogHosts[name].active = true
        }
        function onSourceDialogRequested(sourceId) {
            if (sourceDialogHost.active)
                return
            sourceDialogHost.sourceId = sourceId
            sourceDialogHost.active = true
        }
    }

    Connections {
        target: App
        function onTold(message) {
            Snack.show(message)
        }
        function onImportFailed(failure) {
            Snack.showImportFailed(failure)
        }
    }

    Connections {
        target: App.state.writer
        function onFailed(failure, detail) {
            Snack.showNotSaved(failure, detail)
        }
    }

    // Over the dialogs too: "Copied" is said while the dialog that copied is open.
    SnackBarHost {
        // The root's overlay: the host itself is in no window while it is made.
        parent: app.Overlay.overlay
        anchors.fill: parent
        z: 1000
    }
}
