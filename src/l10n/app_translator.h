#pragma once

#include <QString>
#include <QTranslator>

// Answers the views' qsTr() texts in the interface language, from the translations compiled into the
// program: each interface language's sentences, and for English only the plural forms, since the
// views write their texts in English.
class AppTranslator : public QTranslator {
    Q_OBJECT

public:
    explicit AppTranslator(QObject* parent = nullptr);

    QString localeName() const { return localeName_; }
    // The code of one of interfaceLanguages() (any other reads as the first). The engine's
    // retranslate() then re-reads the texts.
    void setLocaleName(const QString& localeName);

private:
    QString localeName_;
};
