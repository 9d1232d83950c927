#pragma once

#include "core/app_error.h"

#include <functional>
#include <optional>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

class QXmlStreamReader;

// One channel element of a guide.
struct XmltvChannel {
    QString id; // never empty
    QStringList names;
    std::optional<QString> icon;
};

// One programme element of a guide, inside the parser's time window.
struct XmltvProgramme {
    QString channel;
    QDateTime start; // UTC
    QDateTime stop;  // UTC, later than start (for one without a stop: the next programme's start)
    QString title;   // never empty once emitted
    std::optional<QString> subTitle;
    std::optional<QString> desc;
    std::optional<QString> category;
};

// A guide that is not well-formed XML, or whose text could not be read; what came before was emitted.
class XmltvError : public AppError {
public:
    using AppError::AppError;
};

// Reads an XMLTV guide as a stream of text chunks and hands out its channels and the programmes
// that overlap [from, to), each as soon as its closing tag is seen. A programme without a stop time
// (it is optional) ends where the channel's next programme starts, so it is handed out then; the
// last one of a channel has no known end and is dropped. It holds no document, only the record
// under construction and one programme without a stop per channel.
class XmltvParser {
public:
    using ChannelHandler = std::function<void(XmltvChannel)>;
    using ProgrammeHandler = std::function<void(XmltvProgramme)>;
    // The next chunk of decoded text, or none at the end. May throw; the error ends the parse.
    using TextSource = std::function<std::optional<QString>()>;

    XmltvParser(ChannelHandler onChannel, ProgrammeHandler onProgramme, QDateTime from, QDateTime to);

    // Handles every event of the stream in document order. Fails with XmltvError on a syntax error
    // (after emitting what preceded it); an error of the source passes on as it is.
    void parse(const TextSource& source);

    // An XMLTV time ("20240101120000 +0200", seconds and offset optional) as a UTC instant.
    static std::optional<QDateTime> parseTime(const std::optional<QString>& text);

private:
    enum class TextField { displayName, title, subTitle, desc, category };

    static std::optional<TextField> textFieldOf(QStringView name);
    void handleEvents(QXmlStreamReader& reader);
    void start(const QXmlStreamReader& reader);
    void end(QStringView name);
    // A complete programme: handed out, or kept until the channel's next start when it has no stop.
    void finish(XmltvProgramme programme);
    // A programme without a stop of this channel ends at `start`, when that is later than its own.
    void closeOpenEnded(const QString& channel, const QDateTime& start);
    void handOut(XmltvProgramme programme);

    ChannelHandler onChannel_;
    ProgrammeHandler onProgramme_;
    QDateTime from_;
    QDateTime to_;
    std::optional<XmltvChannel> channel_;
    std::optional<XmltvProgramme> programme_; // stop is invalid while the element gave none
    QHash<QString, XmltvProgramme> openEnded_;
    std::optional<TextField> openText_;
    QString buffer_;
};
