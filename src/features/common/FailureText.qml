pragma Singleton
import QtQml
import Corvina.Common

// The failures of imports and guide downloads, said in the interface language. The English forms are
// the messages themselves, word for word.
QtObject {
    function time(milliseconds) {
        return milliseconds % 1000 === 0 ? qsTr("%n second(s)", "", milliseconds / 1000)
                                         : qsTr("%1 ms").arg(milliseconds)
    }

    function describe(message) {
        const [kind, value] = TextTools.failureReason(message)
        switch (kind) {
        case "fileNotFound": return qsTr("File not found: %1").arg(value)
        case "folderNotFound": return qsTr("Folder not found: %1").arg(value)
        case "noVideoFiles": return qsTr("No video files found in %1").arg(value)
        case "noChannels": return qsTr("No channels found in playlist")
        case "playlistTooLarge": return qsTr("The playlist is larger than %1").arg(value)
        case "tooManyEntries": return qsTr("The playlist has more than %1 entries").arg(value)
        case "guideTooLarge": return qsTr("The guide is larger than %1").arg(value)
        case "httpStatus": return qsTr("HTTP %1").arg(value)
        case "tooSlow": return qsTr("The server is sending too slowly")
        case "downloadTooLong": return qsTr("Timed out: the download took longer than %1").arg(time(Number(value)))
        case "noAnswer": return qsTr("Timed out: no answer from the server within %1").arg(time(Number(value)))
        case "noData": return qsTr("Timed out: no data from the server for %1").arg(time(Number(value)))
        case "tooManyRedirects": return qsTr("The server redirected too many times")
        case "downloadCut": return qsTr("The download was cut off before its end")
        case "gzipStart": return qsTr("Cannot start gzip decompression")
        case "gzipCut": return qsTr("Unexpected end of gzip data")
        case "gzipBad": return qsTr("Bad gzip data: %1").arg(value)
        case "cancelled": return qsTr("Cancelled")
        case "sourceGone": return qsTr("This source no longer exists.")
        case "notLoaded": return qsTr("not loaded")
        case "parse": return qsTr("parse: %1").arg(describe(value))
        default: return message
        }
    }
}
