#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

class QDateEdit;

// Asks for one date, proposing today.
class TDateDir : public QDialog
{
    Q_OBJECT

public:
    explicit TDateDir(QWidget* parent = nullptr);

    // The chosen date on OK, nothing on cancel.
    static std::optional<QDate> askDate(QWidget* parent = nullptr);
    // The same, written as dates are shown in grid cells.
    static std::optional<QString> askDateText(QWidget* parent = nullptr);

    QDate date() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QDateEdit* m_date = nullptr;
};
