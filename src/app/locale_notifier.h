#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

class AppDatabase;
class StoreWriter;

// The interface language: read once from the "locale" setting (the system's language while nothing is
// stored), changed only through set().
class LocaleNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY localeChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY localeChanged)
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)

public:
    // `systemLanguages`: the system's preferred languages, most wanted first.
    LocaleNotifier(AppDatabase& db, StoreWriter& writer,
                   const QStringList& systemLanguages = QLocale::system().uiLanguages(),
                   QObject* parent = nullptr);

    // The code of the current language, one of supportedLocales().
    QString locale() const { return locale_; }
    // Whether the current language is written right to left.
    bool rightToLeft() const;
    // The family of the interface's type in the current language.
    QString fontFamily() const;
    // Every interface language in menu order, each as {code, name}: its code and its own name.
    static QVariantList languages();

    // Stores the code in its current form, so the choice outlives the run, then switches to the
    // language it names. Throws DatabaseError when the store fails; the language then stays.
    Q_INVOKABLE void set(const QString& locale);

signals:
    void localeChanged();

private:
    StoreWriter& writer_;
    QString locale_;
};
