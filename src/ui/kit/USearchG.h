#pragma once

#include "core/db/PickRow.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;
class SearchListModel;

// The one pick list every lookup box uses when its text matches several rows. The caller passes
// its candidate rows (see PickRow.h for the columns) and gets the chosen row back; nothing is
// kept between calls.
class TSearchForm : public QDialog
{
    Q_OBJECT

public:
    // pickMode names the caller's purpose; the window only keeps it for diagnostics.
    TSearchForm(const QList<QStringList>& rows, int pickMode, QWidget* parent = nullptr);

    // Shows the list modally. The chosen row, or nullopt when the user left with "خروج" or there
    // was nothing to choose.
    static std::optional<PickRow> chooseRow(QWidget* parent, const QList<QStringList>& rows,
                                            int pickMode);

    std::optional<PickRow> chosen() const { return m_chosen; }
    int pickMode() const { return m_pickMode; }
    QTableView* grid() const { return m_grid; }
    const SearchListModel& model() const { return *m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirm();
    void moveToRow(int row);
    void typeAhead(const QString& typed);

    SearchListModel* m_model;
    QTableView* m_grid;
    QLabel* m_limitNotice;
    QPushButton* m_ok;
    QPushButton* m_exit;
    int m_pickMode;
    std::optional<PickRow> m_chosen;
    QString m_typed;
    QElapsedTimer m_lastTyped;
};
