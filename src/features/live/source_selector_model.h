#pragma once

#include "app/app_state.h"
#include "features/common/state_connections.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The source selector of the live screen: what its box shows, and the entries of its panel (all
// sources, then every visible source matching the search) with the highlighted one and the keys.
class SourceSelectorModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state READ state WRITE setState NOTIFY stateChanged)
    // "All sources" in the interface language: the entry's label and what the search matches.
    Q_PROPERTY(QString allSourcesLabel MEMBER allSourcesLabel_ WRITE setAllSourcesLabel NOTIFY boxChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY boxChanged)
    Q_PROPERTY(bool allSources READ allSources NOTIFY boxChanged)
    Q_PROPERTY(QString label READ label NOTIFY boxChanged)
    // The source shown is one the person hid: it stays shown until another is chosen.
    Q_PROPERTY(bool activeHidden READ activeHidden NOTIFY boxChanged)
    Q_PROPERTY(qint64 count READ count NOTIFY boxChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(int highlight READ highlight NOTIFY highlightChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, LabelRole, CountRole, HiddenRole, ActiveRole, AllRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    AppState* state() const { return state_; }
    void setState(AppState* state);
    void setAllSourcesLabel(const QString& label);

    // Whether there is a source at all.
    bool shown() const;
    bool allSources() const;
    QString label() const;
    bool activeHidden() const;
    qint64 count() const;
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    int highlight() const { return highlight_; }

    // A fresh panel: no search text, the first entry highlighted.
    Q_INVOKABLE void reset();
    // A key pressed in the search field; true when it is the selector's (Escape, arrows, Enter), even
    // when it changes nothing. Escape and Enter on an entry ask to close the panel.
    Q_INVOKABLE bool key(int key);
    Q_INVOKABLE void pick(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void stateChanged();
    void boxChanged();
    void searchTextChanged();
    void highlightChanged();
    void closeRequested();

private:
    struct Entry {
        qint64 id = 0;
        QString label;
        qint64 count = 0;
        bool hidden = false;
    };

    void rebuild();
    void setHighlight(int highlight);

    QPointer<AppState> state_;
    QString allSourcesLabel_;
    QString searchText_;
    QList<Entry> entries_;
    int highlight_ = 0;
    StateConnections connections_;
};
