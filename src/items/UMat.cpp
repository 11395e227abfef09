/*
 * Builds the item card as an empty dialog; result() returns a default-constructed value.
 */
#include "UMat.h"

TMatForm::TMatForm(TDataMod&, const HomeFolder&, const ItemCardRequest&, QWidget* parent)
    : QDialog(parent)
{
}
