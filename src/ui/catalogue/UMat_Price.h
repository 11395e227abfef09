#pragma once

#include <QDialog>

class TDataMod;

// The price list window ("اسعار المواد"): "طباعة" opens the list in the print preview.
class TMat_Price : public QDialog
{
    Q_OBJECT

public:
    explicit TMat_Price(TDataMod& dataModule, QWidget* parent = nullptr);

private:
    void printClick();

    TDataMod& m_data;
};
