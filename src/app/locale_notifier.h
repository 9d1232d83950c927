#pragma once

#include <QObject>
#include <QString>

class AppDatabase;
class StoreWriter;

// The interface language: read once from the "locale" setting, changed only through set().
class LocaleNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)

public:
    explicit LocaleNotifier(AppDatabase& db, StoreWriter& writer, QObject* parent = nullptr);

    // The code of the current language, one of supportedLocales().
    QString locale() const { return locale_; }

    // Stores the code in its current form, so the choice outlives the run, then switches to the
    // language it names. Throws DatabaseError when the store fails; the language then stays.
    Q_INVOKABLE void set(const QString& locale);

signals:
    void localeChanged();

private:
    StoreWriter& writer_;
    QString locale_;
};
