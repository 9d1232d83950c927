#pragma once

#include "core/worker.h"

#include <chrono>
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The temporary files the imports keep while they run: a downloaded playlist for a source, or a
// downloaded guide. They hold addresses with their passwords, so they live in a folder
// of this user's alone, in the per-user cache folder, never in the temporary folder others share.
enum class ImportFileKind { playlist, guide };

// That folder, made when needed.
QString importFolder();

// Makes a new, empty file of this kind, under a name no one can foresee or share, and returns its
// path; number tells the source (or the guide's place in its list). Makes the folder when needed.
// The file stays locked to this process until removeImportFiles() removes it.
QString importFilePath(ImportFileKind kind, qint64 number);

// Removes the files among these that exist.
void removeImportFiles(const QStringList& paths);

// When an import ends, whichever way: lets go of its staging connection, then removes its files, on a
// worker of the shared pool, and waits for that without blocking. Both wait on the disk (staging
// tables and downloads can take hundreds of megabytes). Not a coroutine itself: GCC 12 mishandles a
// coroutine's parameter moved into a lambda's capture, and the connection would be closed twice.
template <typename Staged>
QCoro::Task<> releaseImport(Staged staged, QStringList files)
{
    return runOnWorker([staged = std::move(staged), files = std::move(files)]() mutable {
        staged = {};
        removeImportFiles(files);
    });
}

// Removes the files that an earlier run left behind when it was stopped mid-import: those in the
// folder named like importFilePath() names them whose process has gone, and those of earlier
// versions, which kept no lock, last written more than maxAge before now. The files of imports
// running now, in this program or another, are never touched. Reads the disk: call it off the
// interface thread.
void removeStaleImportFiles(const QString& folder, const QDateTime& now,
                            std::chrono::hours maxAge = std::chrono::hours(24));
