#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Takes the addresses of one scheme that the desktop would have opened (a file manager, the browser,
// the e-mail program), while it exists. Only then: the file choosers look for the desktop's file
// handler too.
class UrlOpenings : public QObject {
    Q_OBJECT

public:
    explicit UrlOpenings(QString scheme)
        : scheme_(std::move(scheme))
    {
        QDesktopServices::setUrlHandler(scheme_, this, "open");
    }
    ~UrlOpenings() override { QDesktopServices::unsetUrlHandler(scheme_); }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }

private:
    QString scheme_;
};
