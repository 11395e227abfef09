#pragma once

#include <QDialog>

class TDataMod;

// The category card ("بطاقة صنف").
class TCategoryForm : public QDialog
{
    Q_OBJECT

public:
    explicit TCategoryForm(TDataMod& dataModule, QWidget* parent = nullptr);
};
