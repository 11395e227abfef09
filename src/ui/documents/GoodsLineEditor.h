#pragma once

#include "GoodsLineSettings.h"
#include "core/documents/InvoiceEntry.h"
#include "core/setup/HomeFolder.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class InvoiceGridView;
class InvoiceLinesModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class TDataMod;
struct LoadedInvoice;

// The lines of a goods document as the invoice and order windows type them, mostly from the
// keyboard: a code, barcode or name prefix in the item column and Enter places the item and goes on
// to the next row, so that a scanner can read item after item; Enter in the other columns looks
// the unit, store or currency up, asks the expiry date or moves on. It keeps the window's total
// and warns about the stock as its settings say.
class GoodsLineEditor : public QWidget
{
    Q_OBJECT

public:
    // `headerStore` gives the document's store: the store of the lines that name none.
    GoodsLineEditor(TDataMod& dataModule, const HomeFolder& home, const GoodsLineSettings& settings,
                    std::function<QString()> headerStore, QWidget* parent = nullptr);

    InvoiceLinesModel& lines() { return *m_lines; }
    const InvoiceLinesModel& lines() const { return *m_lines; }
    InvoiceGridView* grid() const { return m_grid; }

    // The options of line entry and the total, for the window to lay out: "BarCode",
    // "العد في نفس السطر", and where the lines show the current stock "اظهار الكميات الحاليه"
    // (nullptr otherwise).
    QCheckBox* byCodeCheck() const { return m_byCodeCheck; }
    QCheckBox* countOnSameLineCheck() const { return m_countOnSameLineCheck; }
    QCheckBox* showStockCheck() const { return m_showStockCheck; }
    QLabel* totalLabel() const { return m_totalLabel; }
    // The document's discounts, which the total is taken after.
    void setDiscountBoxes(QLineEdit* percent, QLineEdit* amount);

    // While the main window's stock alert panel is shown, items entered in an invoice are checked
    // against their stock.
    void setStockAlertsShown(bool shown) { m_stockAlerts = shown; }
    bool stockAlertsShown() const { return m_stockAlerts; }

    // No lines, "BarCode" and "العد في نفس السطر" ticked, the cursor in the first row.
    void clear();
    void showLoaded(const LoadedInvoice& loaded);
    // The lines the save takes.
    QList<InvoiceLine> documentLines() const;
    // Writes the cell being typed into to its line.
    void commitOpenEditor();
    void moveTo(int row, int column);

    double total() const;
    void recalcTotals();
    // The current stock column, for the document's store.
    void refreshCurrentStock();
    // The document's store was chosen: the current stock follows it, and the lines are typed on
    // from the first free row.
    void documentStoreChosen();
    // One more of the item: on its line with "العد في نفس السطر", otherwise on the first free row.
    void addItem(const QString& itemGuid);
    // Every line at the price of its unit from `list`.
    void repriceAll(PriceList list);

signals:
    // The line menu of a row with an item is about to show; a window adds its own commands.
    void lineMenuAboutToShow(QMenu* menu, int row);

private:
    using RowStep = void (GoodsLineEditor::*)(int row);

    void createOptions();
    void createTotalLabel();
    void setUpColumns();
    bool guarded(const std::function<void()>& step);
    QString lineStore(int row) const;
    std::optional<EntryItem> lineItem(int row);
    int pickMode(int invoicePickMode) const;

    void enterIn(const QModelIndex& index);
    void backspaceIn(const QModelIndex& index);
    void cellTyped(const QModelIndex& index, const QString& text);
    void showLineMenu(const QPoint& position);
    void nextLine(int row);

    void codeEnter(int row);
    void quantityEnter(int row);
    void priceEnter(int row);
    void unitEnter(int row);
    void lineStoreEnter(int row);
    void currencyEnter(int row);
    void rateEnter(int row);
    void expiryEnter(int row);
    void deleteLine(int row);

    // The items the typed text names: with "BarCode" only the item of that code or extra barcode.
    QList<EntryItem> findItems(const QString& text);
    void pickItem(int row, const QString& text);
    void placeItem(int row, const EntryItem& item);
    void putItem(int row, const EntryItem& item);
    // With "العد في نفس السطر", one more of the item on its line other than `except`; false when
    // no other line holds it.
    bool countOnItsLine(const QString& itemGuid, int except);
    void unknownItem(int row, const QString& text);
    void createItem(int row, const QString& text);

    void warnOnItemEntry(int row, const EntryItem& item);
    bool invoiceStockWarningsApply() const;
    // False when the line takes more than its store holds (and the user was told).
    bool checkSufficiency(int row);
    void warnAboutPostedStock(int row);
    void showStockToggled(bool shown);

    TDataMod& m_data;
    HomeFolder m_home;
    const GoodsLineSettings m_settings;
    std::function<QString()> m_headerStore;
    bool m_stockAlerts = false;
    QHash<int, RowStep> m_enterSteps;

    InvoiceLinesModel* m_lines = nullptr;
    InvoiceGridView* m_grid = nullptr;
    QCheckBox* m_byCodeCheck = nullptr;
    QCheckBox* m_countOnSameLineCheck = nullptr;
    QCheckBox* m_showStockCheck = nullptr;
    QLabel* m_totalLabel = nullptr;
    QPointer<QLineEdit> m_discountPercentBox;
    QPointer<QLineEdit> m_discountAmountBox;
};
