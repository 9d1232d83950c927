import QtQuick
import QtQuick.Controls.Basic
import "../common"
import "../live"

// The root of the interface: the theme for the current language, one navigator for every screen,
// and the snack bar. The home screen is the live screen.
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
        initialItem: LiveScreen {}
    }

    SnackBarHost {
        anchors.fill: parent
    }
}
