#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;

// Asks the period, in months, of the expiring-goods list ("تحديد فترة انتهاء الصلاحية").
class TTimeVal_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TTimeVal_Form(QWidget* parent = nullptr);

    // The months chosen; nothing when the window was left.
    static std::optional<int> askMonths(QWidget* parent);
    std::optional<int> months() const { return m_months; }

private:
    void confirm();

    QLineEdit* m_monthsBox;
    std::optional<int> m_months;
};
