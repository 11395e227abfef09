/*
 * A dialog that takes a device name and a brand name under a given devices category and saves them
 * together through CategoryStore::addDeviceAndBrand. A device passed in with a real key keeps that
 * key and has its box locked, so only the brand is typed; otherwise the device is typed too and
 * sent with an empty key. Enter moves from the device box to the brand box, and from the brand box
 * to saving. Saving checks the inputs in order, reports a database failure by message, and on
 * success stores the result and accepts.
 */
#include "UAddNode.h"

#include "core/db/Guid.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TAddNode_Form::TAddNode_Form(TDataMod& dataModule, const DevicesCategory& devices,
                             const NamedCategory& device, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_devices(devices),
      m_deviceGuid(Guid::isNone(device.guid) ? QString() : device.guid)
{
    setWindowTitle(u"إضافة جهاز وماركة"_s);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumWidth(420);

    m_devicesCategoryBox = createBox(u"TCategory"_s, devices.name);
    m_devicesCategoryBox->setReadOnly(true);
    m_deviceBox = createBox(u"TDevice"_s, device.name);
    m_deviceBox->setReadOnly(!m_deviceGuid.isEmpty());
    m_brandBox = createBox(u"TBrand"_s, {});
    connect(m_deviceBox, &QLineEdit::returnPressed, m_brandBox, qOverload<>(&QWidget::setFocus));
    connect(m_brandBox, &QLineEdit::returnPressed, this, &TAddNode_Form::saveClick);

    auto* boxes = new QFormLayout;
    boxes->addRow(u"صنف الاجهزة"_s, m_devicesCategoryBox);
    boxes->addRow(u"الجهاز"_s, m_deviceBox);
    boxes->addRow(u"الماركة"_s, m_brandBox);

    auto* save = new QPushButton(u"حفظ"_s);
    save->setObjectName(u"Save"_s);
    save->setAutoDefault(false);
    save->setShortcut(Qt::CTRL | Qt::Key_S);
    connect(save, &QPushButton::clicked, this, &TAddNode_Form::saveClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(exitRow(this, u"Exit"_s, {save}));
    (m_deviceGuid.isEmpty() ? m_deviceBox : m_brandBox)->setFocus();
}

QLineEdit* TAddNode_Form::createBox(const QString& name, const QString& text)
{
    auto* box = new QLineEdit(text);
    box->setObjectName(name);
    return box;
}

QString TAddNode_Form::missingInput() const
{
    // The devices category is checked first because nothing can be added without it.
    if (Guid::isNone(m_devices.guid))
        return u"حدد صنف الاجهزة الافتراضية من بطاقة الاعطال"_s;
    if (m_deviceBox->text().trimmed().isEmpty())
        return u"حدد الجهاز"_s;
    if (m_brandBox->text().trimmed().isEmpty())
        return u"حدد الماركة"_s;
    return {};
}

void TAddNode_Form::saveClick()
{
    if (const QString missing = missingInput(); !missing.isEmpty()) {
        ArMessages::information(missing);
        return;
    }
    // The brand is sent with an empty key; if the store call fails, runOrReport reports it and
    // returns false, so the dialog stays open.
    if (!ArMessages::runOrReport(u"تعذر حفظ الجهاز والماركة"_s, [this] {
            m_result = CategoryStore::addDeviceAndBrand(
                m_data, m_devices, {m_deviceGuid, m_deviceBox->text().trimmed()},
                {QString(), m_brandBox->text().trimmed()});
        }))
        return;
    TDone_Msg_Fm::showDone(this);
    accept();
}
