#include "UGeneral.h"

#include "SettingsDialog.h"
#include "core/db/DbError.h"
#include "core/setup/ProgramGlobals.h"
#include "core/setup/ShopSettings.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"

#include <QCheckBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TGeneral_Form::TGeneral_Form(TDataMod& dataModule, ProgramGlobals& globals, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_globals(globals),
      CH1(new QCheckBox(u"احتساب اسعار العموم اوتوماتيكيا"_s)),
      CH2(new QCheckBox(u"تعديل سعر الشراء وفق اخر سعر شراء"_s))
{
    setWindowTitle(u"اعدادات عامة"_s);
    CH1->setObjectName(u"CH1"_s);
    CH2->setObjectName(u"CH2"_s);
    auto* fields = new QVBoxLayout;
    fields->addWidget(CH1);
    fields->addWidget(CH2);
    SettingsDialog::arrange(this, fields, [this] { save(); });
    const ShopSettings::PriceOptions options = ShopSettings::readPriceOptions(m_data);
    CH1->setChecked(options.autoPublicPrices);
    CH2->setChecked(options.purchasePriceFollowsLast);
}

void TGeneral_Form::save()
{
    const ShopSettings::PriceOptions options{CH1->isChecked(), CH2->isChecked()};
    try {
        ShopSettings::savePriceOptions(m_data, options);
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر حفظ الاعدادات: "_s + e.message());
        return;
    }
    m_globals.autoPublicPrices = options.autoPublicPrices ? 1 : 0;
    m_globals.purchasePriceFollowsLast = options.purchasePriceFollowsLast ? 1 : 0;
    TDone_Msg_Fm::showDone(this);
}
