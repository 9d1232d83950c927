#pragma once

#include "app/app_state.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The arrange dialog: every source (while all sources are shown) or every group of the active source,
// hidden ones included, read once when the dialog opens. The user orders them, shows or hides them,
// and saves all of them in one step. While a filter text is set the model lists only the matching
// rows, which then cannot be moved.
class ArrangeModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool sources READ sources NOTIFY loaded)
    // Enough rows to be worth a filter field.
    Q_PROPERTY(bool filterShown READ filterShown NOTIFY loaded)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
    // The rows are those matching the filter text, in order, and cannot be dragged.
    Q_PROPERTY(bool filtering READ filtering NOTIFY filterTextChanged)
    // Over all rows, whatever the filter.
    Q_PROPERTY(int shownCount READ shownCount NOTIFY countsChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY loaded)

public:
    enum Role { ItemIdRole = Qt::UserRole + 1, NameRole, CountRole, ShownRole };

    static constexpr int rowsWithoutFilter = 8;

    using QAbstractListModel::QAbstractListModel;

    AppState* state() const { return state_; }
    // The rows are read by load().
    void setState(AppState* state);
    bool sources() const { return sources_; }
    bool filterShown() const { return items_.size() > rowsWithoutFilter; }
    const QString& filterText() const { return filterText_; }
    void setFilterText(const QString& text);
    bool filtering() const;
    int shownCount() const;
    int totalCount() const { return int(items_.size()); }

    // Reads the rows afresh from the state; the filter text is cleared.
    Q_INVOKABLE void load();
    Q_INVOKABLE void setShown(int row, bool shown);
    // Every listed row: the matching ones while a filter text is set.
    Q_INVOKABLE void showAll();
    Q_INVOKABLE void hideAll();
    // Takes the row at `from` out and puts it in at `to`; only while no filter text is set.
    Q_INVOKABLE void move(int from, int to);
    // Stores every row, in order, with its hidden flag.
    Q_INVOKABLE void save();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void stateChanged();
    void loaded();
    void filterTextChanged();
    void countsChanged();

private:
    struct Item {
        qint64 id = 0;
        QString name;
        qint64 count = 0;
        bool visible = true; // "shown" to views, where "visible" is taken
    };

    void relist();
    void setListedShown(bool shown);

    QPointer<AppState> state_;
    bool sources_ = false;
    qint64 sourceId_ = 0;
    QList<Item> items_;
    QString filterText_;
    // Indexes into items_ of the rows listed, in order.
    QList<int> listed_;
};
