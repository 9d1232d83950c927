#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <QByteArray>
#include <QCoroTask>
#include <QFile>
#include <QObject>
#include <QString>
#include <thread>

// Writes a file on a thread of its own, piece by piece in the order given, so the thread that hands
// the pieces over never waits on the disk. At most `room` bytes wait to be written: past that,
// hasRoom() is false until the writer has caught up halfway and says so with roomAvailable().
class FileWriter : public QObject {
    Q_OBJECT

public:
    // Creates or replaces the file. Fails with DownloadError when it cannot be opened.
    FileWriter(const QString& path, qint64 room, QObject* parent = nullptr);
    // Stops writing what is left and waits for the piece being written.
    ~FileWriter() override;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void append(const QByteArray& piece);
    bool hasRoom() const;
    // Bytes handed over so far.
    qint64 size() const { return size_; }
    // Why a write failed, once one has.
    std::optional<QString> failure() const;

    // Waits, without blocking, until everything handed over is on the disk. Fails with DownloadError
    // when a write failed.
    QCoro::Task<void> finish();

signals:
    void roomAvailable();
    void finished();

private:
    void run();

    QFile file_;
    qint64 room_;
    qint64 size_ = 0;
    bool done_ = false; // finished was signalled (the caller's thread only)

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<QByteArray> pieces_;
    qint64 pending_ = 0;
    bool waitingForRoom_ = false;
    bool finishing_ = false;
    bool stopping_ = false;
    std::optional<QString> failure_;
    std::thread thread_;
};
