#pragma once

#include "core/stock/MovementReports.h"

#include <QDialog>
#include <optional>

class LookupBox;
class QAction;
class QDateEdit;
class QLabel;
class TDataMod;

// The document lines of a period per store, printed: an item box, a store box, the period,
// "طباعة" and "خروج"; the item movement window adds a user box that stays hidden until Ctrl+Alt+M
// shows it. Each show empties the boxes and puts both dates on today.
class MovementReportForm : public QDialog
{
    Q_OBJECT

public:
    // What "طباعة" asks for, as the window shows it now.
    MovementReports::Request request() const;
    // What the printed header names: the chosen item, "." when none.
    QString itemCaption() const;

protected:
    struct Setup
    {
        MovementReports::Kind kind = MovementReports::Kind::Movement;
        QString name;    // the window's object name
        QString caption; // the window's title
        int itemPickMode = 0;
        int storePickMode = 0;
        std::optional<int> userPickMode; // the hidden user box, when the report filters by user
    };

    MovementReportForm(TDataMod& dataModule, const Setup& setup, QWidget* parent);

    void showEvent(QShowEvent* event) override;

private:
    QLayout* createFilterRows(const Setup& setup);
    void addUserFilter(int pickMode);
    void showUserFilter(bool shown);
    void resetRequest();
    void printClick();

    TDataMod& m_data;
    MovementReports::Kind m_kind;
    LookupBox* m_itemBox = nullptr;
    LookupBox* m_storeBox = nullptr;
    LookupBox* m_userBox = nullptr;
    QLabel* m_userLabel = nullptr;
    QDateEdit* m_fromDate = nullptr;
    QDateEdit* m_toDate = nullptr;
};
