#pragma once

#include "core/setup/HomeFolder.h"

#include <QDialog>

class LookupBox;
class QLineEdit;
class TDataMod;

// "تعديل اسعار حسب الدولار": rescales the retail and half-wholesale prices of every item, or of
// every item outside one category, from the rate of the last rescale to a new one. Until a first
// rescale has kept a rate, the old rate is typed here.
class TUpdateDolar_Form : public QDialog
{
    Q_OBJECT

public:
    TUpdateDolar_Form(TDataMod& dataModule, const HomeFolder& home, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* createEntryRows();
    void resetWindow();
    void changeClick();

    TDataMod& m_data;
    HomeFolder m_home;
    QLineEdit* m_oldRateBox = nullptr;
    QLineEdit* m_newRateBox = nullptr;
    LookupBox* m_exceptedCategoryBox = nullptr;
};
