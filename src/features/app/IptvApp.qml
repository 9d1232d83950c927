import QtQuick
import QtQuick.Controls.Basic
import "../common"
import "../live"
import "../sources"

// The root of the interface: the theme for the current language, one navigator for every screen,
// and the snack bar. The home screen is the live screen, or the first-run sources screen while there
// is no source; it follows the sources at every change, under whatever was pushed over it.
Item {
    id: app

    readonly property bool hebrew: appState.locale.locale === "he"

    LayoutMirroring.enabled: hebrew
    LayoutMirroring.childrenInherit: true
    Binding { target: Theme; property: "rtl"; value: app.hebrew }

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
                sourceComponent: appState.sources.count > 0 ? liveScreen : firstRunScreen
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

    Connections {
        target: Navigation
        function onSourcesRequested() {
            navigator.push(sourcesScreen)
        }
        function onSourceDialogRequested(sourceId) {
            if (sourceDialogHost.active)
                return
            sourceDialogHost.sourceId = sourceId
            sourceDialogHost.active = true
        }
    }

    SnackBarHost {
        anchors.fill: parent
    }
}
