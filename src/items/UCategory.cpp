/*
 * Builds the category card as an empty dialog under the given parent.
 */
#include "UCategory.h"

TCategoryForm::TCategoryForm(TDataMod&, QWidget* parent) : QDialog(parent) {}
