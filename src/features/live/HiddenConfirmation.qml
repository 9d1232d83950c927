import QtQuick
import Corvina.Common

// The message after a channel or group was hidden: "Undo" while hidden items leave the lists, or,
// while they are shown, the way to turn that off.
QtObject {
    function show(name, undo) {
        if (App.state.showHidden.value)
            Snack.showNamed(name, qsTr("hidden – still listed because \"Show hidden items\" is on"),
                            qsTr("Turn off"), () => App.state.showHidden.toggle())
        else
            Snack.showNamed(name, qsTr("hidden"), qsTr("Undo"), undo)
    }
}
