import QtQuick

// The player's state as a chip.
InfoChip {
    // One of idle, loading, playing, buffering, reconnecting, error, ended.
    property string status: "idle"

    readonly property var look: ({
        idle: [qsTr("Standby"), Theme.muted, "power"],
        loading: [qsTr("Connecting"), Theme.amber, "sync"],
        playing: [qsTr("Playing"), Theme.green, "equalizer"],
        buffering: [qsTr("Buffering"), Theme.amber, "hourglass"],
        reconnecting: [qsTr("Reconnecting"), Theme.amber, "syncProblem"],
        error: [qsTr("No signal"), Theme.red, "error"],
        ended: [qsTr("Finished"), Theme.muted, "checkCircle"]
    })
    readonly property var current: look[status] || look.idle

    text: current[0]
    tint: current[1]
    icon: current[2]
}
