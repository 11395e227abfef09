#pragma once

#include "app/HomeFolder.h"
#include "items/ItemCardRequest.h"

#include <QDialog>

class TDataMod;

// The item card ("بطاقة مادة").
class TMatForm : public QDialog
{
    Q_OBJECT

public:
    TMatForm(TDataMod& dataModule, const HomeFolder& home, const ItemCardRequest& request,
             QWidget* parent = nullptr);

    // The item saved last, for the opener; empty when nothing was saved.
    ItemCardResult result() const { return m_result; }

private:
    ItemCardResult m_result;
};
