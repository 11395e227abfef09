#include "InvoiceGridView.h"

#include "InvoiceLinesModel.h"

#include <QHeaderView>

InvoiceGridView::InvoiceGridView(InvoiceLinesModel* model, QWidget* parent)
    : KeyboardGridView(parent)
{
    setModel(model);
    setEnterMode(EnterMode::Report);
    setEraseKeys(EraseKeys::RowAndCell);
    setOwnKeys(OwnKeys::NotEditingPlain);
    setDigits([](const QModelIndex& index) {
        switch (InvoiceLinesModel::input(index.column())) {
        case InvoiceLinesModel::Input::Text:
            return EnterCommitsDelegate::Digits::Any;
        case InvoiceLinesModel::Input::Number:
            return EnterCommitsDelegate::Digits::Decimal;
        default:
            return EnterCommitsDelegate::Digits::Whole;
        }
    });
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    for (int column = 0; column < InvoiceLinesModel::ColumnCount; ++column)
        setColumnHidden(column, InvoiceLinesModel::isKeyColumn(column));
}
