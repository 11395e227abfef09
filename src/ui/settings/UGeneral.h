#pragma once

#include <QDialog>

class QCheckBox;
class TDataMod;
struct ProgramGlobals;

// The two price options of purchase invoices ("اعدادات عامة"); a save takes effect at once.
class TGeneral_Form : public QDialog
{
    Q_OBJECT

public:
    TGeneral_Form(TDataMod& dataModule, ProgramGlobals& globals, QWidget* parent = nullptr);

private:
    void save();

    TDataMod& m_data;
    ProgramGlobals& m_globals;
    QCheckBox* m_autoPublicPricesCheck;
    QCheckBox* m_purchasePriceFollowsLastCheck;
};
