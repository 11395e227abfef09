// What the invoice window does with stored invoices: the browse list and the number lookup, the
// read-only documents of other modules, printing, the line popup, the reports button and the
// further windows of the same mode.
#include "GoodsBrowseBar.h"
#include "GoodsHeader.h"
#include "GoodsLineEditor.h"
#include "InvoiceLinesModel.h"
#include "URec.h"
#include "core/catalogue/ItemCardRequest.h"
#include "core/db/DisplayFormat.h"
#include "core/documents/InvoicePrint.h"
#include "core/stock/ExpiryBatches.h"
#include "ui/catalogue/UMat.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/LookupBox.h"
#include "ui/kit/ReportPreview.h"
#include "ui/money/ULaterBill.h"
#include "ui/stock/UExpired.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Expiring goods from the reports button look three months ahead.
constexpr int ExpiringGoodsDays = 90;
// How far a further window stands from the one that opened it.
constexpr int ExtraWindowOffset = 40;

} // namespace

void TRecForm::reloadBrowseList()
{
    m_browseBar->setParty(m_partyFilter->guid());
}

// Not found: an empty invoice without a number; the typed number stays to be corrected.
void TRecForm::numberNotFound(const QString& typed)
{
    clearInvoice();
    QLineEdit* searchNumber = m_browseBar->searchNumberBox();
    searchNumber->setText(typed);
    searchNumber->selectAll();
    searchNumber->setFocus();
}

void TRecForm::showReadOnly(const QString& reason)
{
    m_readOnlyReason = reason;
    const bool readOnly = !reason.isEmpty();
    m_editor->lines().setReadOnly(readOnly);
    m_header->setEnabled(!readOnly);
    m_save->setEnabled(!readOnly);
    m_readOnlyLabel->setText(u"للعرض فقط: "_s + reason);
    m_readOnlyLabel->setVisible(readOnly);
}

double TRecForm::printRate()
{
    if (!m_printAtNoteRateCheck->isChecked())
        return 1;
    if (const std::optional<double> rate = DisplayFormat::parseNumber(m_header->notesBox()->text()))
        return *rate;
    ArMessages::information(u"الملاحظة يجب ان تكون رقم في هذه الطباعة"_s);
    return 1;
}

void TRecForm::printInvoice()
{
    const double rate = printRate();
    if (m_guid.isEmpty()) {
        ArMessages::information(InvoicePrint::NotSavedMessage);
        return;
    }
    // The print shows the stored invoice: what is on screen is saved first, then read back.
    if (m_readOnlyReason.isEmpty()) {
        const std::optional<InvoiceSaver::Saved> saved = saveShown();
        if (!saved)
            return;
        TDone_Msg_Fm::showDone(this);
        if (!loadInvoice(saved->guid))
            return;
    }
    std::variant<ReportDefinition, QString> report;
    InvoicePrint::Options options;
    options.rate = rate;
    if (!guarded([&] {
            report = InvoicePrint::prepare(m_data, m_home, InvoicePrint::headerOf(m_globals),
                                           m_guid, options);
        }))
        return;
    if (const QString* message = std::get_if<QString>(&report)) {
        ArMessages::error(*message);
        return;
    }
    TReportPreview preview(std::get<ReportDefinition>(report), this);
    preview.exec();
}

TRecForm* TRecForm::openExtraWindow()
{
    auto* extra = new TRecForm(m_data, m_home, m_globals, m_flags, m_mode, this);
    extra->m_extra = true;
    extra->setStockAlertsShown(m_editor->stockAlertsShown());
    extra->setAttribute(Qt::WA_DeleteOnClose);
    extra->setWindowModality(Qt::NonModal);
    extra->setWindowState(Qt::WindowNoState);
    // Cascaded over its opener and inside it, so that its buttons stay on screen and its grid
    // shows as many lines.
    extra->resize(size() - QSize(ExtraWindowOffset, ExtraWindowOffset));
    extra->move(pos() + QPoint(ExtraWindowOffset, ExtraWindowOffset));
    extra->show();
    return extra;
}

void TRecForm::addLineCommands(QMenu* menu, int row)
{
    menu->addAction(u"بطاقة المادة"_s, this, [this, row] { openItemCard(row); });
    menu->addAction(u"مواد مشابهة"_s, this, &TRecForm::showSimilarItems);
}

void TRecForm::openItemCard(int row)
{
    std::optional<EntryItem> item;
    const QString itemGuid = m_editor->lines().line(row).values.item;
    if (!guarded([&] { item = InvoiceEntry::readItem(m_data, itemGuid); }) || !item)
        return;
    ItemCardRequest request;
    request.purpose = ItemCardRequest::Purpose::OpenCode;
    request.code = item->code;
    TMatForm card(m_data, m_home, request, this);
    card.exec();
}

void TRecForm::openDeferredInvoices()
{
    TLaterBill_Form deferred(m_data, m_home, m_globals, this);
    deferred.exec();
}

void TRecForm::openExpiringGoods()
{
    TExpired_Form expiring(m_data, ExpiringGoodsDays, this);
    expiring.exec();
}
