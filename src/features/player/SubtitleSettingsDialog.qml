import QtQuick
import QtQuick.Layouts
import Corvina.Common
import Corvina.Player

// The subtitle preference and the delay of what plays now, with Z / X as its keys.
ThemedDialog {
    id: dialog
    objectName: "subtitleSettingsDialog"

    required property SubtitleControl subtitles

    title: qsTr("Subtitles")
    width: 440

    component NudgeButton: OutlinedButton {
        required property int milliseconds
        // Written left to right in both languages, like the read-out.
        text: (milliseconds > 0 ? "+" : "\u2212") + (Math.abs(milliseconds) / 1000).toFixed(1) + "s"
        onClicked: dialog.subtitles.nudgeDelay(milliseconds)
    }

    contentItem: ColumnLayout {
        spacing: 8
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true

        SubtitlePrefsFields {
            Layout.fillWidth: true
            subtitles: dialog.subtitles
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: qsTr("Sync (this video only)")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            LayoutMirroring.enabled: false
            NudgeButton { milliseconds: -500 }
            NudgeButton { milliseconds: -100 }
            Text {
                objectName: "subtitleDelayReadOut"
                anchors.verticalCenter: parent.verticalCenter
                width: 64
                text: dialog.subtitles.delayText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: Theme.accent
                font.family: Theme.monoFamily
                font.pixelSize: 15
            }
            NudgeButton { milliseconds: 100 }
            NudgeButton { milliseconds: 500 }
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("Plus = subtitles appear later. Keys: Z / X")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            color: Theme.dim
            font.family: Theme.fontFamily
            font.pixelSize: 12
        }
    }

    footer: RowLayout {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 8
        Item { Layout.fillWidth: true; Layout.leftMargin: 12 }
        TextButton {
            objectName: "subtitleResetButton"
            text: qsTr("Reset")
            onClicked: dialog.subtitles.reset()
        }
        PrimaryButton {
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
            Layout.topMargin: 12
            text: qsTr("Close")
            onClicked: dialog.close()
        }
    }
}
