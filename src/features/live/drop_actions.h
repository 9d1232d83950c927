#pragma once

#include "app/app_state.h"
#include "app/player_state.h"

#include <functional>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// What a drop on the live screen does: the first item it can use decides, the rest are ignored.
struct DropDecision {
    enum class Kind { nothing, addFolder, playVideo, loadSubtitles };

    Kind kind = Kind::nothing;
    QString path;

    bool operator==(const DropDecision&) const = default;
};

// The text after the last dot of the path's last element, in lower case; empty when the name has
// no dot or only a leading one.
QString dropExtension(const QString& path);
// isFolder answers whether a path names an existing folder; subtitles count only while something plays.
DropDecision decideDrop(const QStringList& paths, const std::function<bool(const QString&)>& isFolder,
                        bool playing);

// Carries out a drop for the live screen: adds a folder source, plays a video or loads subtitles
// into what plays, and tells the screen how it went.
class DropActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state MEMBER state_)
    Q_PROPERTY(PlayerState* player MEMBER player_)

public:
    using QObject::QObject;

    // Local file addresses ("file:///…") or paths, in the order the platform delivered them.
    Q_INVOKABLE void drop(const QStringList& items);

signals:
    void playFile(const QString& path);
    void folderAdded(qint64 channels, qint64 skipped);
    void folderFailed(const QString& message);
    void subtitlesLoaded();

private:
    QCoro::Task<> carryOut(QStringList paths);

    QPointer<AppState> state_;
    QPointer<PlayerState> player_;
};
