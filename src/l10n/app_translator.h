#pragma once

#include <QString>
#include <QTranslator>

// Answers the views' qsTr() texts from the compiled-in table: the Hebrew form while the interface is in
// Hebrew, nothing otherwise, so that the English source text shows.
class AppTranslator : public QTranslator {
    Q_OBJECT

public:
    explicit AppTranslator(QObject* parent = nullptr);

    QString localeName() const { return localeName_; }
    // The canonical language code of the interface ("en" or "he"); the engine's retranslate() then
    // re-reads the texts.
    void setLocaleName(const QString& localeName);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    QString localeName_;
};
