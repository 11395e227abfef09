/*
 * Builds the maintenance dialog with two buttons, each running one core routine on the shared
 * TDataMod and reporting through ArMessages. Invoice-number matching may raise
 * InvoiceNumbers::Refused, which is shown apart from other failures. The schema upgrade also tells
 * whether it applied anything. A successful run ends with the shared done message.
 */
#include "UFix.h"

#include "core/maintenance/InvoiceNumbers.h"
#include "core/schema/SchemaUpgrade.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TFixForm::TFixForm(TDataMod& dataModule, QWidget* parent) : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"FixForm"_s);
    setWindowTitle(u"صيانة"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->addWidget(keyboardButton(this, u"مطابقة ارقام الفواتير"_s, u"MatchNumbersButton"_s, {},
                                     &TFixForm::matchInvoiceNumbers));
    column->addWidget(keyboardButton(this, u"تحديث قاعدة البيانات جديد"_s, u"UpgradeButton"_s, {},
                                     &TFixForm::upgradeDatabase));
}

void TFixForm::matchInvoiceNumbers()
{
    // Refused is caught outside runOrReport, so its own reason is shown; on either kind of failure
    // the done message is skipped.
    try {
        if (!ArMessages::runOrReport(u"تعذر مطابقة ارقام الفواتير"_s,
                                     [this] { InvoiceNumbers::match(m_data); }))
            return;
    } catch (const InvoiceNumbers::Refused& refusal) {
        ArMessages::refused(refusal);
        return;
    }
    TDone_Msg_Fm::showDone(this);
}

void TFixForm::upgradeDatabase()
{
    QList<int> applied;
    if (!ArMessages::runOrReport(u"تعذر تحديث قاعدة البيانات"_s,
                                 [&] { applied = SchemaUpgrade::run(m_data); }))
        return;
    // An empty list of applied steps means the schema was already current, so an information
    // message takes the place of the done message.
    if (applied.isEmpty()) {
        ArMessages::information(u"قاعدة البيانات محدثة، لا يوجد ما يحدث"_s);
        return;
    }
    TDone_Msg_Fm::showDone(this);
}
