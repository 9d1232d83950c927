/*
 * Turns items dropped on the live screen into one action. drop() converts them to local paths, and
 * carryOut() finds out on a worker which are folders, lets decideDrop() choose, and then adds a
 * source, loads subtitles or asks the screen to play a file. The choice itself touches neither the
 * file system nor the player, since both answers are passed in. After each wait the object may be
 * gone, so it is checked before its members or signals are used.
 */
#include "features/live/drop_actions.h"

#include "app/app_state.h"
#include "app/player_state.h"
#include "core/app_error.h"
#include "core/folder_name.h"
#include "core/local_path.h"
#include "core/subtitles.h"
#include "core/video_extensions.h"
#include "core/worker.h"
#include "features/player/subtitle_file.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QRegularExpression separators(QStringLiteral("[/\\\\]"));

QList<bool> foldersAmong(const QStringList& paths)
{
    QList<bool> folders;
    for (const QString& path : paths) {
        folders.append(QFileInfo(path).isDir());
    }
    return folders;
}

} // namespace

QString dropExtension(const QString& path)
{
    // Both kinds of slash separate elements. "C:\Films\A.MKV" gives the name "A.MKV" and the
    // result "mkv", while ".hidden" has its dot at 0 and gives an empty text.
    const QString name = path.section(separators, -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1).toLower() : QString();
}

DropDecision decideDrop(const QStringList& paths, const std::function<bool(const QString&)>& isFolder,
                        bool playing)
{
    // The order of the paths outranks the kind of item: a video listed before a folder is played,
    // and the folder is ignored.
    for (const QString& path : paths) {
        if (isFolder(path)) {
            return {DropDecision::Kind::addFolder, path};
        }
        const QString extension = dropExtension(path);
        if (extension.isEmpty()) {
            continue;
        }
        if (isVideoExtension(extension)) {
            return {DropDecision::Kind::playVideo, path};
        }
        // The check takes a file name, so the extension is given a placeholder stem, as in
        // "x.srt".
        if (playing && isSubtitleFile(QStringLiteral("x.") + extension)) {
            return {DropDecision::Kind::loadSubtitles, path};
        }
    }
    return {};
}

void DropActions::drop(const QStringList& items)
{
    QStringList paths;
    for (const QString& item : items) {
        paths.append(localPathOf(item));
    }
    carryOut(paths);
}

QCoro::Task<> DropActions::carryOut(QStringList paths)
{
    const QPointer<DropActions> self(this);
    // Asking the file system may take a while on network drives: not on the UI thread.
    const QList<bool> folders = co_await runOnWorker(foldersAmong, paths);
    if (!self || !state_ || !player_) {
        co_return;
    }
    // The flags stand in the same order as the paths, so a path's position finds its flag.
    const auto isFolder = [&](const QString& path) { return folders.value(paths.indexOf(path)); };
    const DropDecision decision = decideDrop(paths, isFolder, player_->nowPlaying().nowPlaying().has_value());
    switch (decision.kind) {
    case DropDecision::Kind::nothing:
        break;
    case DropDecision::Kind::addFolder: {
        // Carried out of the catch block so that one check of self covers both signals.
        std::optional<QString> failure;
        ImportResult result;
        try {
            const QString name = folderName(decision.path);
            result = co_await state_->sourceActions().add(decision.path, name, SourceType::folder);
        } catch (const AppError& error) {
            failure = error.message();
        }
        if (!self) {
            co_return;
        }
        if (failure) {
            emit folderFailed(*failure);
        } else {
            emit folderAdded(result.channels, result.skipped);
        }
        break;
    }
    case DropDecision::Kind::playVideo:
        emit playFile(decision.path);
        break;
    case DropDecision::Kind::loadSubtitles:
        if (co_await loadSubtitleFile(player_->player(), decision.path) && self) {
            emit subtitlesLoaded();
        }
        break;
    }
}
