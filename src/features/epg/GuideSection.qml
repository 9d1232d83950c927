import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common
import Corvina.Epg

// The guide addresses with the outcome of their last import: those the playlists announce, the
// user's own with a field to add more, and a refresh by hand.
MetalPanel {
    id: section
    objectName: "guideSection"

    inset: 16
    implicitWidth: 560
    implicitHeight: content.implicitHeight + 2 * (inset + 1)

    // The size of a guide: its channels and its programmes.
    function counts(channels, programmes) {
        return qsTr("%n channel(s)", "", channels) + " · " + qsTr("%n programme(s)", "", programmes)
    }

    GuideSectionModel {
        id: guide
        state: App.state
    }

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top }
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            // The chips move to a second line when the title line is too narrow for them.
            Flow {
                Layout.fillWidth: true
                spacing: 10

                Item {
                    width: 20
                    height: 26
                    Icon {
                        anchors.centerIn: parent
                        name: "guide"
                        size: 20
                        color: Theme.accent
                    }
                }
                Text {
                    height: 26
                    verticalAlignment: Text.AlignVCenter
                    text: qsTr("Program guide (EPG)")
                    Accessible.name: text
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                InfoChip {
                    visible: guide.guideChannels > 0
                    height: 26
                    icon: "tv"
                    text: section.counts(guide.guideChannels, guide.programmes)
                }
                InfoChip {
                    visible: !isNaN(guide.refreshedAt)
                    height: 26
                    icon: "clock"
                    text: qsTr("Updated %1").arg(TextTools.dateTime(guide.refreshedAt, App.state.locale.locale))
                }
            }
            Spinner {
                visible: guide.loading
                size: 18
                // The refresh button's place.
                Layout.margins: 5
                Layout.alignment: Qt.AlignTop
            }
            SmallIconButton {
                objectName: "refreshGuideButton"
                visible: !guide.loading
                enabled: guide.canRefresh
                opacity: enabled ? 1 : 0.4
                Layout.alignment: Qt.AlignTop
                iconName: "refresh"
                tooltip: qsTr("Refresh guide")
                onClicked: guide.refresh()
            }
        }

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: qsTr("Address of an XMLTV file (xml or xml.gz). Guides announced by playlists are added automatically.")
            Accessible.name: text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: 13
        }

        Repeater {
            model: guide
            delegate: GuideUrlRow {
                required property string url
                required shownUrl
                required own
                required hasResult
                required failed
                required property string errorText
                required property int channels
                required property real programmes

                Layout.fillWidth: true
                resultText: !hasResult ? ""
                          : failed ? FailureText.describe(errorText)
                          : section.counts(channels, programmes)
                onDeleteClicked: guide.remove(url)
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 10

            TextField {
                id: field
                objectName: "guideUrlField"
                Layout.fillWidth: true
                // Addresses read left to right in either language.
                LayoutMirroring.enabled: false
                horizontalAlignment: TextInput.AlignLeft
                implicitHeight: 40
                leftPadding: 12
                rightPadding: 12
                text: guide.addressText
                onTextEdited: guide.addressText = text
                onAccepted: guide.add()
                placeholderText: "https://…/guide.xml.gz"
                Accessible.name: qsTr("Address of a program guide")
                placeholderTextColor: Theme.dim
                color: Theme.text
                selectionColor: Theme.alpha(Theme.accent, 0.4)
                font.family: Theme.monoFamily
                font.pixelSize: 13
                background: Rectangle {
                    radius: 10
                    color: Theme.field
                    border.color: field.activeFocus ? Theme.accent : Theme.line
                    border.width: field.activeFocus ? 1.4 : 1
                }
            }
            OutlinedButton {
                objectName: "addGuideButton"
                text: qsTr("Add guide")
                iconName: "plus"
                onClicked: guide.add()
            }
        }
    }
}
