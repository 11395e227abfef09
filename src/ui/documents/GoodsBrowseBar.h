#pragma once

#include "core/documents/InvoiceBrowseList.h"
#include "core/documents/InvoiceMode.h"

#include <QGroupBox>
#include <optional>

class QHBoxLayout;
class QLineEdit;
class TDataMod;

// The strip an invoice or order window walks its stored documents with: first, previous, next
// and last over the documents of the window's mode (InvoiceBrowseList: the executed invoices of
// an invoice window, the open orders of an order window), and the number box, which takes Latin
// and Arabic-Indic digits. It only finds documents; the window shows what was reached.
class GoodsBrowseBar : public QGroupBox
{
    Q_OBJECT

public:
    GoodsBrowseBar(const TDataMod& dataModule, const InvoiceMode& mode, QWidget* parent = nullptr);

    QLineEdit* searchNumberBox() const { return m_searchNumberBox; }
    // A box of the window's own after the number box (the invoice window's party filter).
    void addWidget(QWidget* widget);

    // Narrows the walk to one party's documents (every party when empty), standing on none.
    void setParty(const QString& party);
    // Stands on no document, as a new one does: "next" goes to the first, "previous" to the last.
    void reset();
    // Stands on a document shown some other way.
    void standOn(const QString& guid);

signals:
    void documentReached(const QString& guid);
    // A button found no document to stand on.
    void listEmpty();
    // The number box names no document of the mode.
    void numberNotFound(const QString& typed);

private:
    void step(std::optional<QString> (InvoiceBrowseList::*listStep)());
    void goToNumber();

    const TDataMod& m_data;
    const InvoiceMode m_mode;
    InvoiceBrowseList m_list;
    QLineEdit* m_searchNumberBox = nullptr;
    QHBoxLayout* m_row = nullptr;
};
