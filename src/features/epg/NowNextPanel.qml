import QtQuick
import QtQuick.Layouts
import Corvina.Common
import Corvina.Epg

// What runs now on a channel, how far it has got, and what follows. Takes no space without either.
// Tapping a programme shows its details; the channel already plays, so there is nothing to watch.
ColumnLayout {
    id: panel

    // The channel's id (a number, as every id in the views).
    property real channelId: 0
    property bool compact: false
    readonly property bool detailsOpen: details.visible

    visible: view.hasNow || view.hasNext
    spacing: 0

    NowNextView {
        id: view
        state: App.state
        channelId: panel.channelId
    }

    ProgrammeRow {
        objectName: "nowProgrammeRow"
        visible: view.hasNow
        Layout.fillWidth: true
        label: qsTr("Now")
        title: view.nowTitle
        times: view.nowTimes
        onTapped: details.show(view.nowDetails())
    }
    ProgrammeProgress {
        visible: view.hasNow
        Layout.fillWidth: true
        Layout.topMargin: 6
        value: view.nowProgress
        barHeight: 3
    }
    Text {
        visible: view.hasNow && !panel.compact && view.nowSubTitle !== ""
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: view.nowSubTitle
        Accessible.name: text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.text
        font.family: Theme.fontFamily
        font.pixelSize: 13
    }
    Text {
        visible: view.hasNow && !panel.compact && view.nowDescription !== ""
        Layout.fillWidth: true
        Layout.topMargin: 4
        text: view.nowDescription
        Accessible.name: text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        color: Theme.muted
        font.family: Theme.fontFamily
        font.pixelSize: 13
    }
    ProgrammeRow {
        visible: view.hasNext
        Layout.fillWidth: true
        Layout.topMargin: view.hasNow ? (panel.compact ? 6 : 12) : 0
        label: qsTr("Next")
        title: view.nextTitle
        times: view.nextTimes
        onTapped: details.show(view.nextDetails())
    }

    ProgrammeDetailsDialog {
        id: details
    }
}
