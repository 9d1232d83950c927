import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Corvina.Common
import Corvina.Epg
import Corvina.Player
import Corvina.Settings
import Corvina.Live

// The main screen: the header with the source selector and the screen's actions, and below it the
// groups, the channel list and the preview side by side, or in a narrow window the groups drop-down
// above the channel list alone. Files and folders dropped on the body are played or added.
Item {
    id: screen
    objectName: "liveScreen"

    // Wide or narrow by the width, held while a page covers the screen: the mini player's small
    // window must not rebuild the screen underneath, nor take the video from its preview.
    property bool wide: true
    Binding {
        target: screen
        property: "wide"
        value: body.width - 24 >= 1000
        when: screen.visible
        restoreMode: Binding.RestoreNone
    }
    // The parts of the layout shown: its regions, its channel list and its groups.
    readonly property var parts: layout.item

    function playFile(path) {
        App.player.nowPlaying.playFile(path)
        if (!wide)
            Navigation.openFullscreenPlayer()
    }

    function openFile() {
        Choosers.open(fileDialog)
    }

    // F6 moves the keyboard between the parts of the screen, in reading order.
    function regions() {
        return [header].concat(parts.regions)
    }
    function holds(region, item) {
        for (let up = item; up; up = up.parent) {
            if (up === region)
                return true
        }
        return false
    }
    function enterRegion(region) {
        if (region === parts.list) {
            region.focusList()
        } else if (screen.wide && region === parts.groups) {
            region.focusGroups()
        } else {
            const first = region.nextItemInFocusChain(true)
            if (first && holds(region, first))
                first.forceActiveFocus(Qt.TabFocusReason)
        }
    }
    function moveRegion(step) {
        const all = regions()
        const at = all.findIndex(region => holds(region, Window.activeFocusItem))
        const from = at < 0 ? (step > 0 ? -1 : all.length) : at
        // A part with nothing to focus (the preview before anything plays) is passed over.
        for (let i = 1; i <= all.length; ++i) {
            const next = all[(from + step * i + all.length * all.length) % all.length]
            enterRegion(next)
            if (holds(next, Window.activeFocusItem))
                return
        }
    }
    function focusList() {
        parts.list.focusList()
    }

    Shortcut {
        sequences: ["Ctrl+F", "/"]
        onActivated: screen.parts.list.focusSearch()
    }
    Shortcut {
        sequence: "F6"
        onActivated: screen.moveRegion(1)
    }
    Shortcut {
        sequence: "Shift+F6"
        onActivated: screen.moveRegion(-1)
    }
    // Back from a screen pushed over this one, the keyboard is on the channel list again; not when
    // the screen was shown only for a moment between two pages (the full-screen player giving way
    // to the mini player).
    function focusListIfShown() {
        if (visible)
            focusList()
    }
    onVisibleChanged: if (visible) Qt.callLater(focusListIfShown)

    AppHeader {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }

        title: Row {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 28
            BrandMark { size: 34; anchors.verticalCenter: parent.verticalCenter }
            SourceSelector {
                anchors.verticalCenter: parent.verticalCenter
                maximumWidth: parent.width - x
            }
        }

        HeaderClock { fontSize: 15; anchors.verticalCenter: parent.verticalCenter }
        Item { width: 12; height: 1 }
        HeaderIconButton {
            objectName: "openFileButton"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "fileOpen"
            tooltip: qsTr("Open video file…")
            onClicked: screen.openFile()
        }
        HeaderIconButton {
            objectName: "guideButton"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "guide"
            tooltip: qsTr("Program guide")
            onClicked: Navigation.openGuide()
        }
        HeaderIconButton {
            objectName: "manageSourcesButton"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "videoLibrary"
            tooltip: qsTr("Manage sources")
            onClicked: Navigation.openSources()
        }
        UpdateBadge { anchors.verticalCenter: parent.verticalCenter }
        LanguageButton { anchors.verticalCenter: parent.verticalCenter }
        AppMenuButton {
            anchors.verticalCenter: parent.verticalCenter
            onOpenFileRequested: screen.openFile()
        }
    }

    PlayerKeys {
        id: keys
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        autofocus: true
        compact: false

        Item {
            id: body
            anchors.fill: parent

            // Only the layout the width calls for exists: its lists and models are built when the
            // window crosses the threshold, and the other's are gone.
            Loader {
                id: layout
                anchors { fill: parent; margins: 12 }
                sourceComponent: screen.wide ? wideLayout : narrowLayout
            }

            DropArea {
                id: drop
                anchors.fill: parent
                onDropped: drop => {
                    const paths = []
                    for (const url of drop.urls)
                        paths.push(url.toString())
                    dropActions.drop(paths)
                }
            }

            Rectangle {
                anchors { fill: parent; margins: 8 }
                visible: drop.containsDrag
                radius: 16
                color: Theme.alpha(Theme.accent, 0.08)
                border.color: Theme.accent
                border.width: 2

                Column {
                    anchors.centerIn: parent
                    spacing: 12
                    Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "download"; size: 32; color: Theme.accent }
                    Text {
                        text: qsTr("Drop a video to play it, or a folder to add it")
                        Accessible.name: text
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }

    DropActions {
        id: dropActions
        objectName: "dropActions"
        state: App.state
        player: App.player
        onPlayFile: path => screen.playFile(path)
        onFolderAdded: (channels, skipped) => Snack.showImported(channels, skipped)
        onFolderFailed: message => Snack.showImportFailed(message)
        onSubtitlesLoaded: Snack.show(qsTr("Subtitles loaded"))
    }

    GuideLinkDialog {
        id: guideLinkDialog
    }

    FileDialog {
        id: fileDialog
        objectName: "videoFileChooser"
        // Made with the screen, before the screen is in the window at start: without a window of
        // its own the chooser would not open.
        parentWindow: screen.Window.window
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Videos (%1)").arg(TextTools.videoFileFilter())]
        onAccepted: {
            const path = TextTools.localPath(selectedFile)
            if (path !== "")
                screen.playFile(path)
        }
    }

    // The resume notice of an on-demand video.
    Connections {
        target: App.player.resumeNotice
        function onChanged() {
            const position = App.player.resumeNotice.milliseconds
            if (position < 0)
                return
            Snack.show(qsTr("Resumed from %1").arg(TextTools.formatDelay(position)), qsTr("Start over"),
                       () => App.player.seekToStart())
            App.player.resumeNotice.clear()
        }
    }

    // The update check starts a little after the screen, if it is still shown then.
    Timer {
        interval: 5000
        running: true
        onTriggered: if (screen.visible) App.state.update.start()
    }

    // Autoplay from the command line: once per process, right after the first frame.
    Component.onCompleted: {
        Qt.callLater(focusList)
        if (!App.autoplayPending)
            return
        App.clearAutoplay()
        Qt.callLater(() => App.player.playFirstListed())
    }
    Component {
        id: wideLayout

        RowLayout {
            // The parts F6 moves between, after the header.
            readonly property var regions: [groupsPanel, wideList, preview]
            readonly property ChannelList list: wideList
            readonly property Item groups: groupsPanel

            spacing: 12

            MetalPanel {
                Layout.preferredWidth: 250
                Layout.fillHeight: true
                GroupsPanel { id: groupsPanel; anchors.fill: parent }
            }
            MetalPanel {
                Layout.preferredWidth: 400
                Layout.fillHeight: true
                ChannelList {
                    id: wideList
                    anchors.fill: parent
                    narrow: false
                    onGuideLinkRequested: channelId => guideLinkDialog.openFor(channelId)
                }
            }
            MetalPanel {
                Layout.fillWidth: true
                Layout.fillHeight: true
                PreviewPane { id: preview; anchors.fill: parent }
            }
        }
    }

    Component {
        id: narrowLayout

        ColumnLayout {
            readonly property var regions: [groupsDropdown, narrowList]
            readonly property ChannelList list: narrowList
            readonly property Item groups: groupsDropdown

            spacing: 12

            GroupsDropdown { id: groupsDropdown; Layout.fillWidth: true }
            MetalPanel {
                Layout.fillWidth: true
                Layout.fillHeight: true
                ChannelList {
                    id: narrowList
                    anchors.fill: parent
                    narrow: true
                    onGuideLinkRequested: channelId => guideLinkDialog.openFor(channelId)
                }
            }
        }
    }
}
