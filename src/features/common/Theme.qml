pragma Singleton
import QtQuick

// The palette, type and effects every view shares.
QtObject {
    // Set by the root from the interface language.
    property bool rtl: false
    property string fontFamily: "Plex"
    // Glow and shadow; set by the root from the run's setting, fixed for the run. (The palette
    // imports nothing of ours: a second singleton of this module importing the module makes a
    // cycle that Qt warns about at every start.)
    property bool effects: true

    readonly property color accent: "#2ED3F7"
    readonly property color textOnAccent: "#02131A"
    readonly property color red: "#FF3D52"
    readonly property color amber: "#FBBF24"
    readonly property color green: "#34D399"
    readonly property color text: "#E8EDF3"
    readonly property color muted: "#8D9BAE"
    readonly property color dim: "#8592A3"
    readonly property color line: "#242D39"
    readonly property color window: "#07090C"
    readonly property color surface: "#10151C"
    readonly property color field: "#0A0E13"
    readonly property color surfaceContainer: "#19202A"
    readonly property color outlineVariant: "#1F2731"
    readonly property color menu: "#131921"
    readonly property color snackBar: "#18202A"
    readonly property color tooltip: "#1B222C"

    readonly property string monoFamily: "PlexMono"

    function alpha(colour, opacity) {
        return Qt.rgba(colour.r, colour.g, colour.b, opacity)
    }
}
