#pragma once

#include "core/catalogue/PriceChanges.h"

#include <QDialog>

class LookupBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class TDataMod;

// "زيادة / انقاص اسعار المواد": raises or lowers the ticked price kinds by a percentage or an
// amount, for one item, one category or every item, then closes.
class TPrice_Mat_Form2 : public QDialog
{
    Q_OBJECT

public:
    explicit TPrice_Mat_Form2(TDataMod& dataModule, QWidget* parent = nullptr);

    // What "تطبيق " asks for, as the boxes stand now.
    PriceChanges::ChangeRequest request() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* createMeasureRows();
    QLayout* createScopeRows();
    QLayout* createKindTicks();
    void resetWindow();
    void followMeasure();
    void applyClick();

    TDataMod& m_data;
    QComboBox* m_directionCombo = nullptr;
    QRadioButton* m_percentageChoice = nullptr;
    QRadioButton* m_amountChoice = nullptr;
    QLineEdit* m_percentageBox = nullptr;
    QLineEdit* m_amountBox = nullptr;
    LookupBox* m_categoryBox = nullptr;
    LookupBox* m_itemBox = nullptr;
    QCheckBox* m_wholesaleTick = nullptr;
    QCheckBox* m_retailTick = nullptr;
    QCheckBox* m_halfWholesaleTick = nullptr;
};
