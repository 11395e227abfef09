#include "UAddress.h"

#include "SettingsDialog.h"
#include "core/db/DbError.h"
#include "core/setup/ShopSettings.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"

#include <QFormLayout>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

TAddress_Form::TAddress_Form(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule), Haeder1(new QLineEdit), Foter1(new QLineEdit),
      Not1(new QLineEdit), Not2(new QLineEdit)
{
    setWindowTitle(u"العناوين"_s);
    // The footer lines are stored in 200 characters.
    for (QLineEdit* footer : {Not1, Not2})
        footer->setMaxLength(200);
    auto* form = new QFormLayout;
    form->addRow(u"اسم المستودع"_s, Haeder1);
    form->addRow(u"العنوان"_s, Foter1);
    form->addRow(u"تذييل الصفحة"_s, Not1);
    form->addRow(QString(), Not2);
    SettingsDialog::arrange(this, form, [this] { save(); });
    setMinimumWidth(520);
    load();
}

void TAddress_Form::load()
{
    const ShopSettings::PrintHeader header = ShopSettings::readPrintHeader(m_data);
    Haeder1->setText(header.address);
    Foter1->setText(header.address2);
    Not1->setText(header.botm);
    Not2->setText(header.botm1);
}

void TAddress_Form::save()
{
    try {
        ShopSettings::savePrintHeader(m_data, {Haeder1->text().trimmed(), Foter1->text().trimmed(),
                                               Not1->text().trimmed(), Not2->text().trimmed()});
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر حفظ العناوين: "_s + e.message());
        return;
    }
    TDone_Msg_Fm::showDone(this);
    load();
}
