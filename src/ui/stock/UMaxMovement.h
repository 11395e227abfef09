#pragma once

#include <QDialog>

class QDateEdit;
class ReportGridModel;
class TDataMod;

// "تقرير باكثر/اقل حركة للمواد": the items sold in a period with the quantity sold, most sold
// first, to be sorted either way. The grid is emptied on every showing; the period stays as last
// chosen (today when the window was made).
class TMaxMovement_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TMaxMovement_Form(TDataMod& dataModule, QWidget* parent = nullptr);

    const ReportGridModel& model() const { return *m_model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* createPeriodRow();
    void showClick();
    void sortBySold(Qt::SortOrder order);

    TDataMod& m_data;
    QDateEdit* m_fromDate = nullptr;
    QDateEdit* m_toDate = nullptr;
    ReportGridModel* m_model;
};
