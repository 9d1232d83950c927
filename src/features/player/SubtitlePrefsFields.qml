import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common
import Corvina.Player

// The subtitle preference: the language that turns subtitles on by itself, their size and their
// height. The subtitle settings dialog shows these fields, and so will the settings screen.
ColumnLayout {
    id: fields
    objectName: "subtitlePrefsFields"

    required property SubtitleControl subtitles

    // "Subtitles off", then the languages as {code, name}.
    function choices() {
        const entries = [{ code: "", name: qsTr("Subtitles off") }]
        const languages = subtitles.languages
        for (let i = 0; i < languages.length; ++i)
            entries.push(languages[i])
        return entries
    }

    spacing: 8
    LayoutMirroring.enabled: Theme.rtl
    LayoutMirroring.childrenInherit: true

    component Heading: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        color: Theme.text
        font.family: Theme.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        Accessible.name: text
    }
    component ReadOut: Text {
        Layout.preferredWidth: 48
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignRight
        color: Theme.muted
        font.family: Theme.monoFamily
        font.pixelSize: 13
    }

    Heading { text: qsTr("Turn on automatically in") }
    ThemedComboBox {
        id: language
        objectName: "subtitleLanguageChoice"
        Layout.fillWidth: true
        readonly property var entries: fields.choices()
        readonly property int chosen: Math.max(0, entries.findIndex(entry => entry.code === fields.subtitles.language))
        model: entries
        textRole: "name"
        valueRole: "code"
        currentIndex: chosen
        // A new model (the texts change with the language) resets the box's own index.
        displayText: entries[chosen].name
        Accessible.name: qsTr("Turn on automatically in")
        onActivated: fields.subtitles.setLanguage(currentValue)
    }
    Text {
        Layout.fillWidth: true
        text: qsTr("When a stream or video has subtitles in this language, they turn on by themselves. Picking a track in the player also sets it.")
        Accessible.name: text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        color: Theme.dim
        font.family: Theme.fontFamily
        font.pixelSize: 12
    }

    Heading { text: qsTr("Size"); Layout.topMargin: 8 }
    RowLayout {
        Layout.fillWidth: true
        PlayerSlider {
            objectName: "subtitleSizeSlider"
            Accessible.name: qsTr("Size")
            Layout.fillWidth: true
            focusPolicy: Qt.StrongFocus
            from: 0.5
            to: 2.5
            stepSize: 0.1
            snapMode: Slider.SnapAlways
            value: fields.subtitles.scale
            onMoved: fields.subtitles.setScale(value)
        }
        ReadOut { text: Math.round(fields.subtitles.scale * 100) + "%" }
    }

    Heading { text: qsTr("Height") }
    RowLayout {
        Layout.fillWidth: true
        PlayerSlider {
            objectName: "subtitleHeightSlider"
            Accessible.name: qsTr("Height")
            Layout.fillWidth: true
            focusPolicy: Qt.StrongFocus
            from: 0
            to: 60
            stepSize: 5
            snapMode: Slider.SnapAlways
            // 0 is the bottom of the picture.
            value: 100 - fields.subtitles.position
            onMoved: fields.subtitles.setPosition(Math.round(100 - value))
        }
        ReadOut { text: String(100 - fields.subtitles.position) }
    }
}
